#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// Fetches small files, such as pictures, over http and https without holding up the frame.
class HttpClient {
public:
    /// Gets the body of a 200 answer, or nothing.
    using Callback = std::function<void(std::optional<std::string> body)>;

    HttpClient();
    /// Abandons what is under way; those callbacks never run.
    ~HttpClient();

    /// `callback` runs, and is destroyed, on the main thread in a later frame. A body larger than `largestBody`
    /// bytes, like a loop of redirects, is a failure.
    void get(const std::string& url, std::size_t largestBody, Callback callback);
    /// Requests whose callback has not run yet.
    int pendingCount() const;

private:
    struct Transfers;

    void poll();

    std::unique_ptr<Transfers> transfers_;
};

HttpClient& httpClient();

}  // namespace engine
