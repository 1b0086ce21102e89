#pragma once

#include <gmock/gmock.h>

#include <algorithm>

#include "game/app/PlayResultRecord.h"
#include "game/play/PlayLayer.h"
#include "game/play/PlayTags.h"
#include "support/board/BoardPlan.h"
#include "support/board/SwapBot.h"
#include "support/game/GameFixture.h"

namespace veloria {

using support::BoardPlan;

inline constexpr auto kAllHammers =
    R"("itemSetting":[{"ingame_lock_item0":1,"ingame_lock_item1":1,"ingame_lock_item2":1,"ingame_lock_item3":1}])";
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
    /// Opens a plan of up to five rows with every hammer allowed, and waits until matches count. Four spare moves lie
    /// above it, out of its way. There is no refill unless the plan names spawn cells, so nothing comes by chance.
    void start(BoardPlan plan);

    void swap(Cell from, Cell to) { drag(at(from), at(to)); }
    /// Swaps, and waits for the end of the turn and of all that the stage does then.
    void playTurn(Cell from, Cell to);
    /// Makes one of the spare moves.
    void spareMove();
    void passTurn();
    void awaitRest();
    void awaitFailPopup();
    /// Waits for the world map, and gives the record that play has left for it.
    PlayResultRecord awaitResult();

    void tapItem(int item);
    /// Aims a hammer and presses OK.
    void swingHammer(int item, Cell target);
    Vec2 at(Cell cell) const { return support::touchPoint(*play, cell); }
    /// The rows of the plan as they are now.
    std::string grid() const;
    void expectGrid(const std::string& expected) const { EXPECT_EQ(grid(), support::tidyGrid(expected)); }
    std::string countOn(Cell cell) const { return play->blocks[cell]->child<Label>(BlockTag::kCountLabel)->text(); }
    std::string labelText(int tag) const { return play->child<Label>(tag)->text(); }

    Ref<PlayLayer> play;
};

}  // namespace veloria
