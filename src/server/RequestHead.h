#pragma once

#include <cstddef>
#include <string_view>

namespace server {

inline constexpr int kBadRequest = 400;
inline constexpr int kForbidden = 403;
inline constexpr int kMisdirected = 421;
inline constexpr int kUnsupportedType = 415;

/// What a whole request head tells the gate.
struct HeadReading {
    std::size_t bodyLength = 0;  ///< of the body that follows the head
    int refusal = 0;             ///< the HTTP status that refuses the request, or 0 if it may be handed on
};

/// Reads `head`, which ends in its blank line, for a server that answers only to `host`. A head is refused with 400 if
/// its framing is in doubt (a body length that cannot be read or is given twice over with different values, a body in
/// chunks, a framing field with blanks around its name) or if it names no host, an empty one or several; with 421 if it
/// names another host than `host`, as its bytes stand; with 403 if a web page sent it, which says so in an Origin
/// field; with 400 again if it asks for parts of the reply, which this server never gives; and with 415 if it is a POST
/// whose body is not of one type that the game sends (JSON or cipher text), as a page's form or plain text would be.
HeadReading readHead(std::string_view head, std::string_view host);

/// Whether every LF in `bytes` from `from` on follows a CR. A bare LF would let the library behind the gate see other
/// lines, and so another head, than the gate does.
bool linesEndInCrLf(std::string_view bytes, std::size_t from);

}  // namespace server
