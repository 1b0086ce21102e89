#include "server/RequestHead.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace server {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool sameLetters(std::string_view text, std::string_view lowerCase) {
    return std::ranges::equal(text, lowerCase, [](char letter, char lower) {
        return std::tolower(static_cast<unsigned char>(letter)) == lower;
    });
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Whether a body's type, parameters aside, is one that the game sends. A web page may post plain text, a form or a
/// body of no type at all without asking the server first; the game always names one of these two.
bool isGameType(std::string_view value) {
    const std::string_view type = trimmed(value.substr(0, value.find(';')));
    return sameLetters(type, "application/json") || sameLetters(type, "application/cipher");
}

/// The fields that the gate reads, as they stand in one head.
struct Fields {
    std::optional<std::size_t> length;
    bool inDoubt = false;  ///< the framing or the host cannot be read for certain
    int hosts = 0;
    bool ownHost = false;
    bool fromPage = false;
    bool forParts = false;
    int types = 0;
    bool gameType = false;

    /// `name` is as it stands before the colon, `value` without the blanks around it.
    void take(std::string_view name, std::string_view value, std::string_view host) {
        const std::string_view bare = trimmed(name);
        // The library takes a name as it stands, and another reader might not: a framing field must be spelt exactly.
        const bool spelt = bare.size() == name.size();
        if (sameLetters(bare, "host")) {
            ++hosts;
            ownHost = value == host;
            inDoubt |= !spelt || value.empty();  // an empty one names no host
        } else if (sameLetters(bare, "content-length")) {
            takeLength(value);
            inDoubt |= !spelt;
        } else if (sameLetters(bare, "transfer-encoding")) {
            inDoubt = true;  // the gate measures a body only by its announced length, as the game sends it
        } else if (sameLetters(bare, "content-type")) {
            ++types;
            gameType = isGameType(value);
        } else if (sameLetters(bare, "origin")) {
            fromPage = true;  // the game never sends one; a web page always does when it posts elsewhere
        } else if (sameLetters(bare, "range")) {
            // The game never asks for one. The library would build every part asked for in memory, overlapping or
            // not: a thousand parts of a notice picture are a hundred megabytes and a worker's time.
            forParts = true;
        }
    }

    /// A length announced twice over with different values would leave the body's end in doubt.
    void takeLength(std::string_view value) {
        std::size_t announced = 0;
        const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), announced);
        inDoubt |= error != std::errc() || last != value.data() + value.size() || (length && *length != announced);
        length = announced;
    }
};

}  // namespace

HeadReading readHead(std::string_view head, std::string_view host) {
    Fields fields;
    for (std::size_t start = head.find(kLineEnd) + kLineEnd.size(); start < head.size();) {
        const std::size_t end = head.find(kLineEnd, start);
        const std::string_view line = head.substr(start, end - start);
        start = end + kLineEnd.size();
        const std::size_t colon = line.find(':');
        if (colon != line.npos) fields.take(line.substr(0, colon), trimmed(line.substr(colon + 1)), host);
    }
    if (fields.inDoubt || fields.hosts != 1) return {.refusal = kBadRequest};
    if (!fields.ownHost) return {.refusal = kMisdirected};
    if (fields.fromPage) return {.refusal = kForbidden};
    if (fields.forParts) return {.refusal = kBadRequest};
    const bool post = head.substr(0, head.find(' ')) == "POST";  // the method as the library matches it
    if (post && (fields.types != 1 || !fields.gameType)) return {.refusal = kUnsupportedType};
    return {.bodyLength = fields.length.value_or(0)};
}

bool linesEndInCrLf(std::string_view bytes, std::size_t from) {
    for (std::size_t lf = bytes.find('\n', from); lf != bytes.npos; lf = bytes.find('\n', lf + 1)) {
        if (lf == 0 || bytes[lf - 1] != '\r') return false;
    }
    return true;
}

}  // namespace server
