#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "game/play/PlayLayer.h"
#include "support/board/SwapBot.h"

namespace support {

struct BotHabits {
    /// The chance, in percent, to reach for a hammer in place of a swap. It never buys one.
    int hammers = 0;
    /// How often it pays to continue a lost stage, crystals permitting, before it gives up.
    int continues = 0;
    /// At random moments it hurries, pauses, sends the game to the background and prods the board.
    bool restless = false;
};

/// Plays the stage that is on screen through real touches, greedy for whatever its mission wants. Its dice are its
/// own, so the same seeds give the same game.
///
///     ASSERT_TRUE(StageBot(*this, seed, {.continues = 3}).playToEnd());
class StageBot {
public:
    /// The play scene must be the running one.
    StageBot(Harness& harness, std::uint64_t seed, BotHabits habits = {});

    /// Plays from the start message until the result record is written; the world map follows a second later. Fails,
    /// with the seed and the board, when the stage stands still or a settled board is not sound.
    testing::AssertionResult playToEnd();
    /// Plays on until `done` holds, or the stage ends.
    testing::AssertionResult playUntil(const std::function<bool()>& done);

    /// Stays readable after its scene has gone.
    const veloria::PlayLayer& stage() const { return *play; }

private:
    bool wantsInput();
    void hurry();
    void interrupt();
    void act();
    void answerFailPopup();
    void resume();
    void swingHammer();
    void swapGreedily();
    bool chance(int percent) { return dice.between(1, 100) <= percent; }
    testing::AssertionResult failure(std::string_view what) const;

    Harness& harness;
    Ref<veloria::PlayLayer> play;
    std::uint64_t seed;
    BotHabits habits;
    Random dice;
    SwapBot fingers;
    float stillSince = 0;
};

}  // namespace support
