#pragma once

#include <string>
#include <vector>

#include "desktop/DesktopHost.h"

namespace support {

class RecordingShell : public desktop::Shell {
public:
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }

    std::vector<std::string> openedUrls;
};

/// The desktop host, with a log of what the game asked of it.
class RecordingHost : public desktop::DesktopHost {
public:
    using Arguments = std::vector<std::string>;

    using DesktopHost::DesktopHost;

    void call(veloria::JavaClass owner, std::string_view method, const Arguments& arguments) override {
        log.emplace_back(method, arguments);
        if (!silent) DesktopHost::call(owner, method, arguments);
    }

    /// The arguments of each call so far of a method, such as java::kPurchase.
    std::vector<Arguments> calls(std::string_view method) const {
        std::vector<Arguments> found;
        for (const auto& [name, arguments] : log) {
            if (name == method) found.push_back(arguments);
        }
        return found;
    }

    /// While set, calls are only logged: the test answers through KakaoDelegate, or not at all.
    bool silent = false;

private:
    std::vector<std::pair<std::string, Arguments>> log;
};

}  // namespace support
