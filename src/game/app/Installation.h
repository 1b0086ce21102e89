#pragma once

#include <string>

namespace veloria {

/// What differs from one installation of the game to the next.
struct Installation {
    std::string apiHost;       ///< "host" or "host:port" of the API server
    std::string contentHost;   ///< the same, of the server that holds the remote configuration
    std::string supportMail;   ///< where the settings pop-up's support mail goes
    std::string communityUrl;  ///< the page behind the world map's community button
    std::string key;           ///< Base64 of 16 bytes: the cipher key outside a session
    std::string iv;            ///< Base64 of 16 bytes

    /// The values given when the library was built (the VELORIA_* CMake options).
    static Installation configured();
};

}  // namespace veloria
