#include "server/Crypto.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/md.h>

#include <limits>
#include <random>
#include <stdexcept>

namespace server {
namespace {

constexpr std::size_t kBlockSize = 16;

const unsigned char* bytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* bufferOf(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

/// Runs one of mbed TLS's two Base64 functions.
template <class Convert>
std::string converted(Convert convert, std::string_view input) {
    std::string output(input.size() * 4 / 3 + 8, '\0');
    std::size_t length = 0;
    if (convert(bufferOf(output), output.size(), &length, bytesOf(input), input.size()) != 0) return {};
    output.resize(length);
    return output;
}

}  // namespace

std::string toBase64(std::string_view bytes) { return converted(mbedtls_base64_encode, bytes); }

std::string fromBase64(std::string_view text) { return converted(mbedtls_base64_decode, text); }

std::string randomKey() {
    std::random_device device;
    std::string bytes(kBlockSize, '\0');
    for (char& byte : bytes) byte = static_cast<char>(device());
    return toBase64(bytes);
}

int randomToken() {
    std::random_device device;
    return std::uniform_int_distribution(1'000'000'000, std::numeric_limits<int>::max())(device);
}

std::string sign(std::string_view secret, std::string_view message) {
    const mbedtls_md_info_t* sha256 = mbedtls_md_info_from_type(MBEDTLS_MD_SHA256);
    std::string digest(mbedtls_md_get_size(sha256), '\0');
    if (mbedtls_md_hmac(sha256, bytesOf(secret), secret.size(), bytesOf(message), message.size(), bufferOf(digest))) {
        throw std::runtime_error("cannot sign");
    }
    return toBase64(digest);
}

Cipher::Cipher(std::string_view keyText, std::string_view ivText) : key(fromBase64(keyText)), iv(fromBase64(ivText)) {
    if (key.size() != kBlockSize || iv.size() != kBlockSize) {
        throw std::runtime_error("a cipher key and its IV must be Base64 of 16 bytes");
    }
}

std::string Cipher::encrypt(std::string_view plain) const {
    const std::size_t padding = kBlockSize - plain.size() % kBlockSize;
    return toBase64(crypt(MBEDTLS_AES_ENCRYPT, std::string(plain).append(padding, static_cast<char>(padding))));
}

std::optional<std::string> Cipher::decrypt(std::string_view text) const {
    const std::string blocks = fromBase64(text);
    if (blocks.empty() || blocks.size() % kBlockSize != 0) return {};
    std::string plain = crypt(MBEDTLS_AES_DECRYPT, blocks);
    const std::size_t padding = static_cast<unsigned char>(plain.back());
    if (padding == 0 || padding > kBlockSize || !plain.ends_with(std::string(padding, plain.back()))) return {};
    plain.resize(plain.size() - padding);
    return plain;
}

std::string Cipher::crypt(int direction, std::string_view blocks) const {
    std::string output(blocks.size(), '\0');
    std::string chain = iv;
    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    const auto setKey = direction == MBEDTLS_AES_ENCRYPT ? mbedtls_aes_setkey_enc : mbedtls_aes_setkey_dec;
    setKey(&aes, bytesOf(key), kBlockSize * 8);
    mbedtls_aes_crypt_cbc(&aes, direction, blocks.size(), bufferOf(chain), bytesOf(blocks), bufferOf(output));
    mbedtls_aes_free(&aes);
    return output;
}

}  // namespace server
