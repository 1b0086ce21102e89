#pragma once

#include "game/play/PlayLayer.h"
#include "support/game/WorldFixture.h"

namespace veloria {

/// The whole game, and a player who knows the way from any screen to any other.
class Journey : public WorldFixture {
public:
    using WorldFixture::WorldFixture;

    /// Null while another scene runs.
    static PlayLayer* play() { return director().runningScene()->child<PlayLayer>(kPlayLayerTag); }

    /// Taps a picture, named by its file, or a text, and gives the screen time to answer.
    void press(std::string_view button, float wait = 2);
    /// Sends the game to the background for a few frames, as the main loop does.
    void leaveAndComeBack(int frames = 3);

    /// Runs until the play scene has come and its board takes a move. Closes the start message.
    void awaitBoard();
    void tapHammer(int item);
    /// Spends the last move, and runs until the fail pop-up has risen.
    void runOutOfMoves();
    /// Gives the stage up from the pause, and runs until the result pop-up answers.
    void giveUp();

    /// Closes whatever is open and gives up whatever is being played, one calm press at a time, until the map is
    /// idle; then sees that it answers a tap. Fails on the fatal pop-up, and when that takes too long.
    testing::AssertionResult findWayBackToMap();

    /// Whether the board waits for a move, with nothing over it.
    static bool boardIsIdle();

private:
    void takeStepBack();
    static bool mapIsIdle();
    testing::AssertionResult mapAnswers();
};

}  // namespace veloria
