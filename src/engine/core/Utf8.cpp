/*
 * Converts between UTF-8 and code points. Decoding goes on after malformed bytes with a
 * replacement character.
 */
#include "engine/core/Utf8.h"

#include <bit>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xfffd;

/// Takes one character off the front of `text`.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading ones give the length in bytes: none for ASCII, one for a stray continuation
    // byte.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;

    // Masks off the length bits. For the bytes C3 A9 this leaves 3, and the loop makes it 3 << 6 |
    // 0x29 = 0xE9.
    char32_t code = lead & (0x7fu >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence is not consumed, so C3 41 gives a replacement and then
        // "A".
        if (text.empty() || (text.front() & 0xc0) != 0x80) return kReplacement;
        code = code << 6 | (text.front() & 0x3f);
        text.remove_prefix(1);
    }
    return code <= 0x10ffff ? code : kReplacement;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) codes += takeCharacter(text);
    return codes;
}

std::string encodeUtf8(std::u32string_view text) {
    constexpr unsigned kLeadBits[] = {0x00, 0xc0, 0xe0, 0xf0};
    std::string bytes;
    for (const char32_t code : text) {
        // Each limit passed adds a continuation byte. U+20AC passes two, so its lead is E0 | 2 =
        // E2, followed by 82 and AC.
        int trailing = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
        bytes += static_cast<char>(kLeadBits[trailing] | code >> (6 * trailing));
        while (trailing-- > 0) bytes += static_cast<char>(0x80 | (code >> (6 * trailing) & 0x3f));
    }
    return bytes;
}

}  // namespace engine
