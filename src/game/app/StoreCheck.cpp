#include "game/app/StoreCheck.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <optional>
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
constexpr std::string_view kColumnsQuery = "SELECT name, type, pk FROM pragma_table_xinfo(?)";
constexpr std::string_view kKeyIndexQuery = "SELECT \"unique\", partial FROM pragma_index_list(?) WHERE origin = 'pk'";
constexpr std::size_t kColumnName = 0;  ///< in kColumnsQuery
constexpr std::size_t kColumnType = 1;

/// Reads the store's pages through and gives "ok", or the first fault that it finds: a list of free pages, a page
/// header or a table's root page can be broken where every row still reads, and a later change then fails or lands
/// elsewhere.
constexpr std::string_view kStructureQuery = "PRAGMA quick_check(1)";
constexpr std::string_view kStructureWhole = "ok";

/// The game's changes are tried in a transaction of their own, which is rolled back, so that the store is left as it
/// was. It takes the store's write lock as the game's changes do.
constexpr std::string_view kTrialBegin = "BEGIN IMMEDIATE";
constexpr std::string_view kTrialEnd = "ROLLBACK";
/// Bound to each of a change's values, as text, as the game binds them: the value of a seed's empty row.
constexpr std::string_view kTrialValue = "0";

/// Where the header of a database file gives the version of the file format that writes it: SQLite opens a file whose
/// version is above the last it knows for reading alone.
constexpr std::size_t kWriteVersionOffset = 18;
constexpr unsigned char kLastWriteVersion = 2;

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

/// Whether the header of the store's file gives a version of the file format that takes no write.
bool headerForbidsWrites(Store store) {
    std::array<char, kWriteVersionOffset + 1> header{};
    std::ifstream file(engine::files().writablePath(kStoreFiles[static_cast<std::size_t>(store)]), std::ios::binary);
    file.read(header.data(), header.size());
    return file && static_cast<unsigned char>(header[kWriteVersionOffset]) > kLastWriteVersion;
}

/// Whether SQLite's answer says that the file itself is not what the statement needs. Anything else passes: a store
/// that another process keeps locked, that the disk has no room for, or whose file's mode forbids writes, refuses a
/// change now and is sound; it is left as it is.
bool meansDamaged(int status, Store store) {
    switch (status & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // no such table or column
            return true;
        // The answer of a file whose mode forbids writes, which is sound, and of one whose header forbids them, which
        // no write will ever reach: only the header tells the two apart.
        case SQLITE_READONLY: return headerForbidsWrites(store);
        default: return false;
    }
}

