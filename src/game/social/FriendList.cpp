/*
 * Draws the rows of a list and turns taps into actions. showTable creates the table, starts the
 * one-second tick and opens the list to input. A tap either slides a row open or locks the list
 * and calls act(), after which the list answers again once unlock() has run.
 */
#include "game/social/FriendList.h"

namespace veloria {
namespace {

constexpr int kZebraTag = 455;
constexpr int kSliderTag = 456;

}  // namespace

void FriendList::showTable(float top, float bottom) {
    const Size size{kListRowSize.width, std::floor(top - bottom)};
    table = panel->add(TableView::create(*this, size, TableView::Direction::Vertical),
                       {.at = {0, top - size.height}, .z = 10});
    schedule(&FriendList::tableViewTick, 1);
    removeSpinner();
    setListEnabled(true);
}

void FriendList::tableCellAtIndex(TableCell& cell, int index) {
    if (cell.children().empty()) {
        cell.add(sprite("cell_check.png"), {.at = {160, 22}, .tag = kZebraTag, .scaleX = 1.3, .opacity = 50});
        cell.add(make<SlideConfirmCell>(), {.tag = kSliderTag});
    }
    cell.setTag(index);
    cell.child(kZebraTag)->setVisible(index % 2 == 1);
    SlideConfirmCell& slider = *cell.child<SlideConfirmCell>(kSliderTag);
    slider.reset(index == openRow);
    fillRow(slider, index);
}

void FriendList::tableCellTouched(TableCell& cell, Vec2) {
    const int row = cell.tag();
    if (row == kNoTag || !acceptsInput() || !mayAct(row)) return;
    postButtonSound();
    touchedRow = row;
    if (needsConfirming(row)) {
        // With no row open, a tap on row 3 opens it; a second tap there closes it and acts, while
        // a tap on row 5 moves the opening there.
        const bool confirmed = row == openRow;
        setOpenRow(confirmed ? kNoRow : row);
        if (!confirmed) return;
    }
    cell.setTag(kNoTag);  // no further tap until it is drawn again
    setListEnabled(false);
    act();
}

void FriendList::setOpenRow(int row) {
    // Going from row 3 to row 5 yields 3, which slides shut, then 5, which slides open. A row
    // without a cell is skipped.
    for (const int moving : {std::exchange(openRow, row), row}) {
        if (TableCell* cell = table->cellAt(moving)) cell->child<SlideConfirmCell>(kSliderTag)->slide(moving == row);
    }
    // The list keeps the time, since a cell may be scrolled away in the middle of its slide.
    slideRunning = true;
    // A timer left from an earlier slide would otherwise redraw the table in the middle of this
    // one.
    unschedule(&FriendList::tableViewAniFlg_CallBack);
    scheduleOnce(&FriendList::tableViewAniFlg_CallBack, SlideConfirmCell::kSlideSeconds);
}

void FriendList::tableViewTick() {
    if (!slideRunning) redraw();
}

void FriendList::redraw() {
    slideRunning = false;
    table->reloadData();
}

void FriendList::unlock() {
    removeSpinner();
    setListEnabled(true);
    // The redraw gives the cell that acted its tag back; during a slide, the callback at its end
    // does so.
    if (!slideRunning) redraw();
}

void FriendList::setListEnabled(bool enabled) {
    listEnabled = enabled;
    table->setTouchEnabled(enabled);
}

}  // namespace veloria
