/*
 * Draws one speaker of a cut scene: a framed figure with a name plate and, while it talks, a
 * bubble. Speaking and listening mirror each other. Both clear the old bubble and swap in a figure
 * with a fitting animation, then tint the frame, plate, name and figure together towards white or
 * grey. The side and the name are fixed by the entrance step, whereas the figure and mood follow
 * the step being spoken.
 */
#include "game/stage/CharacterPanel.h"

#include "game/app/Figures.h"

namespace veloria {
namespace {

constexpr Color kDimmed{128, 128, 128};
constexpr int kBubbleTag = 500;
constexpr TextStyle kLineStyle{
    .color = {104, 74, 51}, .verticalAlign = VerticalAlign::Middle, .box = {250, 70}, .letterSpacing = -2};

std::string_view moodAnimation(int npcId, int emotion) {
    if (npcId != 0) return emotion == 1 ? "say" : "default2";
    switch (emotion) {
        case 1: return "fire";
        case 2: return "finsh2";
        case 3: return "finsh3";
        default: return "say";
    }
}

std::string_view idleAnimation(int npcId, bool left) { return npcId == 0 ? "say" : left ? "default" : "default2"; }

}  // namespace

CharacterPanel::CharacterPanel(const CutSceneStep& entrance)
    : Sprite("cutscenenpcbg.png"), entrantId(entrance.npcId), left(entrance.left) {
    // Must come before perform(), because showFigure() gives the new figure the panel's current
    // colour.
    setColor(kDimmed);
    plate = add(sprite("cutscenenpcboard.png"), {.at = contentCenter() - Vec2{0, 65}, .z = 100, .color = kDimmed});
    name = plate->add(label(entrantId == 0 ? "오를렌" : "어둠의 사신", 12, {.letterSpacing = -2}),
                      {.at = plate->contentCenter(), .z = 10, .color = kDimmed});
    perform(entrance);
}

void CharacterPanel::speak(const CutSceneStep& step, float tintSeconds) {
    removeChild(kBubbleTag);
    // Turns the middle of the screen into the panel's own coordinates. It is worked out once, so
    // the panel should have finished sliding in before it speaks.
    const Vec2 midScreen{screenWidth() / 2 - boundingBox().minX(), height() - 203.85};
    Sprite* bubble = add(sprite("cutscenedialogbg.png"), {.at = midScreen, .z = 1, .tag = kBubbleTag});
    bubble->setFlippedX(!left);
    bubble->add(label(step.line, 14, kLineStyle), {.at = bubble->contentCenter() - Vec2{0, 5}, .z = 10});
    perform(step);
    tint(kWhite, tintSeconds);
}

void CharacterPanel::listen(float tintSeconds) {
    removeChild(kBubbleTag);
    // Goes back to the figure that entered, even if the last line was spoken with another npcId.
    showFigure(entrantId, idleAnimation(entrantId, left));
    tint(kDimmed, tintSeconds);
}

void CharacterPanel::perform(const CutSceneStep& step) {
    if (step.npcId != 0) playSound("ghost");
    showFigure(step.npcId, moodAnimation(step.npcId, step.npcEmotion));
}

void CharacterPanel::showFigure(int npcId, std::string_view animation) {
    if (shownFigure) shownFigure->removeFromParent();
    shownFigure = add(figure(npcFigure(npcId), 0.75, animation),
                      {.at = contentCenter() - Vec2{0, 55}, .z = 10, .color = color()});
}

void CharacterPanel::tint(Color color, float seconds) {
    constexpr int kTintAction = 1;
    for (Node* part : std::initializer_list<Node*>{this, plate, name, shownFigure}) {
        // A tint still under way would pull the colour towards its old target alongside the new
        // one.
        part->stopAction(kTintAction);
        part->run(tintTo(seconds, color), kTintAction);
    }
}

}  // namespace veloria
