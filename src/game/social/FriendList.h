#pragma once

#include "engine/ui/TableView.h"
#include "game/social/SlideConfirmCell.h"
#include "game/social/SocialPopup.h"

namespace veloria {

/// A pop-up that lists friends. A first tap slides a row open, a second one confirms its action; the list and the
/// frame then stay locked until the action calls unlock(). The visible rows are drawn afresh every second.
class FriendList : public SocialPopup, protected TableSource {
protected:
    using SocialPopup::SocialPopup;

    /// How long a list that comes from the server waits before it asks: the time of the pop-up's entry.
    static constexpr float kRequestDelay = 0.8f;

    virtual void fillRow(SlideConfirmCell& cell, int row) = 0;
    /// Whether the row answers a tap.
    virtual bool mayAct(int row) const = 0;
    /// Whether the row asks before it acts.
    virtual bool needsConfirming(int /*row*/) const { return true; }
    /// The action of `touchedRow`.
    virtual void act() = 0;
    virtual void tableViewTick();

    /// Shows the rows between two heights. The pop-up is locked until then.
    void showTable(float top, float bottom);
    /// Removes the spinner, and gives the list and the frame back to the player.
    void unlock();
    /// Draws the visible rows now, cutting a slide short.
    void redraw();

    bool acceptsInput() const override { return !closing && listEnabled; }

    int touchedRow = 0;

private:
    static constexpr int kNoRow = -1;

    Size tableCellSizeForIndex(int) const final { return kListRowSize; }
    void tableCellAtIndex(TableCell& cell, int index) final;
    void tableCellTouched(TableCell& cell, Vec2) final;
    void setListEnabled(bool enabled);
    void setOpenRow(int row);
    void tableViewAniFlg_CallBack() { redraw(); }

    TableView* table = nullptr;
    int openRow = kNoRow;
    bool listEnabled = false;
    bool slideRunning = false;
};

}  // namespace veloria
