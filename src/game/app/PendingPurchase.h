#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/Json.h"

namespace veloria {

/// The store's products. A purchase's "Type" is its index here.
inline constexpr std::array<std::string_view, 5> kCrystalProductIds = {"veloria_1", "veloria_2", "veloria_3",
                                                                       "veloria_4", "veloria_5"};

/// Store purchases that are paid for but that the server has not settled yet.
///
/// Each is sealed into a row of the purchase store, where it outlasts the process and waits for its buyer: row 1
/// holds the oldest, or "0" while none is pending, and the rows after it hold the rest, oldest first. Only a record
/// that the store will not take waits in memory, and moves in as soon as it can.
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
    void saveUnsaved();

    /// Record texts that the store would not take, oldest first.
    std::deque<std::string> unsaved;
    /// Settled records, serialized, that the store would not let go. They are not sent again while the process runs,
    /// so that the purchases behind them are; after a restart the server answers them as settled once more.
    std::vector<std::string> settledButStored;
};

}  // namespace veloria
