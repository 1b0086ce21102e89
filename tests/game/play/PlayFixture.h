#pragma once

#include <gmock/gmock.h>

#include <algorithm>

#include "game/play/PlayLayer.h"
#include "game/play/PlayResultRecord.h"
#include "game/play/PlayTags.h"
#include "support/board/BoardPlan.h"
#include "support/board/SwapBot.h"
#include "support/game/GameFixture.h"

namespace veloria {

using support::BoardPlan;

inline constexpr auto kRetryPath = "/api/_retryGame.php";
inline constexpr auto kUseItemPath = "/api/_usedItem.php";

/// A logged-in player past the tutorial. The world map is an empty scene.
class PlayTest : public support::GameFixture {
protected:
    static constexpr int kStage = 12;
    static constexpr int kWorldStandInTag = 77;

    void SetUp() override;

    /// Enters the play scene with that stage document.
    void open(const std::string& document, int stage = kStage);
    /// Opens a plan with every hammer allowed, and waits until matches count. Unless the plan names spawn cells there
    /// is no refill, so that a test sees the gaps and no cascade comes by chance.
    void start(BoardPlan plan);

    void swap(Cell from, Cell to) { drag(at(from), at(to)); }
    /// Swaps, and waits for the end of the turn and of all that the stage does then.
    void playTurn(Cell from, Cell to);
    void awaitRest();
    void awaitFailPopup();
    /// Waits for the world map, and gives the record that play has left for it.
    PlayResultRecord awaitResult();

    void tapItem(int item);
    Vec2 at(Cell cell) const { return support::touchPoint(*play, cell); }
    std::string grid() const { return support::boardText(*play); }
    std::string labelText(int tag) const { return play->child<Label>(tag)->text(); }
    auto timesPlayed(const std::string& sound) const { return std::ranges::count(sounds, sound); }

    Ref<PlayLayer> play;
};

}  // namespace veloria
