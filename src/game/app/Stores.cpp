#include "game/app/Stores.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/Files.h"
#include "game/app/Cipher.h"
#include "game/app/GameApp.h"
#include "game/app/StoreCheck.h"
#include "game/app/StoreConnection.h"
#include "game/app/StoreStatements.h"
#include "game/app/Text.h"

namespace veloria {
namespace {

using connection::Database;
using connection::Statement;

constexpr std::string_view kNoRecord = "0";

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
    std::size_t position;  ///< in sql::kReadSettings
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

/// A store is never replaced while it is sound, so it gets its name only when it is whole. Tells whether the store is
/// there.
bool install(std::string_view name) {
    const std::string target = files().writablePath(name);
    if (fileExists(target)) return true;
    const std::optional<std::string> seed = files().readAsset(connection::seedPath(name));
    if (!seed) {
        reportAssetError(connection::seedPath(name), "missing");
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

StoreRow currentRow(sqlite3_stmt* statement) {
    StoreRow row(sqlite3_column_count(statement));
    for (int column = 0; column < std::ssize(row); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (text) row[column].assign(text, sqlite3_column_bytes(statement, column));
    }
    return row;
}

}  // namespace

namespace connection {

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

Rows query(sqlite3* database, std::string_view sql, StoreValues values) {
    const Statement statement = prepare(database, sql, values);
    Rows result;
    result.status = statement ? SQLITE_ROW : database ? sqlite3_errcode(database) : SQLITE_CANTOPEN;
    while (result.status == SQLITE_ROW) {
        result.status = sqlite3_step(statement.get());
        if (result.status == SQLITE_ROW) result.rows.push_back(currentRow(statement.get()));
    }
    return result;
}

}  // namespace connection

namespace {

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
    const Database database = connection::open(store);
    return connection::query(database.get(), sql, values).rows;
}

std::vector<std::vector<StoreRow>> runStatements(Store store, std::string_view sql,
                                                 const std::vector<StoreRow>& values) {
    std::vector<std::vector<StoreRow>> results(values.size());
    const Database database = connection::open(store);
    const Statement statement = connection::prepare(database.get(), sql, {});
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
    const Database database = connection::open(store);
    const Statement statement = connection::prepare(database.get(), sql, values);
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
    for (const StoreRow& row : runStatement(Store::Device, sql::kReadSettings)) {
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
