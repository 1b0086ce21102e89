#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "server/Crypto.h"
#include "server/Database.h"
#include "server/Player.h"

namespace server {

inline constexpr int kFullHearts = 5;
inline constexpr int kHeartSeconds = 1800;

/// An account as it stands at one moment: the hearts that time has brought are counted in.
struct Account : Player {
    int number = 0;
    std::string userId;
    int sessionToken = 0;
    int lastDay = 0;  ///< the last day that brought its crystal

    bool operator==(const Account&) const = default;
};

/// The values that are made at random at first start and then kept.
enum class Secret { SessionKey, SessionIv, ReceiptKey, KakaoAccessToken };

/// The server's state. Each topic runs its own statements on `database`; what several share is here.
class Store {
public:
    /// In memory if `folder` is empty.
    Store(const std::filesystem::path& folder, std::function<std::int64_t()> timeSource);

    /// Reads the clock once and runs `work` at that moment, all or nothing.
    void transaction(const std::function<void()>& work);
    std::int64_t now() const { return moment; }
    /// Days since 1970 in Korea.
    int today() const;

    std::string secret(Secret which);
    void renewSecret(Secret which);
    Cipher sessionCipher();

    std::optional<Account> account(int number);
    void save(const Account& account);
    /// The account of `userId`. A newcomer gets the account that nobody owns yet, or else a new one.
    Account accountOf(const std::string& userId);

    /// Begins a play of `stage` and returns its token. An account has one play at a time.
    int beginPlay(int account, int stage);
    /// Keeps the better of each of stars and score.
    void recordClear(int account, int stage, int stars, int score);
    int totalStars(int account);

    Database database;
    std::string lastUserId;  ///< who started a session last, or else owns the newest account; may be empty

private:
    int createAccount(const std::string& userId);

    std::function<std::int64_t()> clock;
    std::int64_t moment = 0;
};

}  // namespace server
