#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/app/Json.h"
#include "game/app/RecordQueue.h"

namespace veloria {

/// The store's products. A purchase's "Type" is its index here.
inline constexpr std::array<std::string_view, 5> kCrystalProductIds = {"veloria_1", "veloria_2", "veloria_3",
                                                                       "veloria_4", "veloria_5"};

/// Store purchases that are paid for but that the server has not settled yet.
///
/// Each waits for its buyer in the queue of the purchase store, where it outlasts the process.
class PendingPurchase {
public:
    /// Keeps whatever the store delivered, even if it cannot be parsed: only the server can judge it.
    void record(const std::string& purchaseJson, const std::string& signature);

    /// The oldest record of the player who is logged in. Another account's waits for its buyer to log in, and one
    /// that cannot be read is left where it is.
    std::optional<Json> next();
    /// Forgets a record that next() gave, once the server has settled or dropped it. Should the store keep it, next()
    /// passes over it from now on.
    void settle(const Json& settled);

private:
    RecordQueue queue{Store::Purchase};
};

}  // namespace veloria
