#include "server/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "server/SampleWorld.h"

namespace server {
namespace {

constexpr int kDaySeconds = 24 * 3600;
constexpr int kKoreanTimeOffset = 9 * 3600;
constexpr int kFirstAccountNumber = 100001;  // above those of the sample friends

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS secrets (kind INTEGER PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS guests (token TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS accounts (
    number INTEGER PRIMARY KEY, user_id TEXT UNIQUE, session_token INTEGER, last_day INTEGER, hearts INTEGER,
    next_heart_at INTEGER, crystals INTEGER, world INTEGER, stage INTEGER, tutorial INTEGER, review INTEGER,
    invitations INTEGER, messages_blocked INTEGER);
CREATE TABLE IF NOT EXISTS items (
    account INTEGER REFERENCES accounts, item INTEGER, count INTEGER, PRIMARY KEY (account, item));
CREATE TABLE IF NOT EXISTS clears (
    account INTEGER REFERENCES accounts, stage INTEGER, stars INTEGER, score INTEGER, PRIMARY KEY (account, stage));
CREATE TABLE IF NOT EXISTS plays (
    account INTEGER PRIMARY KEY REFERENCES accounts, token INTEGER, stage INTEGER,
    settled_in_session INTEGER DEFAULT 0, first_clear INTEGER DEFAULT 0, best_score INTEGER DEFAULT 0);
CREATE TABLE IF NOT EXISTS mail (
    id INTEGER PRIMARY KEY, account INTEGER REFERENCES accounts, sender INTEGER, taken INTEGER DEFAULT 0);
CREATE TABLE IF NOT EXISTS gifts (
    account INTEGER REFERENCES accounts, friend INTEGER, released_at INTEGER, PRIMARY KEY (account, friend));
CREATE TABLE IF NOT EXISTS invitations (
    account INTEGER REFERENCES accounts, user_id TEXT, day INTEGER, PRIMARY KEY (account, user_id));
CREATE TABLE IF NOT EXISTS coupons (account INTEGER REFERENCES accounts, code TEXT, PRIMARY KEY (account, code));
CREATE TABLE IF NOT EXISTS purchases (token TEXT PRIMARY KEY, account INTEGER REFERENCES accounts);
)";

/// The state holds keys and log-in tokens, so its folder and its file are the owner's alone, also when an earlier
/// build left them open to others. SQLite gives its journals the mode of the file.
std::string statePath(const std::filesystem::path& folder) {
    using std::filesystem::perms;
    if (folder.empty()) return ":memory:";
    create_directories(folder);
    permissions(folder, perms::owner_all);
    const std::filesystem::path path = folder / "server.db";
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
    const bool restricted = file >= 0 && ::fchmod(file, kOwnerOnly) == 0;
    if (file >= 0) ::close(file);
    if (!restricted) throw std::runtime_error("cannot keep " + path.string() + " to its owner");
    return path.string();
}

/// Counts in the hearts that have come since `secondsToNext` was 0; it is negative once that has passed.
void refillHearts(Player& player, std::int64_t secondsToNext) {
    while (player.hearts < kFullHearts && secondsToNext <= 0) {
        ++player.hearts;
        secondsToNext += kHeartSeconds;
    }
    // A clock that was set back must not hold the next heart for longer than any heart takes.
    const auto seconds = static_cast<int>(std::clamp<std::int64_t>(secondsToNext, 0, kHeartSeconds));
    player.heartTimer = player.hearts < kFullHearts ? seconds : 0;
}

/// When the account's next heart comes, as it is kept.
std::int64_t nextHeartAt(const Player& player, std::int64_t moment) {
    return moment + (player.heartTimer > 0 ? player.heartTimer : kHeartSeconds);
}

}  // namespace

Store::Store(const std::filesystem::path& folder, std::function<std::int64_t()> timeSource)
    : database(statePath(folder)), clock(std::move(timeSource)) {
    database.transaction([this] {
        database.script(kSchema);
        for (Secret which : {Secret::SessionKey, Secret::SessionIv, Secret::ReceiptKey, Secret::KakaoAccessToken}) {
            database.change("INSERT OR IGNORE INTO secrets VALUES (?, ?)", {static_cast<int>(which), randomKey()});
        }
        const auto newest = database.row("SELECT user_id FROM accounts WHERE user_id NOT NULL ORDER BY number DESC");
        if (newest) lastUserId = newest->text(0);
    });
}

void Store::transaction(const std::function<void()>& work) {
    moment = clock ? clock() : std::time(nullptr);
    database.transaction(work);
}

int Store::today() const { return static_cast<int>((moment + kKoreanTimeOffset) / kDaySeconds); }

std::string Store::secret(Secret which) {
    return database.row("SELECT value FROM secrets WHERE kind = ?", {static_cast<int>(which)}).value().text(0);
}

void Store::renewSecret(Secret which) {
    database.change("UPDATE secrets SET value = ? WHERE kind = ?", {randomKey(), static_cast<int>(which)});
}

Cipher Store::sessionCipher() { return {secret(Secret::SessionKey), secret(Secret::SessionIv)}; }

std::optional<Account> Store::account(int number) {
    const auto row = database.row(
        "SELECT user_id, session_token, last_day, hearts, next_heart_at, crystals, world, stage, tutorial, review,"
        " invitations, messages_blocked FROM accounts WHERE number = ? AND user_id NOT NULL",
        {number});
    if (!row) return {};
    Account account{{.hearts = row->number(3),
                     .crystals = row->number(5),
                     .world = row->number(6),
                     .stage = row->number(7),
                     .tutorial = row->number(8),
                     .review = row->number(9),
                     .invitations = row->number(10),
                     .messagesBlocked = row->number(11)},
                    number,
                    row->text(0),
                    row->number(1),
                    row->number(2)};
    const int keptHearts = account.hearts;
    const std::int64_t keptNextHeartAt = row->wide(4);
    refillHearts(account, keptNextHeartAt - moment);
    // What time has brought is kept at once, so that a clock set back later neither takes back a heart that came nor
    // holds the next one for longer than any heart takes, also when no request changes the account.
    if (account.hearts != keptHearts ||
        (account.hearts < kFullHearts && nextHeartAt(account, moment) != keptNextHeartAt)) {
        database.change("UPDATE accounts SET hearts = ?, next_heart_at = ? WHERE number = ?",
                        {account.hearts, nextHeartAt(account, moment), number});
    }
    for (const auto& item : database.rows("SELECT item, count FROM items WHERE account = ?", {number})) {
        account.items.at(item.number(0)) = item.number(1);
    }
    return account;
}

void Store::save(const Account& account) {
    database.change(
        "UPDATE accounts SET session_token = ?, last_day = ?, hearts = ?, next_heart_at = ?, crystals = ?, world = ?,"
        " stage = ?, tutorial = ?, review = ?, invitations = ?, messages_blocked = ? WHERE number = ?",
        {account.sessionToken, account.lastDay, account.hearts, nextHeartAt(account, moment), account.crystals,
         account.world, account.stage, account.tutorial, account.review, account.invitations, account.messagesBlocked,
         account.number});
    for (int item = 0; item < std::ssize(account.items); ++item) {
        database.change("REPLACE INTO items VALUES (?, ?, ?)", {account.number, item, account.items[item]});
    }
}

Account Store::accountOf(const std::string& userId) {
    database.change("UPDATE OR IGNORE accounts SET user_id = ? WHERE user_id = ''", {userId});
    const int number = database.number("SELECT number FROM accounts WHERE user_id = ?", {userId});
    return account(number != 0 ? number : createAccount(userId)).value();
}

int Store::createAccount(const std::string& userId) {
    const int number = std::max(kFirstAccountNumber, database.number("SELECT MAX(number) + 1 FROM accounts"));
    database.change("INSERT INTO accounts (number, user_id) VALUES (?, ?)", {number, userId});
    save({Player{}, number, userId, randomToken(), today()});
    for (const SampleFriend& sender : sampleFriends()) {
        if (!sender.sentHeart) continue;
        database.change("INSERT INTO mail (account, sender) VALUES (?, ?)", {number, sender.account});
    }
    return number;
}

int Store::beginPlay(int account, int stage) {
    const int token = randomToken();
    database.change("REPLACE INTO plays (account, token, stage) VALUES (?, ?, ?)", {account, token, stage});
    return token;
}

void Store::recordClear(int account, int stage, int stars, int score) {
    database.change(
        "INSERT INTO clears VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE"
        " SET stars = MAX(stars, excluded.stars), score = MAX(score, excluded.score)",
        {account, stage, stars, score});
}

int Store::totalStars(int account) {
    return database.number("SELECT SUM(stars) FROM clears WHERE account = ?", {account});
}

}  // namespace server
