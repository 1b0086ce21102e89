#include "game/app/Stores.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <thread>

#include "engine/core/Files.h"
#include "game/app/Cipher.h"
#include "game/app/GameApp.h"
#include "game/app/StoreStatements.h"
#include "game/app/Text.h"

namespace veloria {
namespace {

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

constexpr std::string_view kNoRecord = "0";

constexpr std::string_view kSettingsQuery =
    "SELECT _BGM, _EFFECT, _LOW_SYSTEM, _WIDE, _VIB, _TU_START_FLG, _TU_MOVE, _TU_CHANGE, _TU_BOGUP "
    "FROM _SYSTEM WHERE id = 1";

/// A statement that the game runs on a store. One that finds a row by a fixed id needs that row where the seed has
/// it: without it the query finds nothing and every change by that id changes nothing, for good.
struct GameStatement {
    std::string_view sql;
    bool findsFixedRow = false;
};

constexpr GameStatement kNoticeStatements[] = {{"SELECT count(*) FROM _DATA WHERE idx = ?"}};
constexpr GameStatement kDeviceStatements[] = {
    {kSettingsQuery, true},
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

/// The moment for which a statement waits out a lock that another process holds on a store, before a write is given
/// up. Statements run on the main thread, so this is as long as a frame is held up by one lock.
constexpr auto kLockMoment = std::chrono::milliseconds(kStoreLockMomentMilliseconds);
/// How often a waiting statement looks whether the lock is gone.
constexpr auto kLockPoll = std::chrono::milliseconds(2);

/// The files that SQLite keeps beside a store while it writes.
constexpr std::string_view kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};
/// Between a damaged store's name and the number under which it is kept.
constexpr std::string_view kAsideInfix = ".damaged-";

struct SettingColumn {
    Setting setting;
    std::string_view name;
    std::size_t position;  ///< in kSettingsQuery
    bool GameState::*flag;
    int valueWhenOn;
};

constexpr SettingColumn kSettingColumns[] = {
    {Setting::Music, "_BGM", 0, &GameState::musicOn, 1},
    {Setting::Effects, "_EFFECT", 1, &GameState::effectsOn, 1},
    {Setting::Push, "_TU_MOVE", 6, &GameState::pushOn, 0},
    {Setting::KakaoMessage, "_TU_BOGUP", 8, &GameState::kakaoMessageOn, 0},
};

bool writeToDisk(const std::string& path, std::string_view bytes) {
    if (!createOwnerOnlyFile(path)) return false;  // a store holds the player's tokens and receipts
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
           std::fflush(file.get()) == 0 && fdatasync(fileno(file.get())) == 0;
}

std::string seedOf(std::string_view name) { return "data/" + std::string(name); }

/// A store is never replaced while it is sound, so it gets its name only when it is whole. Tells whether the store is
/// there.
bool install(std::string_view name) {
    const std::string target = files().writablePath(name);
    if (fileExists(target)) return true;
    const std::optional<std::string> seed = files().readAsset(seedOf(name));
    if (!seed) {
        reportAssetError(seedOf(name), "missing");
        return false;
    }
    const std::string partial = target + ".part";
    if (writeToDisk(partial, *seed) && std::rename(partial.c_str(), target.c_str()) == 0) return true;
    std::remove(partial.c_str());
    return false;
}

/// The moment for which a statement waits out a lock that it meets on one store. Each lock met gets a moment of its
/// own, also one met while the last is still waited out, unless the last wait outlasted its moment: then none waits
/// until a moment more has passed, so that the statements that run in a row under a lock which outlasts a moment, as a
/// frame runs them, hold it up once between them and not each in turn.
struct LockMoment {
    using Clock = std::chrono::steady_clock;
    Clock::time_point ends;
    bool outlasted = false;
};
/// By Store: another process holds a lock on one file, not on all.
thread_local std::array<LockMoment, kStoreFiles.size()> lockMoments;

/// SQLite's busy handler, given the store's LockMoment: whether to try once more for the lock that `attempts` tries
/// have not had.
int waitForLock(void* storesMoment, int attempts) {
    LockMoment& lockMoment = *static_cast<LockMoment*>(storesMoment);
    const LockMoment::Clock::time_point now = LockMoment::Clock::now();
    const bool resting = lockMoment.outlasted && now < lockMoment.ends + kLockMoment;
    if (attempts == 0 && !resting) lockMoment = {now + kLockMoment};
    if (now >= lockMoment.ends) {
        if (attempts > 0) lockMoment.outlasted = true;
        return 0;
    }
    std::this_thread::sleep_for(std::min<LockMoment::Clock::duration>(kLockPoll, lockMoment.ends - now));
    return 1;
}

/// Without leave to create: an empty file would pass for the installed store.
Database open(Store store) {
    sqlite3* handle = nullptr;
    const std::string path = files().writablePath(kStoreFiles[static_cast<std::size_t>(store)]);
    const int status = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    Database database(handle, sqlite3_close);
    if (status != SQLITE_OK) database.reset();
    if (database) sqlite3_busy_handler(database.get(), waitForLock, &lockMoments[static_cast<std::size_t>(store)]);
    return database;
}

/// A store's seed, as a database in memory that takes no change. Null when the seed cannot be read.
Database openSeed(std::string_view name) {
    const std::optional<std::string> seed = files().readAsset(seedOf(name));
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

Statement prepare(sqlite3* database, std::string_view sql, StoreValues values) {
    sqlite3_stmt* handle = nullptr;
    if (database) sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    Statement statement(handle, sqlite3_finalize);
    if (!statement) return statement;
    int index = 0;
    for (const std::string_view value : values) {
        sqlite3_bind_text64(handle, ++index, value.empty() ? "" : value.data(), value.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
    }
    return statement;
}

StoreRow currentRow(sqlite3_stmt* statement) {
    StoreRow row(sqlite3_column_count(statement));
    for (int column = 0; column < std::ssize(row); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (text) row[column].assign(text, sqlite3_column_bytes(statement, column));
    }
    return row;
}

struct Rows {
    std::vector<StoreRow> rows;
    int status = SQLITE_DONE;  ///< or the failure that ended the query
};

Rows query(sqlite3* database, std::string_view sql, StoreValues values = {}) {
    const Statement statement = prepare(database, sql, values);
    Rows result;
    result.status = statement ? SQLITE_ROW : database ? sqlite3_errcode(database) : SQLITE_CANTOPEN;
    while (result.status == SQLITE_ROW) {
        result.status = sqlite3_step(statement.get());
        if (result.status == SQLITE_ROW) result.rows.push_back(currentRow(statement.get()));
    }
    return result;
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
        const Statement prepared = prepare(database, statement.sql, {});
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

/// Whether the store, which is there, is not a database, or is not one that the game's statements work on as on its
/// seed.
bool isDamaged(Store store) {
    const Database database = open(store);
    if (!database) return false;
    // Without a seed, which a database in memory cannot be made of, there is no table or row to hold the store to.
    const Database seed = openSeed(kStoreFiles[static_cast<std::size_t>(store)]);
    int status = runsGameStatements(database.get(), seed.get(), store);
    if (status == SQLITE_OK) status = matchesSeed(database.get(), seed.get());
    return meansDamaged(status);
}

bool isTaken(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string fileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

/// The damaged file stays for whoever wants to look into it, under the first name that no earlier one holds, with its
/// journal beside it: left in place, that journal would be played into the new store. Gives that name.
std::optional<std::string> moveAside(const std::string& path) {
    std::string aside;
    for (int number = 1; aside.empty(); ++number) {
        const std::string candidate = fmt::format("{}{}{}", path, kAsideInfix, number);
        const bool free = std::ranges::none_of(
            kSideFileSuffixes, [&](std::string_view suffix) { return isTaken(candidate + std::string(suffix)); });
        if (free && !isTaken(candidate)) aside = candidate;
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    for (const std::string_view suffix : kSideFileSuffixes) {
        const std::string side = path + std::string(suffix);
        if (isTaken(side)) std::rename(side.c_str(), (aside + std::string(suffix)).c_str());
    }
    return aside;
}

std::string sealedText(Store store) { return queryText(store, sql::kQueueFirstRow).value_or(""); }

void setSealedText(Store store, std::string_view text) { runStatement(store, sql::kQueueSetFirstRow, {text}); }

std::optional<Json> parseRecord(std::string_view text) {
    // What a wrong key makes of a record may parse by chance, but not as an object.
    std::optional<Json> record = Json::parse(text);
    return record && record->isObject() ? record : std::nullopt;
}

}  // namespace

void installStores() {
    for (std::size_t store = 0; store < kStoreFiles.size(); ++store) {
        const std::string_view name = kStoreFiles[store];
        // Every later statement on a damaged store would fail without a word, for good.
        if (!isDamaged(static_cast<Store>(store))) {
            install(name);
            continue;
        }
        const std::optional<std::string> aside = moveAside(files().writablePath(name));
        if (!aside) {
            fmt::print(stderr, "store \"{}\" is damaged, and could not be set aside\n", name);
            continue;
        }
        const bool installed = install(name);
        fmt::print(stderr, "store \"{}\" is damaged: kept as \"{}\", and {}\n", name, fileName(*aside),
                   installed ? "installed anew" : "could not be installed anew");
    }
}

std::vector<StoreRow> runStatement(Store store, std::string_view sql, StoreValues values) {
    const Database database = open(store);
    return query(database.get(), sql, values).rows;
}

std::vector<std::vector<StoreRow>> runStatements(Store store, std::string_view sql,
                                                 const std::vector<StoreRow>& values) {
    std::vector<std::vector<StoreRow>> results(values.size());
    const Database database = open(store);
    const Statement statement = prepare(database.get(), sql, {});
    if (!statement) return results;
    // One transaction takes the file's lock once, not once for each run.
    sqlite3_exec(database.get(), "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t run = 0; run < values.size(); ++run) {
        sqlite3_reset(statement.get());
        int index = 0;
        for (const std::string& value : values[run]) {
            sqlite3_bind_text64(statement.get(), ++index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        while (sqlite3_step(statement.get()) == SQLITE_ROW) results[run].push_back(currentRow(statement.get()));
    }
    sqlite3_reset(statement.get());
    sqlite3_exec(database.get(), "COMMIT", nullptr, nullptr, nullptr);
    return results;
}

std::optional<std::string> queryText(Store store, std::string_view sql, StoreValues values) {
    const std::vector<StoreRow> rows = runStatement(store, sql, values);
    if (rows.empty()) return std::nullopt;
    return rows.back().front();
}

bool runChange(Store store, std::string_view sql, StoreValues values) {
    const Database database = open(store);
    const Statement statement = prepare(database.get(), sql, values);
    return statement && sqlite3_step(statement.get()) == SQLITE_DONE && sqlite3_changes(database.get()) > 0;
}

std::string sealRecord(std::string_view json) {
    return encodePayload(json, app().installation.key, app().installation.iv);
}

std::optional<Json> openSealedRecord(std::string_view sealed) {
    const std::optional<Json> record =
        parseRecord(decodePayload(sealed, app().installation.key, app().installation.iv));
    return record ? record : parseRecord(app().veloriaDecode(sealed));
}

void writeSealedRecord(Store store, std::string_view json) { setSealedText(store, sealRecord(json)); }

bool hasSealedRecord(Store store) { return sealedText(store).size() > kNoRecord.size(); }

std::optional<Json> readSealedRecord(Store store) { return openSealedRecord(sealedText(store)); }

void clearSealedRecord(Store store) { setSealedText(store, kNoRecord); }

void loadSystemInfo() {
    for (const StoreRow& row : runStatement(Store::Device, kSettingsQuery)) {
        for (const SettingColumn& column : kSettingColumns) {
            app().*column.flag = leadingNumber(row[column.position]) == column.valueWhenOn;
        }
    }
}

void saveSetting(Setting setting, bool on) {
    const SettingColumn& column = *std::ranges::find(kSettingColumns, setting, &SettingColumn::setting);
    app().*column.flag = on;
    const int value = on ? column.valueWhenOn : 1 - column.valueWhenOn;
    runStatement(Store::Device, fmt::format("UPDATE _SYSTEM SET {} = ? WHERE id = 1", column.name),
                 {std::to_string(value)});
}

}  // namespace veloria
