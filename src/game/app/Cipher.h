#pragma once

#include <string>
#include <string_view>

namespace veloria {

/// Standard Base64 with "=" padding and no line breaks.
std::string base64_encode(std::string_view bytes);

/// Decodes up to the first "=" or other character outside the alphabet; padding is optional.
std::string base64_decode(std::string_view text);

/// Whether `text` is the Base64 form of 16 bytes, as a key or an IV must be.
bool isCipherKey(std::string_view text);

/// The payload cipher: PKCS7 padding, AES-128-CBC, Base64. `key` and `iv` are Base64 text; when either is not a
/// cipher key the result is empty.
std::string encodePayload(std::string_view plain, std::string_view key, std::string_view iv);

/// The inverse. Text that is not whole blocks gives nothing; the last byte alone says how much padding to drop.
std::string decodePayload(std::string_view encoded, std::string_view key, std::string_view iv);

}  // namespace veloria
