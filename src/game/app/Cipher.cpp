/*
 * Turns plain bytes into Base64 text of AES-128-CBC blocks and back. Encoding pads, encrypts, then
 * writes Base64; decoding runs the same steps in reverse, and both directions share runCbc. Errors
 * are not thrown: a key, IV or input of the wrong size gives an empty string, which passes through
 * the remaining steps as empty.
 */
#include "game/app/Cipher.h"

#include <mbedtls/aes.h>

#include <cstdint>

namespace veloria {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kBlockSize = 16;

unsigned char* bytesOf(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Adds 1 to 16 bytes, each holding the number added: 5 bytes get 11 more, and 16 bytes get a whole
// extra block, so the last byte is a pad count in every case.
std::string to_pkcs7(std::string_view data) {
    const std::size_t padding = kBlockSize - data.size() % kBlockSize;
    return std::string(data).append(padding, static_cast<char>(padding));
}

/// The pad bytes are not compared: the server relies on that.
std::size_t pkcs7_size(std::string_view data) {
    // Read as unsigned, so a byte above 127 does not become a negative count. A count larger than
    // the data removes nothing.
    const std::size_t padding = data.empty() ? 0 : static_cast<unsigned char>(data.back());
    return padding <= data.size() ? data.size() - padding : data.size();
}

// Takes the input by value and decodes its own IV copy, since mbedtls overwrites the IV while it
// chains blocks.
std::string runCbc(int mode, std::string input, std::string_view keyText, std::string_view ivText) {
    std::string key = base64_decode(keyText);
    std::string iv = base64_decode(ivText);
    if (key.size() != kBlockSize || iv.size() != kBlockSize || input.size() % kBlockSize != 0) return {};

    const auto setKey = mode == MBEDTLS_AES_ENCRYPT ? mbedtls_aes_setkey_enc : mbedtls_aes_setkey_dec;
    std::string output(input.size(), '\0');
    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    const bool done =
        setKey(&aes, bytesOf(key), kBlockSize * 8) == 0 &&
        mbedtls_aes_crypt_cbc(&aes, mode, input.size(), bytesOf(iv), bytesOf(input), bytesOf(output)) == 0;
    mbedtls_aes_free(&aes);
    return done ? output : std::string();
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string text;
    std::uint32_t bits = 0;
    int held = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        // Old bits stay in the upper part of the word, and the mask picks out the six wanted. At
        // most 4 bits wait between bytes, so no pending bit is shifted out.
        for (held += 8; held >= 6; held -= 6) text += kAlphabet[bits >> (held - 6) & 63];
    }
    // The byte 77 first gives T (77 >> 2 = 19) and leaves 2 bits; these are filled up with zeros
    // to 16, which is Q, and two "=" complete "TQ==".
    if (held > 0) text += kAlphabet[bits << (6 - held) & 63];
    return text.append((4 - text.size() % 4) % 4, '=');
}

std::string base64_decode(std::string_view text) {
    std::string bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (const char character : text) {
        const std::size_t digit = kAlphabet.find(character);
        if (digit == kAlphabet.npos) break;
        bits = bits << 6 | static_cast<std::uint32_t>(digit);
        // Fewer than 8 bits left at the end are dropped: "TQ" holds 12 bits, gives the byte 77 and
        // discards 4.
        for (held += 6; held >= 8; held -= 8) bytes += static_cast<char>(bits >> (held - 8));
    }
    return bytes;
}

bool isCipherKey(std::string_view text) { return base64_decode(text).size() == kBlockSize; }

std::string encodePayload(std::string_view plain, std::string_view key, std::string_view iv) {
    return base64_encode(runCbc(MBEDTLS_AES_ENCRYPT, to_pkcs7(plain), key, iv));
}

std::string decodePayload(std::string_view encoded, std::string_view key, std::string_view iv) {
    std::string plain = runCbc(MBEDTLS_AES_DECRYPT, base64_decode(encoded), key, iv);
    plain.resize(pkcs7_size(plain));
    return plain;
}

}  // namespace veloria
