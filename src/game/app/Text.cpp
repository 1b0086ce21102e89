/*
 * Turns text into numbers, grouped digits, file names and spoken lines, with no state kept between
 * calls.
 */
#include "game/app/Text.h"

#include <cstdlib>

#include "game/app/Cipher.h"
#include "game/app/Totals.h"

namespace veloria {

// The copy gives strtoll the terminating zero that a string_view lacks. Digits beyond long long
// stop at its limits, and heldToInt then narrows those to int.
int leadingNumber(std::string_view text) { return heldToInt(std::strtoll(std::string(text).c_str(), nullptr, 10)); }

bool isDigits(std::string_view text) { return !text.empty() && text.find_first_not_of("0123456789") == text.npos; }

std::string changeReal3PointComa(int value) {
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    // Works from the right, so an insertion never shifts a place still to come. For -1234 the
    // comma goes in at 2, giving "-1,234"; for -123 place 1 equals firstDigit, so none follows the
    // sign.
    for (int place = static_cast<int>(text.size()) - 3; place > firstDigit; place -= 3) text.insert(place, 1, ',');
    return text;
}

bool isWebAddress(std::string_view text) { return text.starts_with("http://") || text.starts_with("https://"); }

std::string returnUrlFileName(std::string_view url) {
    const std::size_t slash = url.rfind('/');
    return std::string(slash == url.npos ? url : url.substr(slash + 1));
}

std::string replaceAll(std::string text, const std::string& pattern, const std::string& replacement) {
    if (pattern.empty()) return text;
    // Searching on behind the inserted text keeps a replacement that contains the pattern from
    // being replaced again without end.
    for (auto at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + replacement.size())) {
        text.replace(at, pattern.size(), replacement);
    }
    return text;
}

std::string decodeMessage(std::string_view base64) { return replaceAll(base64_decode(base64), "<p>", "\n"); }

}  // namespace veloria
