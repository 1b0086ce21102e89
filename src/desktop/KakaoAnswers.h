#pragma once

#include <optional>
#include <string>

#include "server/SamplePeople.h"

// What the Kakao SDK would say about the sample people.

namespace desktop {

std::string localUserJson(const server::Person& user);

/// Base64 text of a JSON array of the one friend.
std::string friendText(const server::Person& person);

enum class MessageKind { Heart, Invitation };

/// Kakao's error code for a message to `userId`; nothing when it gets through.
std::optional<int> messageError(const server::SamplePeople& people, MessageKind kind, const std::string& userId);

}  // namespace desktop
