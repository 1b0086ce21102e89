#pragma once

#include <vector>

#include "engine/ui/TableView.h"
#include "game/stage/RankingRow.h"

namespace veloria {

/// The strip of friends' scores for one stage, at the bottom of the ready and result pop-ups. It posts
/// "MiniRankingFinishiNoti" once it has nothing more to wait for.
class MiniRanking : public Layer, private TableSource {
public:
    static MiniRanking* create() { return make<MiniRanking>(); }

    void show(int stage);

private:
    void showRows(std::vector<RankingRow> ranking);
    void finish();
    void MiniRankingFinishTick();

    int numberOfCellsInTableView() const override;
    Size tableCellSizeForIndex(int) const override { return {76, 50}; }
    void tableCellAtIndex(TableCell& cell, int index) override;

    Sprite* strip = nullptr;
    Sprite* loading = nullptr;
    std::vector<RankingRow> rows;
};

}  // namespace veloria
