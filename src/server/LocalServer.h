#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/Player.h"
#include "server/SamplePeople.h"

namespace server {

/// The one coupon of the sample world.
inline constexpr const char* kSampleCoupon = "VELORIA2STAR";

/// A way for a request to go wrong.
struct Fault {
    enum class Kind {
        DropRequest,  ///< the transfer fails and nothing happens
        DropReply,    ///< the server acts, then the transfer fails
        ServerError,  ///< HTTP 500; nothing happens
        Garbage,      ///< HTTP 200 with a body that is neither cipher text nor JSON; nothing happens
        Reply,        ///< `reply` is sent, encrypted if the path's replies are; nothing happens
    };
    static constexpr int kAlways = -1;

    Kind kind = Kind::ServerError;
    int times = 1;  ///< how many requests it hits, or kAlways
    std::string reply;
};

/// What the store hands to the game for a finished purchase.
struct Receipt {
    std::string purchaseJson;
    std::string signature;
};

/// The game's API server and content host in one, on a free loopback port. Every member may be called from any thread.
class LocalServer {
public:
    struct Options {
        /// Made if missing, and kept to its owner; when empty, the state is kept in memory only.
        std::filesystem::path dataFolder;
        std::string installationKey;  ///< Base64 of 16 bytes
        std::string installationIv;   ///< Base64 of 16 bytes
        /// The guest token that this installation's game holds, if any. A state that has never issued a guest token,
        /// as when it was lost while the game kept its stores, takes this one back as its first, and no other.
        std::string installationGuest;
        std::function<std::int64_t()> clock;  ///< seconds since 1970, read on server threads; unset: the system's
        /// How long a client may keep silent while it sends its request before it is dropped.
        std::chrono::milliseconds patience{2000};
        /// How long a client may take over its whole request, head and body, from its connection on.
        std::chrono::milliseconds longestRequest{10'000};
        /// How long a client may take over reading its whole reply, from the moment it is ready.
        std::chrono::milliseconds longestReply{5000};
        /// Whether to keep the requests for requests() and the like, up to ten thousand. Only tests ask for them.
        bool keepRequests = false;
    };

    /// Listens from the moment it returns. Throws std::runtime_error if the state or the port cannot be opened.
    explicit LocalServer(Options options);
    ~LocalServer();

    int port() const;
    /// "127.0.0.1:port", the game's API host and content host.
    std::string host() const;

    SamplePeople samplePeople() const;
    /// Buys `productId` ("veloria_1" to "veloria_5") for nothing. Every receipt is good for one payment.
    Receipt signPurchase(const std::string& productId);

    /// Queues a fault for the next requests to `path`, such as "/api/_ranking.php". Downloads have paths too.
    void injectFault(const std::string& path, Fault fault);
    void clearFaults();
    /// The bodies that came for `path`, decrypted, oldest first, those hit by a fault included. These three throw
    /// std::logic_error unless the server keeps its requests.
    std::vector<std::string> requests(const std::string& path) const;
    int requestCount(const std::string& path) const;
    /// The path of every request so far, oldest first.
    std::vector<std::string> requestedPaths() const;

    // "The player" below is the account that started a session last. Before the first session it is the account that
    // the first to log in will get, so a test can arrange it before the game starts.

    Player player();
    void editPlayer(const std::function<void(Player&)>& edit);
    /// Records a clear of a stage or special stage, and nothing else.
    void clearStage(int stage, int stars = 3, int score = 1000);
    /// Clears stages 1 to `last`, stands the player on `last` in its world, and puts the tutorial behind them.
    void clearStagesUpTo(int last, int stars = 3);
    /// Begins a play for nothing and returns the token under which its result will be accepted.
    int beginPlay(int stage);
    /// The player's best stars on `stage`; 0 if it has not been cleared.
    int stars(int stage);
    /// Whether the player has cleared `stage`, with any stars, none included.
    bool hasCleared(int stage);
    /// Makes a new session key and IV, which hold at once; the next session start hands them out.
    void rotateSessionKey();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace server
