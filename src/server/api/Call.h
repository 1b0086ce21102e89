#pragma once

#include <span>
#include <string>
#include <string_view>

#include "server/Json.h"
#include "server/Store.h"

namespace server {

/// The values of "resultCode".
enum ResultCode {
    kOk = 0,
    kFailed = 1,
    kUnknownPlay = 4,
    kNoHearts = 10,
    kReceiptRejected = 20,
    kTooFewCrystals = 200,
    kDone = 300,  ///< success for guest registration, purchases and the gift; an unchanged resource table
};

/// One request, inside its transaction.
struct Call {
    Store& store;
    Database& database;
    const std::string& host;
    Fields fields;
    /// Whoever sent it, saved when the handler returns. Number 0 before a session has started.
    Account caller;
};

/// How a request and its reply travel.
enum class Carriage {
    Session,       ///< under the session key; the request names an account and its token
    Installation,  ///< under the key that the game starts with
    Plain,         ///< JSON in the clear
    Form,          ///< the body is not read; the reply is JSON in the clear
};

struct Route {
    std::string_view path;
    const char* wrapper;  ///< the member of the body that holds the fields; null for the body itself
    Json (*handler)(Call&);
    Carriage carriage = Carriage::Session;
};

std::span<const Route> sessionRoutes();
std::span<const Route> playRoutes();
std::span<const Route> shopRoutes();
std::span<const Route> friendRoutes();

/// A reply that so far holds only its code.
inline Json reply(ResultCode code = kOk) { return Json::object({{"resultCode", static_cast<int>(code)}}); }

/// Coins, crystals and items 0 to 7, as integers. The game overwrites its own with them.
Json totals(const Player& player);

inline void require(bool condition, const char* complaint) {
    if (!condition) throw Refusal(complaint);
}

}  // namespace server
