#pragma once

#include <functional>
#include <future>
#include <string>

#include "desktop/KakaoAnswers.h"
#include "desktop/Shell.h"
#include "game/app/Host.h"

namespace server {
class LocalServer;
}

namespace desktop {

/// Stands in for the phone's Java part. Like a phone it answers from another thread, in the order it was asked.
class DesktopHost : public veloria::Host {
public:
    /// `server` supplies the sample people and signs receipts; without one there is no Kakao and no billing.
    /// Both it and `shell` must outlive the host.
    DesktopHost(std::string deviceId, Shell& shell, server::LocalServer* server);
    ~DesktopHost() override { awaitAnswers(); }

    /// Logs the sample user in and tells the game so. Until then, and after a log-out, the player is a guest.
    void announceKakaoLogin();

    void call(veloria::JavaClass owner, std::string_view method, const std::vector<std::string>& arguments) override;
    std::optional<std::string> ask(veloria::JavaClass owner, std::string_view method) override;

    /// Blocks until every answer so far has reached the game's entry points.
    void awaitAnswers();

private:
    void answer(std::function<void()> entryPoint);
    void answerLocalUser();
    void answerFriends();
    void answerMessage(MessageKind kind, const std::string& userId, void (*complete)(),
                       void (*failed)(const std::string&));
    void answerPurchase(const std::string& productId);
    void openPage(const std::string& url);

    std::string deviceId;
    Shell& shell;
    server::LocalServer* server;
    std::optional<server::SamplePeople> people;  ///< while the sample user is logged in
    std::future<void> lastAnswer;
};

}  // namespace desktop
