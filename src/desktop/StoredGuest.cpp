#include "desktop/StoredGuest.h"

#include <sqlite3.h>

#include <memory>

#include "game/app/Cipher.h"
#include "game/app/StoreFiles.h"
#include "game/app/StoreStatements.h"

namespace desktop {
namespace {

using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

/// The game's own query for its guest, whose last row counts.
constexpr std::string_view kGuestQuery = veloria::sql::kReadGuestToken;
constexpr int kGuestQuerySize = static_cast<int>(kGuestQuery.size());

}  // namespace

std::string storedGuestToken(const std::filesystem::path& gameFolder, const veloria::Installation& installation) {
    const std::filesystem::path path =
        gameFolder / veloria::kStoreFiles[static_cast<std::size_t>(veloria::Store::Guest)];
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    const Database database(handle, sqlite3_close);
    // The host reads it once, before the game starts: a moment's lock by another process is waited out like the game's.
    if (opened == SQLITE_OK) sqlite3_busy_timeout(handle, veloria::kStoreLockMomentMilliseconds);
    sqlite3_stmt* query = nullptr;
    if (opened != SQLITE_OK ||
        sqlite3_prepare_v2(handle, kGuestQuery.data(), kGuestQuerySize, &query, nullptr) != SQLITE_OK)
        return {};
    const Statement statement(query, sqlite3_finalize);

    std::string encoded;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(query)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        encoded = text ? text : "";
    }
    if (status != SQLITE_DONE) return {};  // to the game, a query that fails gives no rows
    return veloria::decodePayload(encoded, installation.key, installation.iv);
}

}  // namespace desktop
