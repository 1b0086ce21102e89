/*
 * Drives the ready pop-up from its opening to one of its exits. ReadyLayerLayer() stores the stage
 * and schedules the build, and the first _heart_Tick() lets input in. From there ReadyGame()
 * spends a heart or slides in the question about buying more, while leaveFor() heads for the map
 * or a shop. Both ways out set `closing`, fade through FadeOutLayer() and post their last
 * notification once the fade is over.
 */
#include "game/stage/ReadyLayer.h"

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/stage/Effects.h"

namespace veloria {
namespace {

using namespace notification;

/// What a way out posts in the end, by ReadyLayer::Destination.
struct ExitNotifications {
    std::string_view toMap;
    std::string_view toAlbum;
};

// Indexed by Destination, so the order must stay that of the enum: Map, HeartShop, CrystalShop,
// StarRanking.
constexpr ExitNotifications kExits[] = {
    {kReadyLayer, kSpStageReadyLayer},
    {kReadyLayerHeartCall, kSpStageHeartReadyLayer},
    {kReadyLayerCrystalCall, kSpStageCrystalReadyLayer},
    {kReOpenStarRankingLayerCall, kSpStageRankingReadyLayer},
};

// Longer than FadeOutLayer() needs: the top bar, last to go, removes itself after 0.6 seconds.
constexpr float kFadeOutSeconds = 1;

void slideToX(Node* node, float x) {
    // Without this, a quick change of mind would leave two moves pulling at the same node.
    node->stopAllActions();
    node->run(easeOut(moveTo(0.3, {x, node->y()}), 2));
}

/// Opacity does not reach children, so each fades by itself.
void fadeAway(Node* node, float wait, float seconds) {
    // Also stops a reveal that is still waiting and would bring the node back.
    node->stopAllActions();
    node->run(sequence(delay(wait), fadeOut(seconds)));
    for (Node* child : node->children()) fadeAway(child, wait, seconds);
}

}  // namespace

void ReadyLayer::ReadyLayerLayer(int stageNumber, const StageGoal& stageGoal) {
    stage = stageNumber;
    goal = stageGoal;
    scheduleOnce(&ReadyLayer::runTick, app().specialStageMode ? 0.01f : 0.6f);
}

void ReadyLayer::_heart_Tick() {
    inputReady = true;
    topBar->refreshHearts();
}

void ReadyLayer::ReadyGame() {
    if (!acceptsInput()) return;
    if (app().heartCount > 0) return spendHeart();
    postButtonSound();
    slideHeartQuestion(true);
}

void ReadyLayer::spendHeart() {
    closing = true;
    // The Ref keeps the glow alive after its removal, so a second try, after the answer that no
    // hearts are left, can come through here again.
    startGlow->removeFromParent();
    startButton->add(flash(kWideButton, 2, kButtonPulse, 0.5), {.at = startButton->contentCenter(), .z = 1});
    playSound("start_game");

    Sprite* loading = addSpinner();
    Sprite* heart = floatingHeart("-1");
    const Rect button = startButton->boundingBox();
    add(heart, {.at = {button.maxX() + heart->width() / 2 - 5, button.maxY() - 5}, .z = 33});

    // Takes back what the attempt put on screen and opens the pop-up to input again. The two
    // pointers are copied, since the answer comes after this method has returned.
    const auto onNoHearts = [=, this] {
        closing = false;
        loading->removeFromParent();
        heart->removeFromParent();
        slideHeartQuestion(true);
    };
    run(after(1, [=, this] { requestStart([this] { StartGame(); }, onNoHearts); }));
}

void ReadyLayer::StartGame() {
    FadeOutLayer();
    post(kReadyLayerWorld6ReadyCall);
    run(after(kFadeOutSeconds, [] { post(kReadyLayerStartGameCall); }));
    if (!app().specialStageMode) {
        post(kReadyBGLayer);
    } else if (child(kSpaceBackgroundTag)) {
        post(kReadySpStageStarBGLayer);
    }
}

void ReadyLayer::slideHeartQuestion(bool in) {
    slideToX(startButton, screenWidth() / 2 - (in ? screenWidth() : 0));
    // The button and the question move as one wide page. On a screen 320 wide the button goes from
    // 160 to -160, while a part shown at 120 comes in from 440.
    for (const QuestionPart& part : heartQuestion) slideToX(part.node, part.shownX + (in ? 0 : screenWidth()));
}

void ReadyLayer::Exit() {
    if (!acceptsInput()) return;
    postButtonSound();  // ahead of what leaving posts, as every button's sound is
    leaveFor(Destination::Map);
    // Added after the fade has been set up for the children present, so the ring is not faded with
    // them.
    add(openingRing(2.5), {.at = closeButton->position(), .z = 10});
}

bool ReadyLayer::leaveFor(Destination destination) {
    if (!acceptsInput()) return false;
    closing = true;
    FadeOutLayer();
    // The wait runs on this layer, which therefore has to stay in the scene until it has reported.
    run(after(kFadeOutSeconds, [=, this] { reportExit(destination); }));
    if (!app().specialStageMode) {
        post(kReadyBGLayer);
    } else if (Node* space = child(kSpaceBackgroundTag)) {
        space->run(fadeOutAndRemove(0.5, 0.5));
    }
    return true;
}

void ReadyLayer::reportExit(Destination destination) {
    const ExitNotifications& exit = kExits[static_cast<int>(destination)];
    if (app().specialStageMode) {
        post(kReadyLayer);
        post(exit.toAlbum);
    } else if (destination == Destination::StarRanking) {
        post(exit.toMap, kReopenDropping);
        removeFromParent();  // the map takes this notification from any pop-up, and removes none
    } else {
        post(exit.toMap);
    }
}

void ReadyLayer::FadeOutLayer() {
    constexpr float kGoneAfter = 0.5f;
    // The tick uses the top bar, which is about to remove itself.
    unschedule(&ReadyLayer::_heart_Tick);
    buttons->setEnabled(false);
    topBar->slideTo(kTopBarGap - 30, 0.3);
    topBar->run(sequence(delay(0.6), removeSelf()));

    for (Node* node : children()) {
        if (node == topBar || node->tag() == kSpaceBackgroundTag) continue;
        // Both groups are gone at 0.5 seconds: the first fades over all of it, the rest waits 0.3
        // and fades in 0.2.
        const float wait = std::ranges::count(firstToGo, node) > 0 ? 0 : 0.3f;
        fadeAway(node, wait, kGoneAfter - wait);
        // Has to follow fadeAway(), which stops all actions of the node and would cancel the
        // removal.
        node->run(sequence(delay(kGoneAfter), removeSelf()));
    }
}

}  // namespace veloria
