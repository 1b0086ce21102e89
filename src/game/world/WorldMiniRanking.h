#pragma once

#include "engine/ui/TableView.h"
#include "game/app/Ui.h"

namespace veloria {

/// The world strip: a bar with a cell for every stage, the friends on theirs, and a button for each world.
/// The world map adds it at the middle of the screen's lower edge.
class WorldMiniRanking : public Layer, private TableSource {
public:
    static constexpr float kSlideAwaySeconds = 0.4f;

    static WorldMiniRanking* create() { return make<WorldMiniRanking>(); }

    /// Cell n is stage n. The last cell is blank, and the one before it ends the road.
    void show(int lastCell);

private:
    int numberOfCellsInTableView() const override { return lastCellIndex + 1; }
    Size tableCellSizeForIndex(int index) const override;
    void tableCellAtIndex(TableCell& cell, int index) override;
    void addWorldButton(TableCell& cell, int world);

    /// False if the bar is on its way out already.
    bool slideAway();
    void close();
    void WorldMiniRankingFinishTick();
    void callNotificaction(int world);

    Sprite* bar = nullptr;
    int lastCellIndex = 0;
    bool closing = false;
};

}  // namespace veloria
