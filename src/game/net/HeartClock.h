#pragma once

#include <string>

namespace veloria {

/// One second of the friends' cool-downs and of the heart refill; a heart that comes back is reported to the
/// server. The scene on screen calls it from its `_heart_Tick`.
void tickHeartClock();

/// A full stock stops the clock.
void setHearts(int count);
/// The stock that a stage's start leaves. The clock starts if it stood or the stock was full until now; a refill
/// that runs keeps counting.
void setHeartsAfterSpending(int count);
/// Adds gifted hearts, which may go beyond the full stock.
void gainHearts(int count);

/// A countdown: 90 gives "01:30".
std::string minutesAndSeconds(int seconds);
/// What a top bar shows beside the hearts: "29:59", or "Full".
std::string heartTimerText();

/// Tells the host whether the player wants push messages: once, and again after `pushTokenSent` was cleared.
void registerPushTokenOnce();

}  // namespace veloria
