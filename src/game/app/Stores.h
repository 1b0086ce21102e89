#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/Json.h"
#include "game/app/StoreFiles.h"

namespace veloria {

/// Copies each store that is missing from its seed among the assets. A store that is there is kept as it is, unless
/// it is damaged (isDamaged): one that is no database, whose pages are not whole, whose tables are not as its seed
/// has them, that lacks a row of its seed that the game finds by a fixed id, or on which one of the game's statements,
/// its changes included, fails, is set aside under a name of its own and installed anew.
void installStores();

using StoreRow = std::vector<std::string>;
using StoreValues = std::initializer_list<std::string_view>;

/// Runs one statement on a connection of its own, with `values` bound as text, and returns the rows it gives.
/// A store that cannot be opened and a statement that fails give none. Every connection waits out a lock that another
/// holds for a moment, and no longer: statements that run in a row under a lock that outlasts a moment wait it out once
/// between them.
std::vector<StoreRow> runStatement(Store store, std::string_view sql, StoreValues values = {});

/// Runs one statement once for each list of `values`, all on one connection and in one transaction, and returns the
/// rows of each run in their order. Where a store cannot be opened or the statement fails, the runs give none.
std::vector<std::vector<StoreRow>> runStatements(Store store, std::string_view sql,
                                                 const std::vector<StoreRow>& values);

/// The first column of the last row of a query.
std::optional<std::string> queryText(Store store, std::string_view sql, StoreValues values = {});

/// Runs one statement that changes rows, like runStatement, and tells whether it changed any.
bool runChange(Store store, std::string_view sql, StoreValues values = {});

/// A JSON record as a store keeps it: sealed under the installation key, so that it survives a restart that brings
/// another session key.
std::string sealRecord(std::string_view json);
/// Opens a sealed record with the installation key, then with the session's. Nothing when neither fits.
std::optional<Json> openSealedRecord(std::string_view sealed);

/// The record in row 1 of Store::PlayResult or Store::Purchase.
void writeSealedRecord(Store store, std::string_view json);
/// Whether the store holds a record, readable or not.
bool hasSealedRecord(Store store);
/// Nothing when there is none or it cannot be opened.
std::optional<Json> readSealedRecord(Store store);
void clearSealedRecord(Store store);

enum class Setting { Music, Effects, Push, KakaoMessage };

/// Reads the settings row into the shared state.
void loadSystemInfo();
/// Sets the shared state's flag and stores it in the settings row. Volumes are the caller's business.
void saveSetting(Setting setting, bool on);

}  // namespace veloria
