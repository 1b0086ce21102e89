/*
 * Starts the result pop-up and carries out its buttons. The layout is built one tick after the
 * result is stored. Each button handler here first checks acceptsInput(), then sets `closing`, so
 * a second press finds the input shut while the layer slides off or a request runs. The ways out
 * end in a posted notification.
 */
#include "game/stage/ResultLayer.h"

#include "game/app/GameApp.h"
#include "game/app/SoundSwitches.h"
#include "game/net/Endpoints.h"
#include "game/stage/Effects.h"

namespace veloria {

void ResultLayer::ResultLayerLayer(const StageResult& stageResult) {
    // Kept before the tick runs, because the layout reads `result`, and addFooter() and
    // requestStart() read `stage`.
    result = stageResult;
    stage = result.stage;
    scheduleOnce(&ResultLayer::runTick, 0.01);
}

void ResultLayer::resultSoundCallBack() {
    playSound(result.cleared ? "result_win" : "result_lose");
    applyMusicSwitch();
    applyEffectsSwitch();
}

bool ResultLayer::takePress() const {
    if (acceptsInput()) playSound("UIComButton_5");
    return acceptsInput();
}

ActionPtr ResultLayer::slideDown(float seconds) { return moveBy(seconds, {0, -screenHeight()}); }

void ResultLayer::ExitCallBack() const { post(notification::kResultLayerExit, result.cleared ? 1 : 0); }

void ResultLayer::Exit() {
    if (!acceptsInput()) return;
    closing = true;
    add(openingRing(5), {.at = {closeButton->x(), screenHeight() - closeButton->height()}, .z = 10});
    // The exit is posted one second after the press, 0.7 seconds after the slide ends.
    run(together(slideDown(0.3), after(1, [this] { ExitCallBack(); })));
}

void ResultLayer::ReadyGame() {
    if (!takePress()) return;
    closing = true;
    run(sequence(slideDown(0.5), call([this] { ExitCallBack(); })));
}

void ResultLayer::RetryGame() {
    if (!takePress()) return;
    closing = true;
    add(flash(kWideButton, 1, kButtonPulse), {.at = retryButton->position(), .z = 2});

    const auto toHeartShop = [] { post(notification::kResultLayerRetry); };
    // Without hearts the server isn't asked; the same notification also serves its no-hearts
    // answer.
    if (app().heartCount <= 0) return run(sequence(slideDown(0.3), call(toHeartShop)));
    addSpinner();
    requestStart([] { post(notification::kResultLayerStartGameCall); }, toHeartShop);
}

void ResultLayer::ReviewGame() {
    if (!takePress()) return;
    closing = true;
    reviewButton->setEnabled(false);  // a quick answer must not allow a second press
    reviewPrompt->run(sequence(scaleTo(0.4, 1, 0), removeSelf()));

    const auto onReply = [this](const Reply& reply) {
        closing = false;
        const auto review = reply["review"].elements();
        if (review.empty() || review.front()["result"].number() == 0) return;
        // A reply without a crystal value leaves the balance as it was.
        app().crystalCount = review.front()["crystal"].number(app().crystalCount);
        app().KakaoManager_search_url(app().androidReviewUrl);
        showReviewReward();
    };
    sendRequest(this, api::setReviewSystem(),
                {.onReply = onReply, .onUnreadable = [this] { closing = false; }, .onGiveUp = postNetworkError});
}

}  // namespace veloria
