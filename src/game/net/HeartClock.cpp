/*
 * Keeps the heart stock and its refill timer in the shared app state, where a timer of 0 means
 * that the clock stands. A tick lowers the timers by one second, and the setters stop or start the
 * clock around it. setHearts can stop the clock but not start it, so spending goes through
 * setHeartsAfterSpending.
 */
#include "game/net/HeartClock.h"

#include <fmt/core.h>

#include <utility>

#include "game/app/GameApp.h"
#include "game/app/MultiFunc.h"
#include "game/app/Totals.h"
#include "game/net/Endpoints.h"

namespace veloria {
namespace {

constexpr auto kPushWanted = "0";
constexpr auto kPushDeclined = "911";

void countDown(int& seconds) { seconds = seconds > 0 ? seconds - 1 : 0; }

}  // namespace

void tickHeartClock() {
    GameApp& game = app();
    for (FriendRecord& row : game.friends) {
        countDown(row.heartCooldown);
        countDown(row.askCooldown);
    }
    // At 1 the last second is over: the timer jumps back to kSecondsPerHeart without passing 0,
    // which would read as a stopped clock.
    if (game.heartTimer != 1 || game.heartCount >= kFullHearts) return countDown(game.heartTimer);

    // The clock restarts even for the last heart; it then runs out without giving another.
    ++game.heartCount;
    game.heartTimer = kSecondsPerHeart;
    sendRequest(nullptr, api::setHeartSystem());
}

void setHearts(int count) {
    app().heartCount = count;
    if (count >= kFullHearts) app().heartTimer = 0;
}

void setHeartsAfterSpending(int count) {
    setHearts(count);
    // One below full counts as just spent from a full stock, so what is left of an old countdown
    // is discarded.
    if (count < kFullHearts && (count == kFullHearts - 1 || app().heartTimer == 0)) app().heartTimer = kSecondsPerHeart;
}

void gainHearts(int count) { setHearts(addHeld(app().heartCount, count)); }

std::string minutesAndSeconds(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

std::string heartTimerText() {
    if (app().heartCount >= kFullHearts) return "Full";
    return minutesAndSeconds(app().heartTimer);
}

void registerPushTokenOnce() {
    // The order matters: until the world map has been shown, the exchange is not reached and the
    // flag stays clear for a later call.
    if (!app().worldMapShown || std::exchange(app().pushTokenSent, true)) return;
    MultiFunc::sendDeviceToken(app().pushOn ? kPushWanted : kPushDeclined, app().userId);
}

}  // namespace veloria
