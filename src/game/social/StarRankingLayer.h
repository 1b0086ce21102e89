#pragma once

#include <vector>

#include "engine/ui/TableView.h"
#include "game/social/SocialPopup.h"
#include "game/stage/RankingRow.h"

namespace veloria {

/// Ranks the player and the friends by their total score.
class StarRankingLayer : public SocialPopup, private TableSource {
public:
    StarRankingLayer() : SocialPopup(notification::kStarRankingLayerCall) {}
    static StarRankingLayer* create() { return make<StarRankingLayer>(); }
    void StarRankingLayerLayer(PopupEntryMode mode);

private:
    /// An empty cell ends the list.
    int numberOfCellsInTableView() const override { return static_cast<int>(rows.size()) + 1; }
    Size tableCellSizeForIndex(int) const override;
    void tableCellAtIndex(TableCell& cell, int index) override;

    void topHeartBtn() override;
    void topStarBtn() override { postButtonSound(); }

    std::vector<RankingRow> rows;
};

}  // namespace veloria
