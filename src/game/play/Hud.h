#pragma once

#include <array>

#include "game/app/Records.h"
#include "game/app/Ui.h"

namespace engine {
class ProgressBar;
}

namespace veloria {

/// The backdrop, and the bar along the top: moves, mission, stars and score. Its nodes are children of the play layer,
/// where the board's set-up finds them by tag.
class Hud {
public:
    explicit Hud(Node& layer);

    void showMoves(int moves);
    /// Sparks on the number of moves.
    ParticleSystem* sparkleMoves(std::string_view plist);
    /// A count of 0 is shown as done.
    void showMissionCount(int count);

    void showScore(int rawScore);
    /// `star` is counted from 0.
    void fillStarBar(int star, float percent);
    void lightStar(int star);

    /// The blinking instruction of the lesson that is due, if any.
    void showTutorialHelp();
    void removeTutorialHelp();

private:
    void addBackdrop();
    void addMission();
    void addStars();
    void addCounters();

    Node& layer;
    Label* movesLabel = nullptr;
    Label* missionLabel = nullptr;
    Label* scoreLabel = nullptr;
    std::array<ProgressBar*, kStarsPerStage> starBars{};
    std::array<Sprite*, kStarsPerStage> stars{};
};

}  // namespace veloria
