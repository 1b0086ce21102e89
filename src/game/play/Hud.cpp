/*
 * Builds the backdrop and the top bar of a stage as children of the play layer, then updates them
 * through pointers kept from construction. The nodes belong to the layer, so a `Hud` is usable
 * only as long as the layer and these children live. The update methods show the values they are
 * given and store none of them. The help text is different: its lesson is read from the app, and
 * it is found again by its tag.
 */
#include "game/play/Hud.h"

#include "engine/ui/ProgressBar.h"
#include "game/app/GameApp.h"
#include "game/board/Effects.h"
#include "game/play/MapScreenshot.h"
#include "game/play/PlayTags.h"
#include "game/stage/Effects.h"
#include "game/stage/RankingRow.h"

namespace veloria {
namespace {

constexpr Vec2 kTopLeft{0, 1};

struct StarBar {
    std::string_view pictures;
    float x;  ///< from the middle of the screen
    float starGap;
};
// One entry for each star, as `addStars` indexes this by star number. On a screen 320 wide the
// bars begin at 82, 163 and 200.
constexpr StarBar kStarBars[] = {{"star_line2", -78, 7.7}, {"star_line1", 3, 6.5}, {"star_line1", 40, 6.3}};

// Depth is counted down from the upper edge, so the bar keeps to the top on any screen height: 48
// deep on a height of 480 is y = 432.
Vec2 belowTop(float x, float depth) { return {x, screenHeight() - depth}; }
// Shared by the set-up and `showScore`, so that the label returns to exactly where it was first
// put.
Vec2 scorePlace() { return belowTop(screenWidth() - 30.7, 28); }
// A jump with no displacement: the node rises by 4 and ends where it began.
ActionPtr hop() { return jumpBy(0.2, {}, 4); }

std::string_view helpText(int lesson) {
    if (lesson == kTutorialFirstStage) {
        return "블록을 이동시켜서 블록을 제거해 주세요.\n\n블록이 깨지면 블록 뒤에 있는 검은 어둠의 기운도\n"
               "함께 사라져요. 어둠의 기운을 모두 제거해 주세요.";
    }
    if (lesson == kTutorialItems) {
        return "화면 하단에 보이는 별망치들을 사용해서\n어둠의 기운을 모두 제거해 주세요.\n\n"
               "이 스테이지는 아이템을 무제한 사용할 수 있어요.";
    }
    // Any other lesson has no text here, and `showTutorialHelp` then adds nothing.
    return {};
}

}  // namespace

Hud::Hud(Node& layer) : layer(layer) {
    addBackdrop();
    layer.add(sprite("stage_top.png"),
              {.at = belowTop(0, 0), .z = PlayZ::kHud, .tag = PlayTag::kTopBar, .anchor = kTopLeft});
    addMission();
    addStars();
    addCounters();
}

/// The world map as the player left it, under a shade.
void Hud::addBackdrop() {
    layer.add(lastScreenshot(), {.z = PlayZ::kBackdrop});
    layer.add(screenFilling(sprite(kShadePicture)), {.z = PlayZ::kBackdrop, .opacity = 200});
}

void Hud::addMission() {
    const Sprite* icon = layer.add(sprite("104.png"), {.at = belowTop(screenWidth() / 2 - 12, 9.4),
                                                       .z = PlayZ::kHud,
                                                       .tag = BoardTag::kMissionIcon,
                                                       .anchor = {0.5, 1},
                                                       .scale = 0.7});
    // The icon is anchored at its top middle. Half its width and 10 more clear its right side, and
    // half its height down, less 7, sets the label slightly above its centre.
    missionLabel = layer.add(label("x 0", 14, {.color = {194, 87, 45}}),
                             {.at = icon->position() + Vec2{icon->width() / 2 + 10, 7 - icon->height() / 2},
                              .z = PlayZ::kHud,
                              .tag = BoardTag::kMissionLabel});
}

void Hud::addStars() {
    for (int i = 0; i < kStarsPerStage; ++i) {
        const StarBar& bar = kStarBars[i];
        // The empty and the full picture share this placement, so the filling lies exactly over
        // its background.
        const Placement place{
            .at = belowTop(screenWidth() / 2 + bar.x, 48), .z = PlayZ::kHud, .anchor = kTopLeft, .scaleY = 1.5};
        const Sprite* empty = layer.add(sprite(fmt::format("{}_none.png", bar.pictures)), place);
        starBars[i] = layer.add(ProgressBar::create(fmt::format("{}_full.png", bar.pictures)), place);
        starBars[i]->setTag(PlayTag::kFirstStarBar + i);
        // The bars are anchored at their top left, so position plus width is the right end. A bar
        // at 82 that is 60 wide, with a gap of 7.7, puts its star at 149.7.
        stars[i] = layer.add(sprite("star_o.png"), {.at = empty->position() + Vec2{empty->width() + bar.starGap, 0},
                                                    .z = PlayZ::kHud,
                                                    .tag = PlayTag::kFirstStar + i});
    }
}

void Hud::addCounters() {
    layer.add(label("score", 12, {.color = {120, 120, 120}}),
              {.at = belowTop(screenWidth() - 30.6, 45), .z = PlayZ::kHud});
    scoreLabel = layer.add(label("0", 17, {.color = {78, 78, 78}, .letterSpacing = -1}),
                           {.at = scorePlace(), .z = PlayZ::kHud, .tag = PlayTag::kScoreLabel});
    movesLabel = layer.add(label("0", 26, {.color = {220, 77, 16}, .letterSpacing = -1}),
                           {.at = belowTop(32.7, 27), .z = PlayZ::kMoves, .tag = BoardTag::kMovesLabel});
    layer.add(label("남은횟수", 10, {.color = {115, 115, 115}}),
              {.at = belowTop(33.6, 45), .z = PlayZ::kMoves, .tag = PlayTag::kMovesCaption});
}

void Hud::showMoves(int moves) { movesLabel->setText(std::to_string(moves)); }

ParticleSystem* Hud::sparkleMoves(std::string_view plist) {
    return addParticles(layer, plist, movesLabel->position(), BoardZ::kSparkle);
}

void Hud::showMissionCount(int count) {
    addParticles(layer, "change_block_stype_5.plist", missionLabel->position(), BoardZ::kSparkle);
    missionLabel->setText(count == 0 ? "완료" : fmt::format("x {}", count));
    if (count == 0) {
        // The word for done is set lower and smaller to leave room for the check mark above it.
        // These changes are relative and add a node, so a count of 0 is meant to be shown once per
        // stage.
        missionLabel->place({.at = missionLabel->position() - Vec2{0, 6}, .scale = 0.8});
        layer.add(sprite("check_yellow.png"), {.at = belowTop(missionLabel->x(), 15.4), .z = PlayZ::kHud})->run(hop());
    }
    if (missionLabel->actionCount() == 0) missionLabel->run(hop());  // hops at once would add up to a leap
}

void Hud::showScore(int rawScore) {
    // Scores can follow each other faster than the 0.15 s jump. Stopping a jump halfway leaves the
    // label in the air, so it is put back first; otherwise it would climb a little with each
    // interruption.
    scoreLabel->stopAllActions();
    scoreLabel->setPosition(scorePlace());
    scoreLabel->setText(shownScore(rawScore));
    scoreLabel->run(jumpBy(0.15, {}, 3));
}

void Hud::fillStarBar(int star, float percent) {
    // An earlier fill is stopped so that two of them don't pull the bar to different values. At
    // 0.01 s the change is practically immediate.
    starBars[star]->stopAllActions();
    starBars[star]->run(progressTo(0.01, percent));
}

void Hud::lightStar(int star) {
    stars[star]->setPicture("star_y.png");
    addParticles(layer, "getstar_ptc.plist", stars[star]->position(), PlayZ::kHud);
    // The score may leap past a star's mark, so the bar is filled here and doesn't stay at its
    // last partial value.
    fillStarBar(star, 100);
}

void Hud::showTutorialHelp() {
    const std::string_view text = helpText(app().tutorialIndex);
    if (text.empty()) return;
    const Vec2 place{screenWidth() / 2, screenHeight() * 0.75 + 10};
    // The label starts out invisible, and showing it is left to `blinkHint`.
    blinkHint(
        layer.add(label(text, 12), {.at = place, .z = PlayZ::kHelpText, .tag = PlayTag::kHelpText, .opacity = 0}));
}

// Goes by tag because no pointer is kept. `ClearGame` calls this on stages without a lesson too.
void Hud::removeTutorialHelp() { layer.removeChild(PlayTag::kHelpText); }

}  // namespace veloria
