#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Named events with a small number as payload, delivered at once and in the order of observing.
/// Observers may come and go during delivery; one that is added during it does not get that event.
class NotificationCenter {
public:
    using Handler = std::function<void(int payload)>;

    /// `owner` only names the observer and is not kept alive; it has one handler for a name, the last given.
    /// Nodes use Node::observe().
    void addObserver(const void* owner, std::string_view name, Handler handler);
    void removeObserver(const void* owner, std::string_view name);
    void removeObservers(const void* owner);

    void post(std::string_view name, int payload = 1);

private:
    struct Observer {
        const void* owner;
        std::string name;
        Handler handler;
    };

    std::vector<std::shared_ptr<Observer>> observers_;
};

NotificationCenter& notifications();

}  // namespace engine
