#include "game/app/StoreCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Files.h"
#include "game/app/StoreConnection.h"
#include "game/app/StoreStatements.h"

namespace veloria {
namespace {

using connection::Database;
using connection::query;
using connection::Rows;
using connection::Statement;

/// A statement that the game runs on a store. One that finds a row by a fixed id needs that row where the seed has
/// it: without it the query finds nothing and every change by that id changes nothing, for good.
struct GameStatement {
    std::string_view sql;
    bool findsFixedRow = false;
};

constexpr GameStatement kNoticeStatements[] = {{"SELECT count(*) FROM _DATA WHERE idx = ?"}};
constexpr GameStatement kDeviceStatements[] = {
    {sql::kReadSettings, true},
    {"UPDATE _SYSTEM SET _BGM = ?, _EFFECT = ?, _TU_MOVE = ?, _TU_BOGUP = ? WHERE id = 1"},
    {"SELECT _TOKEN, _RUN_FLG FROM _DEVICE WHERE id = 1", true},
    {"UPDATE _DEVICE SET _TOKEN = ?, _RUN_FLG = ?, _ISAGREED = ? WHERE id = 1"},
    {"SELECT _x, _y FROM _VIEW WHERE id = 1", true},
};
constexpr GameStatement kGuestStatements[] = {
    {sql::kReadGuestToken, true},
    {sql::kWriteGuestToken},
    {sql::kTryGuestTokenWrite},
};
constexpr GameStatement kResourceStatements[] = {
    {"SELECT _HASH, _RESOURCE FROM _SYSTEM WHERE id = 1", true},
    {"UPDATE _SYSTEM SET _HASH = ?, _RESOURCE = ? WHERE id = 1"},
};
/// A queue finds its rows by the ids that it reads, and a record goes into a row of its own where row 1 is gone.
constexpr GameStatement kRecordQueueStatements[] = {
    {sql::kQueueRows}, {sql::kQueueSetFirstRow}, {sql::kQueueSetRow}, {sql::kQueueInsert}, {sql::kQueueDeleteRow},
};
constexpr GameStatement kSpareStatements[] = {{"SELECT count(*) FROM sqlite_master"}};  // being a database is all
constexpr GameStatement kLikeFriendStatements[] = {
    {"SELECT _DATA FROM _DATA"},
    {"INSERT INTO _DATA (_DATA) VALUES (?)"},
    {"DELETE FROM _DATA WHERE _DATA = ?"},
};

/// What the game runs on each store, in the order of Store.
constexpr std::array<std::span<const GameStatement>, kStoreFiles.size()> kStoreStatements = {
    kNoticeStatements,      kDeviceStatements, kGuestStatements,       kResourceStatements,
    kRecordQueueStatements, kSpareStatements,  kRecordQueueStatements, kLikeFriendStatements,
};

/// What a table is made of, asked of a store and of its seed alike. Its columns, with their declared types and keys,
/// and any index that a primary key has of its own: an INTEGER PRIMARY KEY has none, being the row id by which the
/// game's statements find a row, and a key that has one is no longer that row id.
constexpr std::string_view kTablesQuery = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name";
constexpr std::string_view kColumnsQuery = "SELECT name, type, pk FROM pragma_table_xinfo(?) ORDER BY name";
constexpr std::string_view kKeyIndexQuery = "SELECT \"unique\", partial FROM pragma_index_list(?) WHERE origin = 'pk'";
constexpr std::size_t kColumnType = 1;  ///< in kColumnsQuery

/// A store's seed, as a database in memory that takes no change. Null when the seed cannot be read.
Database openSeed(std::string_view name) {
    const std::optional<std::string> seed = engine::files().readAsset(connection::seedPath(name));
    sqlite3* handle = nullptr;
    if (seed && !seed->empty()) sqlite3_open(":memory:", &handle);
    Database database(handle, sqlite3_close);
    if (!database) return database;
    const auto size = static_cast<sqlite3_int64>(seed->size());
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(seed->size()));
    if (bytes) std::memcpy(bytes, seed->data(), seed->size());
    // The connection frees the copy when it closes, and at once when it refuses it.
    constexpr unsigned kFlags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY;
    if (!bytes || sqlite3_deserialize(handle, "main", bytes, size, size, kFlags) != SQLITE_OK) database.reset();
    return database;
}

/// Whether SQLite's answer says that the file itself is not what the statement needs. Anything else, such as a
/// database that another connection keeps busy, passes: that store is sound and is left as it is.
bool meansDamaged(int status) {
    switch (status & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // no such table or column
            return true;
        default: return false;
    }
}

/// SQLITE_OK when each of the game's statements can be prepared on the store, each of its queries read to its end, so
/// that a table whose pages are broken shows too, and each that finds a row by a fixed id finds one where the seed
/// does; else the first failure, or SQLITE_CORRUPT for a row that is missing.
int runsGameStatements(sqlite3* database, sqlite3* seed, Store store) {
    for (const GameStatement& statement : kStoreStatements[static_cast<std::size_t>(store)]) {
        const Statement prepared = connection::prepare(database, statement.sql);
        if (!prepared) return sqlite3_errcode(database);
        if (!sqlite3_stmt_readonly(prepared.get())) continue;  // a change is only prepared
        const Rows found = query(database, statement.sql);
        if (found.status != SQLITE_DONE) return found.status;
        const bool rowMissing =
            statement.findsFixedRow && found.rows.empty() && !query(seed, statement.sql).rows.empty();
        if (rowMissing) return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

/// The affinity that SQLite gives a column of the declared `type`, by its rules in their order. It decides how the
/// column's values compare and read back, where the declared text does not: another build's seed may declare the
/// same column otherwise.
std::string_view affinityOf(std::string_view type) {
    std::string upper(type);
    std::ranges::transform(upper, upper.begin(), [](unsigned char letter) { return std::toupper(letter); });
    const auto has = [&](std::initializer_list<std::string_view> parts) {
        return std::ranges::any_of(parts, [&](std::string_view part) { return upper.find(part) != std::string::npos; });
    };
    if (has({"INT"})) return "INTEGER";
    if (has({"CHAR", "CLOB", "TEXT"})) return "TEXT";
    if (upper.empty() || has({"BLOB"})) return "BLOB";
    if (has({"REAL", "FLOA", "DOUB"})) return "REAL";
    return "NUMERIC";
}

/// A table's columns, by name, each with its affinity and its place in the primary key.
Rows columnsOf(sqlite3* database, const std::string& table) {
    Rows columns = query(database, kColumnsQuery, {table});
    for (StoreRow& column : columns.rows) column[kColumnType] = affinityOf(column[kColumnType]);
    return columns;
}

/// SQLITE_OK when every table of the seed is in the store with the seed's columns and row id, SQLITE_CORRUPT when one
/// is not: a schema that is damaged yet readable, in which the game's statements would fail or find no row by its id.
/// What the game's statements never meet may differ: a column's declared text, its default value, a NOT NULL.
int matchesSeed(sqlite3* database, sqlite3* seed) {
    for (const StoreRow& table : query(seed, kTablesQuery).rows) {
        const Rows columns = columnsOf(database, table.front());
        if (columns.status != SQLITE_DONE) return columns.status;
        if (columns.rows != columnsOf(seed, table.front()).rows) return SQLITE_CORRUPT;
        const Rows keyIndex = query(database, kKeyIndexQuery, {table.front()});
        if (keyIndex.status != SQLITE_DONE) return keyIndex.status;
        if (keyIndex.rows != query(seed, kKeyIndexQuery, {table.front()}).rows) return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

}  // namespace

bool isDamaged(Store store) {
    const Database database = connection::open(store);
    if (!database) return false;
    // Without a seed, which a database in memory cannot be made of, there is no table or row to hold the store to.
    const Database seed = openSeed(kStoreFiles[static_cast<std::size_t>(store)]);
    int status = runsGameStatements(database.get(), seed.get(), store);
    if (status == SQLITE_OK) status = matchesSeed(database.get(), seed.get());
    return meansDamaged(status);
}

}  // namespace veloria
