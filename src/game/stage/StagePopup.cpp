/*
 * Gives the ready and result pop-ups their footer, wide buttons and start request. The footer
 * shuts the input through `closing` until the friends' strip reports. requestStart() sorts the
 * server's answer into started, no hearts or failure, and updates app() before it calls back, so
 * the callbacks find the new values there.
 */
#include "game/stage/StagePopup.h"

#include <cstdio>

#include "game/app/GameApp.h"
#include "game/net/Endpoints.h"
#include "game/net/HeartClock.h"
#include "game/stage/Effects.h"
#include "game/stage/MiniRanking.h"

namespace veloria {
namespace {

constexpr int kResultNoHearts = 10;

// A missing field keeps the current value, and a reply without these objects changes nothing.
void readStartReply(const Reply& reply) {
    for (const Json& user : reply["userData"].objects()) app().playToken = user["playToken"].number(app().playToken);
    for (const Json& hearts : reply["heartData"].objects())
        setHeartsAfterSpending(hearts["heartCount"].number(app().heartCount));
}

}  // namespace

std::string StagePopup::subtitleText() const {
    return app().specialStageMode ? "- 스페셜 스테이지 -" : fmt::format("- STAGE {} -", stage);
}

StagePopup::Footer StagePopup::addFooter() {
    const Vec2 foot{screenWidth() / 2, 0};
    Sprite* band = add(sprite("star_title1_3.png"), {.at = foot, .z = 1, .anchor = {0.5, 0}});
    Sprite* line = add(divider(), {.at = {foot.x, band->height() - 15}, .z = 2});

    // Both this and the observer stand before the strip is shown, so that even an immediate report
    // would be noticed and not undone.
    closing = true;
    observe(notification::kMiniRankingFinishiNoti, [this] {
        // Once only: later on, `closing` stands for a request or a way out.
        notifications().removeObserver(static_cast<Node*>(this), notification::kMiniRankingFinishiNoti);
        closing = false;
    });
    add(MiniRanking::create(), {.at = foot, .z = 101})->show(stage);
    return {band, line};
}

// `textDrop` lowers the caption from the button's middle; zero centres it.
MenuItem* StagePopup::wideButton(std::string_view text, float textSize, float textDrop, std::function<void()> onPress) {
    MenuItem* item = button(kWideButton, std::move(onPress), 100);
    item->add(label(text, textSize), {.at = item->contentCenter() - Vec2{0, textDrop}, .z = 2, .tag = kCaptionTag});
    return item;
}

Sprite* StagePopup::addGlow(MenuItem* button) {
    // Beneath the caption, which it would otherwise wash out.
    Sprite* glow = button->add(sprite(kWideButton), {.at = button->contentCenter(), .z = 1, .opacity = 0});
    glow->run(after(1, [glow] { pulse(glow, kButtonPulse); }));
    return glow;
}

void StagePopup::requestStart(std::function<void()> onStarted, std::function<void()> onNoHearts) {
    const auto onReply = [=, this](const Reply& reply) {
        if (reply.resultCode == kResultMissing) {
            std::puts("Error parsing");
            postNetworkError();
        } else if (reply.resultCode == kResultNoHearts) {
            // The server's word overrides the local count: no hearts, and a full wait for the next
            // one.
            app().heartCount = 0;
            app().heartTimer = kSecondsPerHeart;
            onNoHearts();
        } else {
            readStartReply(reply);
            app().playStage = stage;
            onStarted();
        }
    };
    sendRequest(this, api::startPlay(stage),
                {.onReply = onReply, .onUnreadable = postNetworkError, .onGiveUp = postNetworkError});
}

}  // namespace veloria
