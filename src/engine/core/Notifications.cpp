/*
 * Keeps observers in one list and calls those of a name when it is posted.
 */
#include "engine/core/Notifications.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(const void* owner, std::string_view name, Handler handler) {
    // Observing again replaces the handler and moves the observer to the end of the order.
    removeObserver(owner, name);
    observers_.push_back(std::make_shared<Observer>(owner, std::string(name), std::move(handler)));
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name) {
    std::erase_if(observers_, [&](const auto& each) { return each->owner == owner && each->name == name; });
}

void NotificationCenter::removeObservers(const void* owner) {
    std::erase_if(observers_, [&](const auto& each) { return each->owner == owner; });
}

void NotificationCenter::post(std::string_view name, int payload) {
    // The audience is fixed before the first handler runs, as handlers may change observers_. Weak
    // pointers let a removed observer go at once.
    std::vector<std::weak_ptr<Observer>> audience;
    for (const auto& observer : observers_) {
        if (observer->name == name) audience.push_back(observer);
    }
    for (const auto& listed : audience) {
        // A delivery further up the stack may still hold one that has been removed.
        const auto observer = listed.lock();
        // `observer` keeps the handler alive while it runs, even if it removes itself.
        if (observer && std::ranges::count(observers_, observer) > 0) observer->handler(payload);
    }
}

}  // namespace engine
