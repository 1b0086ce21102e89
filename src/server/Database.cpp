#include "server/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace server {
namespace {

constexpr int kBusyMilliseconds = 2000;

int bindValue(sqlite3_stmt* statement, int index, std::int64_t number) {
    return sqlite3_bind_int64(statement, index, number);
}

int bindValue(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

Database::Row currentRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.columns.emplace_back(text ? text : "0");  // the sum of no rows is NULL
    }
    return row;
}

}  // namespace

Database::Database(const std::string& path) : connection(nullptr, sqlite3_close) {
    sqlite3* handle = nullptr;
    const int status = sqlite3_open(path.c_str(), &handle);
    connection.reset(handle);
    check(status == SQLITE_OK);
    sqlite3_busy_timeout(handle, kBusyMilliseconds);
    // Once the server has answered, the game forgets what it sent: each commit must outlast a power cut.
    script("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
}

void Database::script(const char* sql) {
    check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK);
}

std::vector<Database::Row> Database::rows(const char* sql, Values values) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr) == SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int index = 0;
    for (const auto& value : values) {
        check(std::visit([&](const auto& held) { return bindValue(statement, ++index, held); }, value) == SQLITE_OK);
    }
    std::vector<Row> found;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) found.push_back(currentRow(statement));
    check(status == SQLITE_DONE);
    return found;
}

std::optional<Database::Row> Database::row(const char* sql, Values values) {
    std::vector<Row> found = rows(sql, values);
    if (found.empty()) return {};
    return std::move(found.front());
}

int Database::number(const char* sql, Values values) {
    const auto found = row(sql, values);
    return found ? found->number(0) : 0;
}

bool Database::change(const char* sql, Values values) {
    rows(sql, values);
    return sqlite3_changes(connection.get()) > 0;
}

void Database::transaction(const std::function<void()>& work) {
    script("BEGIN IMMEDIATE");
    try {
        work();
        script("COMMIT");
    } catch (...) {
        if (!sqlite3_get_autocommit(connection.get())) script("ROLLBACK");
        throw;
    }
}

void Database::check(bool succeeded) const {
    if (!succeeded) throw std::runtime_error(std::string("server state: ") + sqlite3_errmsg(connection.get()));
}

}  // namespace server
