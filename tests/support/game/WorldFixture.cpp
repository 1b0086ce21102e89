/*
 * Takes a test through the world map by real taps: entering, walking, starting a stage, letting
 * StageBot play it and closing what pops up. start is the long way into a stage and needs a map
 * that takes input. returnFromPlay is the short way back: it records a result without any play,
 * then shows a new map.
 */
#include "support/game/WorldFixture.h"

#include "game/app/PlayResultRecord.h"
#include "game/net/Endpoints.h"
#include "support/game/StageBot.h"

namespace veloria {

void WorldFixture::enter(Login login) {
    logIn(login);
    enterWorldMap();
}

void WorldFixture::enterWithCleared(int last, Login login) {
    server.clearStagesUpTo(last);
    server.editPlayer([](server::Player& player) { player.items[kCardsFoundSlot] = hiddenSpotTable.size(); });
    enter(login);
}

void WorldFixture::scrollTo(Vec2 position) {
    // Shifts the container by the gap between the screen's centre and where the spot shows now:
    // seen at x 500 with the centre at 320, it moves by -180.
    container()->setPosition(container()->position() + screenCenter() - map()->toWorld(position));
}

void WorldFixture::tapMap(Vec2 position) {
    scrollTo(position);
    // Converted anew, because the scroll has moved the spot on the screen.
    tap(map()->toWorld(position));
}

void WorldFixture::walkTo(PathPlace place) {
    ASSERT_TRUE(world()->takesInput());
    tapMap(layout()[place].position);
    // The walk also counts as over when the map stops taking input, even if the avatar still has
    // actions.
    const auto stopped = [] { return map()->child(map_tag::kAvatar)->actionCount() == 0 || !world()->takesInput(); };
    ASSERT_TRUE(runUntil(stopped, 90));
}

void WorldFixture::start(int stage) {
    walkToStage(stage);
    settle();
    if (isOpen(popup::kStartCutScene)) dismiss(popup::kStartCutScene);
    startFromReadyPopup();
}

void WorldFixture::startFromReadyPopup() {
    ASSERT_TRUE(isOpen(popup::kReady));
    runFor(4);
    tapText("시작하기");
    ASSERT_TRUE(runUntil([] { return !world() && !director().isChangingScene(); }));
}

void WorldFixture::playToResult() {
    ASSERT_TRUE(support::StageBot(*this, 1, {.continues = 5}).playToEnd());
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
}

void WorldFixture::dismiss(PopupTag popup) {
    ASSERT_TRUE(runUntil([=] { return isOpen(popup); })) << "pop-up " << popup.tag;
    // One press may not close it, so it presses again after up to half a second, 60 times at most.
    for (int presses = 0; presses < 60 && isOpen(popup); ++presses) {
        pressBack();
        (void)runUntil([=] { return !isOpen(popup); }, 0.5f);
    }
    ASSERT_FALSE(isOpen(popup)) << "pop-up " << popup.tag;
}

void WorldFixture::awaitArrival() {
    // Holding the old scene keeps its address in use, so the new one cannot be mistaken for it.
    const Ref<WorldScene> left = world();
    ASSERT_TRUE(runUntil([&] { return world() != left.get() && !director().isChangingScene(); }));
    EXPECT_FALSE(world()->takesInput());
    dismiss(popup::kStory);
}

void WorldFixture::leaveResult(int stage, int stars, int score, std::optional<int> clearType) {
    std::string mapData;
    sendRequest(nullptr, api::selectLevelData(stage),
                {.onReply = [&](const Reply& reply) { mapData = reply.received; }});
    // The reply is written into a local variable by reference, so it must be in before the record
    // is made and this method returns.
    settle();
    game->pendingResults.record({game->accountSeq, game->sessionToken, server.beginPlay(stage), score, stage, stars,
                                 clearType.value_or(stars > 0), mapData});
}

void WorldFixture::returnFromPlay(int stage, int stars, int score, std::optional<int> clearType) {
    leaveResult(stage, stars, score, clearType);
    showNewMap();
}

void WorldFixture::showNewMap() {
    // By way of an empty scene, since a map unloads its sheet when it goes.
    show(Layer::create());
    director().replaceScene(WorldScene::createScene());
    step();
}

}  // namespace veloria
