/*
 * Plans one SQLite database for each .sql file in the folder, made by running the whole script in
 * the job.
 */
#include <sqlite3.h>

#include "baker/Steps.h"

namespace baker {
namespace {

void writeStore(const Path& file, const std::string& script) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // SQLite usually hands out a connection even when opening fails. It is owned before the result
    // is checked, so that it can supply the error message and is still closed when the exception
    // leaves.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> store(opened, sqlite3_close);
    const std::string statements = "PRAGMA synchronous = OFF;" + script;
    if (result != SQLITE_OK || sqlite3_exec(store.get(), statements.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(store.get()));
    }
}

}  // namespace

void planStores(Plan& plan, const Path& folder) {
    for (const Path& source : listFiles(folder, ".sql")) {
        const std::string script = readFile(source);
        plan.add({source.string(), {"data/" + source.stem().string() + ".dat"}, script, [script](const auto& files) {
                      writeStore(files[0], script);
                  }});
    }
}

}  // namespace baker
