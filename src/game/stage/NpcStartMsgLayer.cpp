/*
 * Builds the start message in one of two forms: a match demonstration whose callback brings up the
 * button, or a speaking figure with the button on a timer. onTurn() clears away whichever of them
 * is there.
 */
#include "game/stage/NpcStartMsgLayer.h"

#include "game/app/Figures.h"
#include "game/app/GameApp.h"
#include "game/stage/MatchDemo.h"

namespace veloria {
namespace {

/// The text lies over the board's top rows; a dark rim sets it off from the bright blocks.
constexpr TextStyle kOverBlocksStyle{.outline = 4, .outlineColor = Color{8, 6, 31}};

}  // namespace

void NpcStartMsgLayer::NpcStartMsgLayerLayer(Messages texts, int npcIndex) {
    const bool teaches = app().tutorialIndex == kTutorialFirstStage;
    addDim(1, teaches ? 240 : 160);
    // Outside the lesson the text waits 2.5 seconds, so that the figure, fully in after 1.5 + 0.5,
    // comes first.
    addMessages(std::move(texts), teaches ? 24 : 18, 0.75, {teaches ? 0.5f : 2.5f}, kOverBlocksStyle);
    addButton();
    if (teaches) {
        demo = dim->add(make<MatchDemo>(2, [this] { showButton(0); }), {.z = 1});
        return;
    }
    speaker =
        dim->add(figure(npcFigure(npcIndex), 0.75, "say"), {.at = screenCenter() - Vec2{0, 15}, .z = 1, .opacity = 0});
    speaker->run(fadeInAfter(1.5, 0.5));
    showButton(1.5);
}

void NpcStartMsgLayer::onTurn() {
    if (demo) std::exchange(demo, nullptr)->removeFromParent();
    if (!speaker) return;
    // A quick press can come during the fade-in, which would work against the fade-out.
    speaker->stopAllActions();
    std::exchange(speaker, nullptr)->run(fadeOutAndRemove(0.5));
}

}  // namespace veloria
