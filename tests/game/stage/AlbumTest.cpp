/*
 * Tests the album of special-stage cards: which cards open, how a star on a card asks for its
 * stage, and how the album closes or hands over. The fixture prepares the player on the server
 * before the game starts and leaves an album open. Tests then tap cards and stars and compare the
 * posted notifications, in which the number after the name tells how the album was left or which
 * stage was chosen.
 */
#include "engine/scene/Input.h"
#include "game/stage/CardView.h"
#include "game/stage/SpStageLayer.h"
#include "support/game/PopupFixture.h"

namespace veloria {
namespace {

using namespace notification;

/// Two cards are found; the first is complete.
class Album : public PopupFixture {
protected:
    void SetUp() override {
        server.editPlayer([](server::Player& player) { player.items[server::Player::kCardsFoundItem] = 2; });
        // Clears the five stages of the first card with 1, 2, 3, 1 and 2 stars. Stage 1011 is then
        // the only one cleared on the second card, hence 5/5 and 1/6.
        for (int slot = 0; slot < 5; ++slot) server.clearStage(1000 + slot, 1 + slot % 3);
        server.clearStage(1011);
        start();
        record({kSpStageLayerCall, kSpStageLayerOpenReadyLayerCall, kReOpenHeartLayerCall});
        open<SpStageLayer>()->SpStageLayerLayer();
        runFor(1);
    }

    void tapCard(int column) {
        // Cards stand 85 apart: columns 0, 1 and 2 are at 75, 160 and 245.
        tap({75 + 85 * column, 320});
        runFor(1.2);
    }
};

TEST_F(Album, OpensOnlyFoundCardsAndClosesTheCardBeforeItself) {
    EXPECT_TRUE(findLabel("5/5") && findLabel("1/6"));
    screenshot("album");
    tap({245, 320});
    runFor(0.3);
    EXPECT_TRUE(findLabel("아직 발견하지 못한 카드에요"));

    tapCard(0);
    EXPECT_TRUE(findLabel("물병자리(Aquarius)") && findLabel("보상 지급완료"));
    screenshot("album_card");
    tap({26, 493});  // the album's own close button
    pressBack();
    runFor(1);
    EXPECT_THAT(posted, IsEmpty());
    pressBack();
    pressBack();
    runFor(1);
    EXPECT_THAT(posted, ElementsAre("SpStageLayerCall 1"));
}

TEST_F(Album, AsksForOneStageAndTakesNoOtherOnceItStarts) {
    tapCard(1);
    tapPicture("sign_btn_1.png");
    tapPicture("sign_btn_2.png");
    runFor(1);
    // Stands in for the ready pop-up starting the stage. From here the album is leaving, and a
    // third star must not ask for another stage.
    post(kReadySpStageStarBGLayer);
    tapPicture("sign_btn_3.png");
    runFor(1);
    EXPECT_THAT(posted, ElementsAre("SpStageLayerOpenReadyLayerCall 1009", "SpStageLayerCall 3"));

    record({kWorldMapUISoundCall});
    open<SpStageLayer>()->SpStageLayerLayer();
    runFor(0.05);
    EXPECT_EQ(findSprite("reward_bg.png")->opacity(), 255) << "back from the stage, the card is there at once";
    runFor(0.4);
    EXPECT_TRUE(findLabel("물고기자리(Pisces)"));
    EXPECT_THAT(posted, IsEmpty());
}

TEST_F(Album, BetweenSpecialStagesACardOpensAtOnceAndSilently) {
    tapCard(1);
    tapPicture("sign_btn_1.png");
    runFor(1);
    post(kSpStageReadyLayer);  // the stage's ready pop-up was closed
    pressBack();
    runFor(1);
    record({kWorldMapUISoundCall});
    // Emptied by hand, since the request for the stage is still listed and recording another
    // notification does not remove it.
    posted.clear();
    tapCard(0);
    EXPECT_TRUE(findLabel("물병자리(Aquarius)"));
    EXPECT_EQ(findSprite("reward_bg.png")->opacity(), 255);
    EXPECT_THAT(posted, IsEmpty());
}

TEST_F(Album, PutsEachStageOnItsStarOfTheCard) {
    // The count is changed after the start, so a new album has to be built to show the third card.
    app().itemCounts[kCardsFoundSlot] = 3;
    open<SpStageLayer>()->SpStageLayerLayer();
    runFor(1);
    tapCard(2);
    const CardView* card = find<CardView>();
    ASSERT_TRUE(card);
    const float top = card->height();
    // Heights are measured down from the card's top edge. The star's picture sits inside its
    // button, so it is the parent's position that counts.
    const Vec2 places[] = {{75.95, top - 265.65}, {140.75, top - 152.25}, {199.7, top - 117.6}};
    for (int slot = 0; slot < 3; ++slot) {
        const Sprite* star = findSprite(fmt::format("sign_btn_{}.png", slot + 1));
        ASSERT_TRUE(star) << slot;
        EXPECT_NEAR(star->parent()->x(), places[slot].x, 0.01) << slot;
        EXPECT_NEAR(star->parent()->y(), places[slot].y, 0.01) << slot;
    }
    EXPECT_FALSE(findSprite("sign_btn_4.png"));
}

TEST_F(Album, IgnoresAStarOnAClosingCard) {
    tapCard(1);
    const Sprite* star = findSprite("sign_btn_4.png");
    // The finger goes down on an open card and comes up after back has begun to close it. The
    // release must not choose the stage or switch to special-stage mode.
    input().touchDown(0, star->toWorld(star->contentCenter()));
    pressBack();
    input().touchUp(0, star->toWorld(star->contentCenter()));
    runFor(1);
    EXPECT_EQ(find<CardView>(), nullptr);
    EXPECT_FALSE(app().specialStageMode);

    app().heartCount = 4;
    // 1799 seconds read as 29:59, the text tapped below. That it leads to the heart shop shows
    // that the album still takes input.
    app().heartTimer = 1799;
    runFor(1);
    tapText("29:59");
    runFor(1);
    EXPECT_THAT(posted, ElementsAre("reOpenHeartLayerCall 5", "SpStageLayerCall 2"));
}

}  // namespace
}  // namespace veloria
