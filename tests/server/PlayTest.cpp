/*
 * Sends the game's requests for stages, hearts, items, worlds and cards, and compares the replies
 * with the player that the server keeps. The helpers come from ServerTest: start() spends a heart
 * and yields a playToken, finish() hands in a result for that token, and play() gets the reply to
 * a result in one call. The tests move `now` by hand, in seconds, so hearts come back without
 * waiting. Where a test restarts the server, it logs in again before it goes on.
 */
#include <fmt/core.h>

#include "server/Client.h"
#include "server/stages/Stages.h"

namespace server {
namespace {

using Plays = ServerTest;

// Values are read as text, so that several can be joined and compared at once: "115" below is a
// new clear, a best score and 5 hearts.
std::string told(const Parsed& reply, const char* name) { return reply.text(std::string("/savePlayData/0/") + name); }

TEST_F(Plays, LevelDataCarriesTheStage) {
    const auto ask = [&](int stage) {
        return call("_selecte_level_data", "selecteLevelData", fmt::format(R"("index":{})", stage));
    };
    EXPECT_EQ(fromBase64(ask(1114).text("/data/gameData/mapInfo")), stageJson(1114));
    // None of these is a stage on offer; 1005, for one, comes right after the card stage 1004.
    for (const int stage : {0, 271, 1005, 1120}) EXPECT_EQ(ask(stage).code(), 1) << stage;
}

TEST_F(Plays, HeartsAreSpentByStartsAndComeBackWithTheClock) {
    for (int left = 4; left >= 0; --left) EXPECT_EQ(start(1).number("/heartData/0/heartCount"), left);
    EXPECT_EQ(start(1).code(), 10);

    // 3700 seconds give two hearts and leave 100 towards the third, hence 1800 - 100 = 1700. The
    // three reports must add nothing to that.
    now += 2 * 1800 + 100;
    for (int report = 0; report < 3; ++report) call("_setHeartSystem", "setHeartSystem");
    EXPECT_EQ(server->player().hearts, 2);
    EXPECT_EQ(userData().text("/userData/0/_heartSlotBuffer"), "1700");

    now += 1699;  // the game's timer is a second ahead
    // This report comes at 5399 of the 5400 seconds that three hearts take. It must neither grant
    // the third heart nor delay it.
    call("_setHeartSystem", "setHeartSystem");
    now += 2;
    EXPECT_EQ(server->player().hearts, 3);

    now += 100'000;
    EXPECT_EQ(server->player().hearts, 5);
    EXPECT_EQ(server->player().heartTimer, 0);
}

TEST_F(Plays, AClockSetBackNeitherTakesBackAHeartNorHoldsTheNext) {
    const auto hearts = [&] {
        const Parsed data = userData();
        return data.text("/userData/0/_heartSlot0") + "/" + data.text("/userData/0/_heartSlotBuffer");
    };
    for (int started = 0; started < 5; ++started) start(1);
    now += 1800 + 100;
    EXPECT_EQ(hearts(), "1/1700");

    now -= 24 * 3600;  // only requests that change nothing else come in between
    // The wait is cut to a full 1800; otherwise the day that the clock lost would be added to it.
    EXPECT_EQ(hearts(), "1/1800") << "the heart that came stays";
    now += 1800;
    EXPECT_EQ(hearts(), "2/1800") << "the next one comes in a heart's time";
    call("_ranking", "Ranking");
    now += 1800;
    EXPECT_EQ(hearts(), "3/1800");
}

TEST_F(Plays, AClearGivesTheHeartBackAndKeepsTheBest) {
    const Parsed first = play(1, 2, 500);
    EXPECT_EQ(told(first, "newClearFlg") + told(first, "bestScoreFlg") + told(first, "heart"), "115");
    EXPECT_EQ(server->player().tutorial, 2);

    const Parsed worse = play(1, 1, 300);
    // "star" is the 1 of this result, while total_star keeps the earlier 2.
    EXPECT_EQ(told(worse, "newClearFlg") + told(worse, "bestScoreFlg") + told(worse, "star"), "001");
    EXPECT_EQ(told(worse, "total_star"), "2");
    EXPECT_EQ(userData().text("/userDataClearStage/0/_score"), "500");
}

TEST_F(Plays, OnlyAPossibleResultOfTheStartedStageCounts) {
    const std::string token = start(3).text("/userData/0/playToken");
    // A wrong token or stage gets 4, an impossible star count or score gets 1. No refusal uses up
    // the token, which still counts after the restart.
    EXPECT_EQ(finish("77", 3, 1, 100).code(), 4);
    EXPECT_EQ(finish(token, 4, 1, 100).code(), 4);
    EXPECT_EQ(finish(token, 3, 4, 100).code(), 1);
    EXPECT_EQ(finish(token, 3, 1, -1).code(), 1);
    EXPECT_EQ(server->stars(3), 0);

    restart();
    session = logIn(guest, guest);
    EXPECT_EQ(told(finish(token, 3, 1, 100), "clearStage"), "3");
}

TEST_F(Plays, ACardPaysOnceHoweverOftenItsLastResultComes) {
    for (const int stage : {1000, 1001, 1002, 1003}) EXPECT_EQ(told(play(stage), "sp_stage_clear_flg"), "0");
    const std::string token = start(1004).text("/userData/0/playToken");
    for (int sent = 0; sent < 2; ++sent) {
        const Parsed reply = finish(token, 1004, 1, 100);
        // 5 crystals, 3 hearts and 8 hearts in all: the repeated result gets the same answer but
        // no second payment.
        EXPECT_EQ(told(reply, "bonus_crystal") + told(reply, "bonus_heart") + told(reply, "heart"), "538");
    }
    session = logIn(guest, guest);
    EXPECT_EQ(told(finish(token, 1004, 1, 100), "bonus_crystal"), "0") << "the new session's total holds it";
    EXPECT_EQ(told(play(1004), "sp_stage_clear_flg"), "0");
    // 30 + 5 crystals and 5 + 3 hearts; a bonus may exceed the five hearts at which the clock
    // stops.
    EXPECT_EQ(server->player(), (Player{.hearts = 8, .crystals = 35}));
}

TEST_F(Plays, HammersRunOutExceptInTheirTutorial) {
    const auto use = [&](int hammer) {
        return call("_usedItem", "usedItem", fmt::format(R"("itemIndex":{}, "tutorial":2)", hammer));
    };
    for (int left = 2; left >= 0; --left) EXPECT_EQ(use(1).number("/itemData/0/item1"), left);
    for (const int hammer : {1, -1, 5}) EXPECT_EQ(use(hammer).code(), 1);
    // The stored tutorial step decides, not the one sent: the requests above named 2 as well and
    // were refused once the stock was gone.
    server->editPlayer([](Player& player) { player.tutorial = 2; });
    EXPECT_EQ(use(1).number("/item/0/item_index"), 1);
    EXPECT_EQ(server->player().items[1], 0);
}

TEST_F(Plays, ContinuingCostsFiveCrystals) {
    server->editPlayer([](Player& player) { player.crystals = 9; });
    // 9 - 5 leaves 4, too little to continue again.
    EXPECT_EQ(call("_retryGame", "reTryGame").number("/userData/0/cash"), 4);
    EXPECT_EQ(call("_retryGame", "reTryGame").code(), 1);
}

TEST_F(Plays, TheWorldAskedForIsTheOneKept) {
    const auto open = [&](int world) { return call("_open_world", "open_world", fmt::format(R"("index":{})", world)); };
    open(3);
    EXPECT_EQ(open(2).text("/open_world/0/input_open_world_index"), "2");
    EXPECT_EQ(open(8).code(), 1);
    EXPECT_EQ(server->player(), (Player{.world = 2, .tutorial = 1}));
}

TEST_F(Plays, CardsAreFoundInOrderAndOnceEach) {
    // Pairs of the index asked for and the number found afterwards: repeating 0 or jumping to 5
    // leaves 1, and the next in order makes it 2.
    for (const auto& [index, found] : {std::pair{0, 1}, {0, 1}, {5, 1}, {1, 2}}) {
        const Parsed reply = call("_openSpStageData", "openStarData", fmt::format(R"("openStarIndex":{})", index));
        EXPECT_EQ(reply.number("/openSpStageIndex"), found);
    }
    EXPECT_EQ(call("_get_bonus", "getBonus").number("/getBonus/0/item5"), 2);
}

}  // namespace
}  // namespace server
