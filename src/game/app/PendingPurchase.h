#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "game/app/Json.h"

namespace veloria {

/// The store's products. A purchase's "Type" is its index here.
inline constexpr std::array<std::string_view, 5> kCrystalProductIds = {"veloria_1", "veloria_2", "veloria_3",
                                                                       "veloria_4", "veloria_5"};

/// Store purchases that are paid for but that the server has not settled yet.
///
/// The record is sealed into the purchase store, where it outlasts the process. That store has room for one; a
/// record that finds it taken or unwritable waits in memory, and moves in as soon as it can.
class PendingPurchase {
public:
    /// Keeps whatever the store delivered, even if it cannot be parsed: only the server can judge it.
    void record(const std::string& purchaseJson, const std::string& signature);

    /// The record to send next. One that cannot be read is left where it is; another account's is dropped.
    std::optional<Json> next();
    /// Forgets a record that next() gave.
    void settle(const Json& settled);

private:
    void saveOldest();

    /// Record texts, oldest first.
    std::deque<std::string> unsaved;
};

}  // namespace veloria
