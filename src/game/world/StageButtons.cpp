/*
 * Draws a world's stage buttons with their rings and stars, and fades the stars in and out later.
 * Buttons count from 0 and stages from 1, so button 4 shows stage 5. A button's state, taken from
 * the saved stages and the tutorial step, decides its opacity, its tag and its ornaments. The tags
 * are the link to the rest of the map: the walking code finds a button that may be entered by its
 * open tag, and fadeStarMarks finds the stars by the numbers they were given when added.
 */
#include "game/world/StageButtons.h"

#include <fmt/core.h>

#include "game/app/GameApp.h"
#include "game/app/Ui.h"
#include "game/world/Decor.h"
#include "game/world/MapDepths.h"
#include "game/world/MapTags.h"
#include "game/world/Worlds.h"

namespace veloria {
namespace {

constexpr int kLockedOpacity = 165;
// A button number, not a stage: button 58 still gets picture 1, and button 59 gets picture 2.
constexpr int kLastUpperButtonOfPit = 58;

// Stars count from 1 to 3, so the tags of neighbouring buttons stay apart as long as
// kStarsPerButton is at least 3.
int starTag(int button, int star) { return button * map_tag::kStarsPerButton + star; }

/// The two tutorial steps each leave one stage open.
StageState shownState(int button) {
    // At the first step only button 0 (stage 1) keeps its saved state, at the second only button 1
    // (stage 2). The others show as locked even if they have been cleared. A button without a
    // saved stage makes at() throw.
    const int step = app().tutorialIndex;
    const bool barred = (step == kTutorialFirstStage && button != 0) || (step == kTutorialItems && button != 1);
    return barred ? StageState::Locked : app().stages.at(button + 1).state;
}

std::string buttonPicture(int world, int button) {
    if (world == kPitWorld) return fmt::format("map3_stage_btn_{}.png", button <= kLastUpperButtonOfPit ? 1 : 2);
    return fmt::format("map{}_stage_btn.png", world);
}

/// From the middle of the button's lower edge.
std::vector<Vec2> starOffsets(int stars) {
    if (stars == 3) return {{-6, 1}, {0, -1}, {6, 1}};
    if (stars == 2) return {{-3, -1}, {2, -1}};
    // Any other count, 0 included, gives one star, so a cleared stage never stands without a mark.
    return {{-1, -1}};
}

void addRings(Node* mapNode, const Node* disc) {
    // Two rings follow each other 1.1 seconds apart. They start at opacity 0, so the second does
    // not show while it waits.
    for (const float wait : {0.f, 1.1f}) {
        Node* ring = mapNode->add(sprite("stage_btn_line.png"),
                                  {.at = disc->position(), .z = map_z::kButton, .tag = disc->tag(), .opacity = 0});
        ring->run(after(wait, [ring] { RingCallBack(ring, 1.7f); }));
    }
}

void addStars(Node* mapNode, const Node* disc, int button) {
    const Vec2 edge = disc->position() - Vec2{0, disc->height() / 2};
    // The unchecked index is in range because shownState has already read the same stage through
    // at(). Stars are numbered from 1 without gaps, which fadeStarMarks relies on.
    for (int star = 1; const Vec2 offset : starOffsets(app().stages[button + 1].stars)) {
        mapNode->add(sprite("star_v.png"),
                     {.at = edge + offset, .z = map_z::kButton, .tag = starTag(button, star++), .scale = 0.4});
    }
}

void createStageButton(Node* mapNode, int world, int button, Vec2 position) {
    const StageState state = shownState(button);
    const bool locked = state == StageState::Locked;
    const Node* disc = mapNode->add(sprite(buttonPicture(world, button)),
                                    {.at = position,
                                     .z = map_z::kButton,
                                     .tag = (locked ? map_tag::kLockedButton : map_tag::kOpenButton) + button,
                                     .opacity = locked ? kLockedOpacity : kOpaque});
    if (state == StageState::Open) addRings(mapNode, disc);
    if (state == StageState::Cleared) addStars(mapNode, disc, button);
}

}  // namespace

void addStageButtons(Node* mapNode, const WorldLayout& layout, int world) {
    const int gate = layout.gateButton();
    for (int button = layout.firstButton; button < gate; ++button) {
        createStageButton(mapNode, world, button, layout.buttonPosition(button));
    }
    // The gate is the button after the last stage. It has no state of its own and carries the open
    // tag from the start.
    mapNode->add(sprite(kGatePicture), {.at = layout.buttonPosition(gate),
                                        .z = world == kWorldCount ? map_z::kLastGate : map_z::kButton,
                                        .tag = map_tag::kOpenButton + gate});
}

void fadeStarMarks(Node* mapNode, const WorldLayout& layout, bool in) {
    for (int button = layout.firstButton; button < layout.gateButton(); ++button) {
        for (int star = 1; star <= kStarsPerStage; ++star) {
            Node* mark = mapNode->child(starTag(button, star));
            // The first missing number ends the search, as no higher star can exist; a stage
            // without stars costs one lookup.
            if (!mark) break;
            // A fade still running the other way would otherwise go on working against the new
            // one.
            mark->stopAllActions();
            mark->run(fadeTo(0.3, in ? kOpaque : 0));
        }
    }
}

}  // namespace veloria