/// SQLITE_OK when each of the game's statements can be prepared on the store, each of its queries read to its end, so
/// that a table whose pages are broken shows too, and each that finds a row by a fixed id finds one where the seed
/// does; else the first failure, or SQLITE_CORRUPT for a row that is missing.
int runsGameQueries(sqlite3* database, sqlite3* seed, Store store) {
    for (const GameStatement& statement : kStoreStatements[static_cast<std::size_t>(store)]) {
        const Statement prepared = connection::prepare(database, statement.sql);
        if (!prepared) return sqlite3_errcode(database);
        if (!sqlite3_stmt_readonly(prepared.get())) continue;  // a change runs once the structure is known whole
        const Rows found = query(database, statement.sql);
        if (found.status != SQLITE_DONE) return found.status;
        const bool rowMissing =
            statement.findsFixedRow && found.rows.empty() && !query(seed, statement.sql).rows.empty();
        if (rowMissing) return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

/// SQLITE_OK when each of the game's changes runs on the store, or is refused by what the store declares (a trigger,
/// a constraint) as the game's own would be; else the first failure. None of them stays.
int runsGameChanges(sqlite3* database, Store store) {
    std::optional<int> began;  // once a change needs the transaction
    int status = SQLITE_OK;
    for (const GameStatement& statement : kStoreStatements[static_cast<std::size_t>(store)]) {
        const Statement change = connection::prepare(database, statement.sql);
        if (!change || sqlite3_stmt_readonly(change.get())) continue;
        if (!began) {
            // A write lock that another process holds leaves the store in use, not damaged. The trial does not wait
            // for it, so that it adds nothing to the start, nor to the moment for which the game's statements wait.
            sqlite3_busy_handler(database, nullptr, nullptr);
            began = sqlite3_exec(database, kTrialBegin.data(), nullptr, nullptr, nullptr);
        }
        if (*began != SQLITE_OK) return *began;
        for (int value = 1; value <= sqlite3_bind_parameter_count(change.get()); ++value) {
            sqlite3_bind_text(change.get(), value, kTrialValue.data(), kTrialValue.size(), SQLITE_STATIC);
        }
        status = sqlite3_step(change.get());
        if (status == SQLITE_DONE || (status & 0xff) == SQLITE_CONSTRAINT) status = SQLITE_OK;
        // A trigger may have rolled the transaction back: a change after it would stay.
        if (status != SQLITE_OK || sqlite3_get_autocommit(database)) break;
    }
    if (began == SQLITE_OK && !sqlite3_get_autocommit(database)) {
        sqlite3_exec(database, kTrialEnd.data(), nullptr, nullptr, nullptr);
    }
    return status;
}

/// SQLITE_OK when the store's pages are whole, SQLITE_CORRUPT when they are not, else the failure that ended the check.
int isWhole(sqlite3* database) {
    const Rows found = query(database, kStructureQuery);
    if (found.status != SQLITE_DONE) return found.status;
    return found.rows.size() == 1 && found.rows.front().front() == kStructureWhole ? SQLITE_OK : SQLITE_CORRUPT;
}

/// The text with its ASCII letters upper case and every other byte as it is: SQL names compare so, and so do the
/// declared types.
std::string upperCase(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](char letter) {
        return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    });
    return upper;
}

/// The affinity that SQLite gives a column of the declared `type`, by its rules in their order. It decides how the
/// column's values compare and read back, where the declared text does not: another build's seed may declare the
/// same column otherwise.
std::string_view affinityOf(std::string_view type) {
    const std::string upper = upperCase(type);
    const auto has = [&](std::initializer_list<std::string_view> parts) {
        return std::ranges::any_of(parts, [&](std::string_view part) { return upper.find(part) != std::string::npos; });
    };
    if (has({"INT"})) return "INTEGER";
    if (has({"CHAR", "CLOB", "TEXT"})) return "TEXT";
    if (upper.empty() || has({"BLOB"})) return "BLOB";
    if (has({"REAL", "FLOA", "DOUB"})) return "REAL";
    return "NUMERIC";
}

/// A table's columns, by name as SQL compares names (`_DATA` is `_data`), each with its affinity and its place in the
/// primary key.
Rows columnsOf(sqlite3* database, const std::string& table) {
    Rows columns = query(database, kColumnsQuery, {table});
    for (StoreRow& column : columns.rows) {
        column[kColumnName] = upperCase(column[kColumnName]);
        column[kColumnType] = affinityOf(column[kColumnType]);
    }
    std::ranges::sort(columns.rows);
    return columns;
}

/// SQLITE_OK when every table of the seed is in the store with the seed's columns and row id, SQLITE_CORRUPT when one
/// is not: a schema that is damaged yet readable, in which the game's statements would fail or find no row by its id.
/// What the game's statements never meet may differ: a column's declared text, its default value, a NOT NULL, the case
/// of a name's letters.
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
    int status = runsGameQueries(database.get(), seed.get(), store);
    if (status == SQLITE_OK) status = matchesSeed(database.get(), seed.get());
    if (status == SQLITE_OK) status = isWhole(database.get());
    if (status == SQLITE_OK) status = runsGameChanges(database.get(), store);
    return meansDamaged(status, store);
}

}  // namespace veloria
