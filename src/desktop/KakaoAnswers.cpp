/*
 * Builds the replies of the sample Kakao service from the server's people: profiles as JSON, and
 * the error, if any, that a message to someone meets.
 */
#include "desktop/KakaoAnswers.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/app/Cipher.h"
#include "game/app/Json.h"

namespace desktop {
namespace {

using veloria::escapeJson;

constexpr int kCannotReceive = -31;
constexpr int kInvitationsBlocked = -17;
constexpr int kMessagesBlocked = -16;

// Returns members without the surrounding braces, so that both callers can add their own. The
// names are escaped because a quotation mark in one would end its string.
std::string profileMembers(const server::Person& person) {
    return fmt::format(R"("user_id":{0},"nickname":"{1}","profile_image_url":"{2}","message_blocked":{3},)"
                       R"("hashed_talk_user_id":"talk{0}")",
                       person.userId, escapeJson(person.nickname), escapeJson(person.pictureUrl),
                       person.messageBlocked);
}

}  // namespace

std::string localUserJson(const server::Person& user) {
    return fmt::format(R"({{{},"status":0}})", profileMembers(user));
}

// An array holding one object, encoded in Base64 as a whole.
std::string friendText(const server::Person& person) {
    return veloria::base64_encode(fmt::format(R"([{{{},"friend_nickname":"{}","supported_device":{}}}])",
                                              profileMembers(person), escapeJson(person.nickname),
                                              person.supportedDevice));
}

std::optional<int> messageError(const server::SamplePeople& people, MessageKind kind, const std::string& userId) {
    const bool invitation = kind == MessageKind::Invitation;
    const std::vector<server::Person>& receivers = invitation ? people.invitableFriends : people.appFriends;
    // The ids are compared as text, so a `userId` that is no number simply matches nobody.
    const auto receiver = std::ranges::find(receivers, userId,
                                            [](const server::Person& person) { return std::to_string(person.userId); });
    // Checked before the block, so a blocked receiver without a supported device gives -31, not
    // -16 or -17.
    if (receiver == receivers.end() || !receiver->supportedDevice) return kCannotReceive;
    if (receiver->messageBlocked) return invitation ? kInvitationsBlocked : kMessagesBlocked;
    return std::nullopt;
}

}  // namespace desktop
