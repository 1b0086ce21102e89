#include "game/play/PlayFixture.h"

namespace veloria {

void PlayTest::SetUp() {
    server.clearStagesUpTo(kStage - 1);
    logIn();
    app().scenes.world = [] {
        Scene* scene = Scene::create();
        scene->setTag(kWorldStandInTag);
        return scene;
    };
}

void PlayTest::open(const std::string& document, int stage) {
    app().stageDocument = document;
    app().playStage = stage;
    app().playToken = server.beginPlay(stage);
    director().replaceScene(app().scenes.play());
    step();
    play = find<PlayLayer>();
}

void PlayTest::start(BoardPlan plan) {
    plan.more += plan.more.empty() ? "" : ",";
    plan.more += R"("itemSetting":[{"ingame_lock_item0":1,"ingame_lock_item1":1,"ingame_lock_item2":1,)"
                 R"("ingame_lock_item3":1}])";
    open(plan.document());
    if (plan.grid.find('^') == std::string::npos) {
        for (tileSprite* tile : play->tiles) tile->setIsCreateBlockPointFlg(false);
    }
    runFor(1.1);
}

void PlayTest::playTurn(Cell from, Cell to) {
    const int turn = play->turnCount;
    swap(from, to);
    ASSERT_TRUE(runUntil([&] { return play->turnCount > turn; })) << grid();
    awaitRest();
}

void PlayTest::awaitRest() {
    ASSERT_TRUE(runUntil([this] { return !play->itemModeFlg && support::isStill(*play); })) << grid();
    EXPECT_EQ(support::findFault(*play), "") << grid();
}

void PlayTest::awaitFailPopup() {
    ASSERT_TRUE(runUntil([this] { return play->failPopupFlg; })) << grid();
    runFor(0.6);
}

PlayResultRecord PlayTest::awaitResult() {
    EXPECT_TRUE(runUntil([] { return director().runningScene()->tag() == kWorldStandInTag; }, 60)) << grid();
    const std::optional<PlayResultRecord> record = readPlayResult();
    EXPECT_TRUE(record);
    return record.value_or(PlayResultRecord{});
}

void PlayTest::tapItem(int item) {
    tap(play->child(PlayTag::kFirstItemMenu + item)->child(PlayTag::kFirstItemButton + item));
    runFor(0.6);
}

}  // namespace veloria
