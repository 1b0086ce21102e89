/*
 * Answers what the game asks of the phone's Java side. call() picks a handler by the method's
 * name; handlers that owe the game a reply choose one of its entry points and pass it to answer(),
 * which runs it on another thread, while pages, mails and the exit dialog are dealt with on the
 * caller's thread. ask() returns its value directly. Whether `people` is set decides between a
 * logged-in user's replies and a guest's, and the single future `lastAnswer` keeps the replies in
 * order.
 */
#include "desktop/DesktopHost.h"

#include <fmt/core.h>

#include "desktop/ExitDialog.h"
#include "game/app/KakaoDelegate.h"
#include "game/app/Text.h"
#include "server/LocalServer.h"

namespace desktop {
namespace {

namespace java = veloria::java;
using namespace veloria::KakaoDelegate;

constexpr auto kOsVersion = "13";

// Works on bytes, so a character beyond ASCII becomes several escapes: "é" in UTF-8 gives %C3%A9.
// The cast keeps such bytes from being formatted as negative numbers.
std::string percentEncoded(std::string_view text) {
    constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~@";
    std::string encoded;
    for (const char byte : text) {
        const bool plain = kUnreserved.find(byte) != kUnreserved.npos;
        encoded += plain ? std::string(1, byte) : fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return encoded;
}

// Encoding each part keeps an & or = in the text from being read as the start of another mail
// field.
std::string mailUrl(std::string_view to, std::string_view subject, std::string_view body) {
    return fmt::format("mailto:{}?subject={}&body={}", percentEncoded(to), percentEncoded(subject),
                       percentEncoded(body));
}

}  // namespace

DesktopHost::DesktopHost(std::string deviceId, Shell& shell, server::LocalServer* server)
    : deviceId(std::move(deviceId)), shell(shell), server(server) {}

void DesktopHost::announceKakaoLogin() {
    // Without a server `people` is never set, so the login is answered with an error.
    if (server) people = server->samplePeople();
    answer(people ? nativeLoginComplete : nativeLoginError);
}

/// Push messages and local notifications have no counterpart here.
void DesktopHost::call(veloria::JavaClass, std::string_view method, const std::vector<std::string>& arguments) {
    if (method == java::kLogin) return announceKakaoLogin();
    // Logging out is silent: no entry point is called.
    if (method == java::kLogout || method == java::kUnregister) return people.reset();
    if (method == java::kLocalUser) return answerLocalUser();
    if (method == java::kFriends) return answerFriends();
    if (method == java::kSendHeart) {
        return answerMessage(MessageKind::Heart, arguments.at(0), nativeSendHeartComplete, nativeSendHeartFaile);
    }
    if (method == java::kAskForHeart) {
        return answerMessage(MessageKind::Heart, arguments.at(0), nativeSendGiveMeHeartComplete,
                             nativeSendGiveMeHeartFaile);
    }
    if (method == java::kInvite) {
        return answerMessage(MessageKind::Invitation, arguments.at(0), nativeSenInviteComplete, nativeSendInviteFaile);
    }
    if (method == java::kPurchase) return answerPurchase(arguments.at(0));
    if (method == java::kOpenUrl || method == java::kOpenCommunity) return openPage(arguments.at(0));
    if (method == java::kSendMail) return shell.openUrl(mailUrl(arguments.at(0), arguments.at(1), arguments.at(2)));
    // A method that matches none of the names is ignored.
    if (method == java::kExitDialog) toggleExitDialog();
}

std::optional<std::string> DesktopHost::ask(veloria::JavaClass, std::string_view method) {
    if (method == java::kDeviceId) return deviceId;
    if (method == java::kOsVersion) return kOsVersion;
    return std::nullopt;
}

void DesktopHost::awaitAnswers() {
    // get() leaves the future invalid, so a further call returns at once.
    if (lastAnswer.valid()) lastAnswer.get();
}

/// An entry point only queues its work, so the wait for the answer before is short.
void DesktopHost::answer(std::function<void()> entryPoint) {
    // Waiting first means that one reply at a time is under way; two threads could otherwise reach
    // the game in either order. The async policy matters as well, since a deferred call would not
    // run until somebody waited for it.
    awaitAnswers();
    lastAnswer = std::async(std::launch::async, std::move(entryPoint));
}

void DesktopHost::answerLocalUser() {
    if (!people) return answer(nativeLocalUserError);
    // bind() stores copies of the text and the token, so a log-out that resets `people` meanwhile
    // does not disturb the reply.
    answer(std::bind(nativeLocalUserComplete, localUserJson(people->localUser), people->accessToken));
}

void DesktopHost::answerFriends() {
    // Works on its own copy, like the reply above. A guest's lists are empty, so only the finish
    // is reported; it comes last because it tells the game that no more friends follow.
    answer([known = people.value_or(server::SamplePeople())] {
        for (const server::Person& person : known.appFriends) nativeAppFriendCppFunc(friendText(person));
        for (const server::Person& person : known.invitableFriends) nativeFriendCppFunc(friendText(person));
        nativeFriendLoadingFinish();
    });
}

void DesktopHost::answerMessage(MessageKind kind, const std::string& userId, void (*complete)(),
                                void (*failed)(const std::string&)) {
    // For a guest there are no receivers, so messageError() finds nobody and the failure is
    // reported as "-31".
    const std::optional<int> error = messageError(people.value_or(server::SamplePeople()), kind, userId);
    if (!error) return answer(complete);
    answer(std::bind(failed, std::to_string(*error)));
}

void DesktopHost::answerPurchase(const std::string& productId) {
    if (!server) return answer(nativeBillingSystemDisabled);
    // Signed on the caller's thread; only the finished receipt travels to the other one.
    const server::Receipt receipt = server->signPurchase(productId);
    answer(std::bind(nativeBillingFinshNotification, receipt.purchaseJson, receipt.signature));
}

/// Addresses come from the remote configuration, and the desktop would open a local file or program, or a mail filled
/// in by whoever wrote the address, just as gladly.
void DesktopHost::openPage(const std::string& url) {
    if (veloria::isWebAddress(url)) shell.openUrl(url);
}

}  // namespace desktop
