/*
 * Checks that the store's transactions survive a killed process whole or not at all, and that its
 * database syncs each commit. Both tests open a Store of their own on the fixture's folder.
 */
#include "server/Store.h"

#include <csignal>

#include "server/Client.h"

namespace server {
namespace {

using StoreDeathTest = ServerTest;

TEST_F(StoreDeathTest, AKillKeepsFinishedRequestsAndNothingOfTheOneUnderWay) {
    server.reset();  // no threads may run across the fork
    const auto earnAndDie = [this] {
        Store store(folder, {});
        // The account is read anew each time, so a kept second call would leave 32 crystals
        // instead of 30 + 1 = 31.
        const auto earn = [&](int stage) {
            Account account = store.accountOf(guest);
            account.crystals += 1;
            store.save(account);
            store.recordClear(account.number, stage, 3, 100);
        };
        store.transaction([&] { earn(1); });
        store.transaction([&] {
            earn(2);
            std::raise(SIGKILL);
        });
    };
    EXPECT_EXIT(earnAndDie(), testing::KilledBySignal(SIGKILL), "");

    restart();
    EXPECT_EQ(server->player().crystals, 31);
    EXPECT_EQ(server->stars(1), 3);
    EXPECT_EQ(server->stars(2), 0);
}

TEST_F(ServerTest, EachCommitIsOnDiskBeforeTheAnswer) {
    Store store(folder, {});
    EXPECT_EQ(store.database.row("PRAGMA journal_mode")->text(0), "wal");
    // SQLite keeps this setting per connection, so it has to be asked through the store's own.
    EXPECT_EQ(store.database.number("PRAGMA synchronous"), 2) << "FULL";
}

}  // namespace
}  // namespace server
