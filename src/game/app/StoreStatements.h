#pragma once

#include <string_view>

namespace veloria {

/// The statements that more than one place runs on a store, or that the check of the stores at start prepares for
/// those that run them, written once so that what is checked is what runs.
namespace sql {

/// The settings row of the device store, read at launch.
inline constexpr std::string_view kReadSettings =
    "SELECT _BGM, _EFFECT, _LOW_SYSTEM, _WIDE, _VIB, _TU_START_FLG, _TU_MOVE, _TU_CHANGE, _TU_BOGUP "
    "FROM _SYSTEM WHERE id = 1";

/// The guest's encoded token, in row 0 of the guest store; the last row that the query gives counts.
inline constexpr std::string_view kReadGuestToken = "select _DATA from _DATA WHERE id = 0";
inline constexpr std::string_view kWriteGuestToken = "UPDATE _DATA SET _DATA = ? WHERE id = 0";
/// Takes the store's write lock and rewrites the token's row as it is: what a refused write of the token would meet.
inline constexpr std::string_view kTryGuestTokenWrite = "UPDATE _DATA SET _DATA = _DATA WHERE id = 0";

/// A record queue's: row 1 holds the oldest record, or "0" while none waits, and the rows after it the rest.
inline constexpr std::string_view kQueueRows = "SELECT id, _DATA FROM _DATA ORDER BY id";
inline constexpr std::string_view kQueueFirstRow = "SELECT _DATA FROM _DATA WHERE id = 1";
inline constexpr std::string_view kQueueSetFirstRow = "UPDATE _DATA SET _DATA = ? WHERE id = 1";
inline constexpr std::string_view kQueueSetRow = "UPDATE _DATA SET _DATA = ? WHERE id = ?";
inline constexpr std::string_view kQueueInsert = "INSERT INTO _DATA (_DATA) VALUES (?)";
inline constexpr std::string_view kQueueDeleteRow = "DELETE FROM _DATA WHERE id = ?";

}  // namespace sql
}  // namespace veloria
