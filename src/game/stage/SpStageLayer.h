#pragma once

#include "engine/ui/TableView.h"
#include "game/stage/FramedPopup.h"

namespace veloria {

class CardView;

/// The album of constellation cards, which hold the special stages. Built in special-stage mode, it comes back at
/// once, with the card open that was open last.
class SpStageLayer : public FramedPopup, private TableSource {
public:
    SpStageLayer() : FramedPopup(notification::kSpStageLayerCall) {}
    static SpStageLayer* create() { return make<SpStageLayer>(); }
    void SpStageLayerLayer(PopupEntryMode mode = PopupEntryMode::Drop);

private:
    void observeReadyPopup();
    void checkOpenSPStageLayer();

    bool acceptsInput() const override { return !closing && !stagePending; }
    void Exit() override;
    void onBackKey() override { openCard ? CardExit() : Exit(); }
    void topHeartBtn() override { liftAndReopen(notification::kReOpenHeartLayerCall); }
    void topCrystalBtn() override { liftAndReopen(notification::kReOpenCrystalLayerCall); }
    void topStarBtn() override { liftAndReopen(notification::kReOpenStarRankingLayerCall); }
    void liftAndReopen(std::string_view reopenNotification);

    int numberOfCellsInTableView() const override;
    Size tableCellSizeForIndex(int index) const override { return {320, index == 0 ? 40 : 130}; }
    void tableCellAtIndex(TableCell& cell, int index) override;
    void tableCellTouched(TableCell& cell, Vec2 location) override;

    /// `cardInList` is null when the card is opened again after a stage.
    void touchCard(int card, Node* cardInList);
    void showNotFound();
    bool CardBtn(int stage);
    void CardExit();
    void CardExitCallBack();

    TableView* list = nullptr;
    CardView* openCard = nullptr;
    /// Null while no card is open, and while one closes.
    Sprite* dim = nullptr;
    /// A special stage's ready pop-up is on its way, or up.
    bool stagePending = false;
};

}  // namespace veloria
