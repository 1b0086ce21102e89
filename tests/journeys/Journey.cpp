/*
 * Finds its way between the title, the map and the play scene by tapping what the screen shows and
 * pressing the back key. The play helpers act on the board, then run the game until a flag or a
 * pop-up tells that it has followed. The way back to the map is a loop of looks: while the map is
 * busy, one step back is made and half a second passes. Each step is chosen anew from the screen,
 * with no memory of the one before. A map that looks idle must then prove it by answering.
 */
#include "journeys/Journey.h"

#include <fmt/ranges.h>

#include "engine/scene/Input.h"
#include "game/play/PauseLayer.h"
#include "game/play/PlayTags.h"
#include "game/social/NoticeLayer.h"
#include "game/stage/FramedPopup.h"
#include "support/board/SwapBot.h"

namespace veloria {
namespace {

using support::Harness;

/// Game seconds. The longest way back is a bonus time, its result, a cut scene and the monster's speech.
constexpr float kPatience = 180;
constexpr float kCalmPace = 0.5;
constexpr auto kExitQuestion = "게임을 종료할까요?";

testing::AssertionResult lost(std::string_view why) {
    return testing::AssertionFailure() << fmt::format("{}; the screen says: {}", why,
                                                      fmt::join(Harness::shownTexts(), " | "));
}

}  // namespace

void Journey::press(std::string_view button, float wait) {
    button.ends_with(".png") ? tapPicture(button) : tapText(button);
    runFor(wait);
}

void Journey::leaveAndComeBack(int frames) {
    // Touches end before the game leaves, so that none is still down when it returns.
    input().cancelTouches();
    game->applicationDidEnterBackground();
    step(frames);
    game->applicationWillEnterForeground();
}

bool Journey::boardIsIdle() {
    const PlayLayer* board = play();
    // The null test comes first: play() is null in another scene, and the later conditions read
    // the board.
    return board && !director().isChangingScene() && board->gameStartFlg && !board->gameOverFlg && !board->gameEndFlg &&
           !board->leaving && !board->itemModeFlg && !find<Popup>() && support::isStill(*board);
}

void Journey::awaitBoard() {
    ASSERT_TRUE(runUntil([] { return play(); }));
    // The start message gets three seconds to come up; looked for at once, it could be missed.
    runFor(3);
    if (play()->npcMsgFlg) press("close_btn_type2.png");
    ASSERT_TRUE(runUntil(boardIsIdle));
}

void Journey::tapHammer(int item) {
    tap(play()->child(PlayTag::kFirstItemMenu + item)->child(PlayTag::kFirstItemButton + item));
    runFor(1);
}

void Journey::runOutOfMoves() {
    // With one move left a single swap spends them all, however many the stage allows.
    play()->movesLeft = 1;
    ASSERT_TRUE(support::SwapBot(*this, *play(), 1).swapOnce());
    ASSERT_TRUE(runUntil([] { return play()->failPopupFlg; }));
    runFor(1);
}

void Journey::giveUp() {
    pressBack();
    runFor(1);
    press("그만하기", 1);
    tapText("네");
    ASSERT_TRUE(runUntil([] { return isOpen(popup::kResult); }));
    runFor(4);
}

testing::AssertionResult Journey::findWayBackToMap() {
    const float deadline = now() + kPatience;
    // Twice in a row, since between two pop-ups the map may look idle for a moment.
    for (int idleLooks = 0; idleLooks < 2; runFor(kCalmPace)) {
        if (!fatalPopupTitle().empty()) return lost("the game has given up");
        if (now() > deadline) return lost("there is no way back to the map");
        // One busy look sets the count back: idle, busy, idle, idle ends the loop after the fourth
        // look, not the third.
        idleLooks = mapIsIdle() ? idleLooks + 1 : 0;
        if (idleLooks == 0 && !director().isChangingScene()) takeStepBack();
    }
    // The loop runs half a second more after the second idle look, so the map may be busy again by
    // now. The search then starts over, with a fresh deadline.
    return mapIsIdle() ? mapAnswers() : findWayBackToMap();
}

void Journey::takeStepBack() {
    if (findLabel(kExitQuestion)) return tapText("취소");
    if (const Sprite* start = findSprite("title_start_btn.png")) return tap(start);
    if (find<NoticeLayer>()) return tap(FramedPopup::topCloseButtonPlace());  // it has no use for the back key
    if (world() && !world()->takesInput()) return pressBack();
    // A map that takes input while its avatar still walks ends here: nothing is pressed, and the
    // caller's pause does the waiting.
    if (!play()) return;
    if (find<FramedPopup>()) return pressBack();
    if (play()->itemModeFlg) {
        if (const Sprite* close = findSprite("close_s.png")) tap(close);
        return;
    }
    if (const Sprite* next = findSprite("close_btn_type2.png")) return tap(next);
    if (const Sprite* close = findSprite("close_m_b_btn.png")) return tap(close);
    // Giving up takes several calls: back raises the pause, a later one taps its label, and once
    // that label is gone another taps ok_btn.png.
    if (!find<PauseLayer>()) return pressBack();
    if (const Label* label = findLabel("그만하기")) return tap(label);
    if (const Sprite* yes = findSprite("ok_btn.png")) tap(yes);
}

bool Journey::mapIsIdle() {
    return world() && !director().isChangingScene() && world()->takesInput() && !findLabel(kExitQuestion) &&
           map()->child(map_tag::kAvatar)->actionCount() == 0;
}

testing::AssertionResult Journey::mapAnswers() {
    if (const Popup* left = find<Popup>()) return lost(fmt::format("pop-up {} is left on a free map", left->tag()));
    if (findSprite("png/loading_indicator.png")) return lost("a spinner is left on a free map");
    if (game->specialStageMode) return lost("the map would take its next stage for a special one");

    // Back raises the exit question and the tap below takes it away, so the next check finds the
    // map free again.
    pressBack();
    if (!findLabel(kExitQuestion)) return lost("the map does not answer the back key");
    tapText("취소");

    // The tutorial hides the bars.
    if (game->tutorialIndex < kTutorialFarewell) return testing::AssertionSuccess();
    press("gui_heart.png", 1);
    if (!isOpen(popup::kHeartShop)) return lost("the top bar does not answer");
    pressBack();
    if (!runUntil(mapIsIdle, 2)) return lost("the heart shop does not give the map back");
    return testing::AssertionSuccess();
}

}  // namespace veloria
