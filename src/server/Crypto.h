#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

std::string toBase64(std::string_view bytes);
/// Empty if `text` is not Base64.
std::string fromBase64(std::string_view text);

/// Base64 of 16 unpredictable bytes.
std::string randomKey();
/// An unpredictable number of ten digits that fits a signed 32-bit integer, as the game needs of every token.
int randomToken();

/// Base64 of the HMAC-SHA256 of `message`.
std::string sign(std::string_view secret, std::string_view message);

/// AES-128-CBC with PKCS7 padding, carried as Base64.
class Cipher {
public:
    /// Both are Base64 of 16 bytes; throws std::runtime_error otherwise.
    Cipher(std::string_view keyText, std::string_view ivText);

    std::string encrypt(std::string_view plain) const;
    /// Nothing if `text` is not whole blocks with sound padding.
    std::optional<std::string> decrypt(std::string_view text) const;

    bool operator==(const Cipher&) const = default;

private:
    std::string crypt(int direction, std::string_view blocks) const;

    std::string key;
    std::string iv;
};

}  // namespace server
