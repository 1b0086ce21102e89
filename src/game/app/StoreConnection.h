#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/Stores.h"

/// The connection to a store beneath the statements of Stores.h, shared by the check of the stores at start.
namespace veloria::connection {

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

/// The asset from which a store is installed.
inline std::string seedPath(std::string_view name) { return "data/" + std::string(name); }

/// Opens an installed store for reading and writing, or for reading alone where its file takes no write, and never
/// creates one. The connection waits out another's lock as runStatement says. Null when the store cannot be opened.
Database open(Store store);

/// The statement with `values` bound as text. Null without a database or when the statement cannot be prepared.
Statement prepare(sqlite3* database, std::string_view sql, StoreValues values = {});

struct Rows {
    std::vector<StoreRow> rows;
    int status = SQLITE_DONE;  ///< or the failure that ended the query
};

/// Steps a statement to its end, each row read as text.
Rows query(sqlite3* database, std::string_view sql, StoreValues values = {});

}  // namespace veloria::connection
