/*
 * Scrolls a list of cells and reuses the cells that leave the view. reloadData() asks the source
 * for sizes and lays the cells end to end; scrollTo() then retires, shows and places them for a
 * given scroll. A drag moves the list directly and measures its speed, and once the finger is gone
 * update() lets that speed run out in glide(), which also pulls the list back from past an end. A
 * touch that never scrolled and ends on a cell is passed to the source as a tap.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

namespace engine {
namespace {

/// A finger that travels less is tapping.
constexpr float kTapReach = 6;
/// How much of a drag past an end the list follows.
constexpr float kOverscrollGive = 0.4f;
// Rates of decay, per second.
constexpr float kFlingFriction = 3;
constexpr float kOverscrollFriction = 30;
constexpr float kSpringBack = 14;
constexpr float kRestingSpeed = 8;

}  // namespace

TableView::TableView(TableSource& source, Size size, Direction direction) : source_(source), direction_(direction) {
    setContentSize(size);
    listenForTouches({
        .began = [this](const Touch& touch) { return touchBegan(touch); },
        .moved = [this](const Touch& touch) { touchMoved(touch); },
        .ended = [this](const Touch& touch) { touchEnded(touch); },
        .cancelled = [this](const Touch&) { drag_.reset(); },
    });
    reloadData();
}

void TableView::reloadData() {
    const int count = source_.numberOfCellsInTableView();
    // Cells of 40, 60 and 50 give 0, 40, 100, 150: one entry more than there are cells.
    starts_.assign(1, 0);
    for (int index = 0; index < count; ++index) {
        const Size size = source_.tableCellSizeForIndex(index);
        starts_.push_back(starts_.back() + (isVertical() ? size.height : size.width));
    }
    // A copy, since the source runs in this loop and a scroll from there would change shown_.
    for (TableCell* cell : std::vector(shown_)) {
        if (cell->index_ < count) fill(*cell);
    }
    scrollTo(scroll_);
}

TableCell* TableView::cellAt(int index) const {
    const auto found = std::ranges::find(shown_, index, &TableCell::index);
    return found == shown_.end() ? nullptr : *found;
}

Vec2 TableView::contentOffset() const {
    return isVertical() ? Vec2{0, height() - starts_.back() + scroll_} : Vec2{-scroll_, 0};
}

void TableView::setContentOffset(Vec2 offset) {
    if (offset == contentOffset()) return;
    scroll_ = isVertical() ? offset.y - height() + starts_.back() : -offset.x;
    scrollTo(scroll_ - overshoot());
}

void TableView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) drag_.reset();
}

bool TableView::touchBegan(const Touch& touch) {
    if (!touchEnabled_ || drag_ || !isShownAt(touch.location)) return false;
    drag_ = Drag{touch.id};
    velocity_ = 0;
    return true;
}

void TableView::touchMoved(const Touch& touch) {
    if (!drag_ || drag_->touchId != touch.id) return;
    // Once past the reach it stays a scroll, even if the finger comes back.
    drag_->scrolls |= distance(touch.location, touch.start) > kTapReach;
    if (!drag_->scrolls) return;

    const Vec2 delta = toLocal(touch.location) - toLocal(touch.previous);
    const float travel = (isVertical() ? delta.y : -delta.x) * (overshoot() == 0 ? 1 : kOverscrollGive);
    drag_->sinceLastFrame += travel;
    scrollTo(scroll_ + travel);
}

void TableView::touchEnded(const Touch& touch) {
    // The exchange ends the drag in either case; velocity_ stays for glide().
    if (!drag_ || drag_->touchId != touch.id || std::exchange(drag_, std::nullopt)->scrolls) return;
    const auto tapped =
        std::ranges::find_if(shown_, [&](TableCell* cell) { return cell->containsWorldPoint(touch.location); });
    if (tapped != shown_.end()) source_.tableCellTouched(**tapped, touch.location);
}

void TableView::update(float seconds) {
    if (!drag_) return glide(seconds);
    // Smoothed over a few frames, since a mouse does not report in every one.
    if (seconds > 0) velocity_ = mix(velocity_, std::exchange(drag_->sinceLastFrame, 0) / seconds, 0.4f);
}

void TableView::glide(float seconds) {
    const float beyond = overshoot();
    if (velocity_ == 0 && beyond == 0) return;
    // An exponential of the elapsed time slows the list equally at any frame rate.
    velocity_ *= std::exp(-(beyond == 0 ? kFlingFriction : kOverscrollFriction) * seconds);
    if (std::abs(velocity_) < kRestingSpeed) velocity_ = 0;
    // From 50 past the end, a frame of 1/60 s pulls back about 10.4; the last half unit goes at
    // once, so that the list comes to rest.
    const float pullBack = std::abs(beyond) < 0.5f ? beyond : beyond * (1 - std::exp(-kSpringBack * seconds));
    scrollTo(scroll_ + velocity_ * seconds - pullBack);
}

/// How far the view has gone past the beginning (negative) or the end of the list.
float TableView::overshoot() const {
    return scroll_ - std::clamp(scroll_, 0.f, std::max(starts_.back() - viewLength(), 0.f));
}

void TableView::scrollTo(float scroll) {
    scroll_ = scroll;
    const auto indexOf = [this](auto start) { return static_cast<int>(start - starts_.begin()); };
    // With starts 0, 40, 100, 150, a scroll of 50 and a view of 60, first is 1 and end is 3, so
    // cells 1 and 2 show.
    const int first = std::max(indexOf(std::ranges::upper_bound(starts_, scroll)) - 1, 0);
    const int end =
        std::min(indexOf(std::ranges::lower_bound(starts_, scroll + viewLength())), indexOf(starts_.end()) - 1);

    std::erase_if(shown_, [&](TableCell* cell) {
        if (cell->index_ >= first && cell->index_ < end) return false;
        // Held here before it leaves its parent, which may have the only other reference.
        spare_.emplace_back(cell);
        cell->removeFromParent();
        return true;
    });
    for (int index = first; index < end; ++index) {
        if (!cellAt(index)) showCell(index);
    }
    for (TableCell* cell : shown_) placeCell(*cell);
}

void TableView::showCell(int index) {
    if (spare_.empty()) spare_.emplace_back(make<TableCell>());
    TableCell* cell = add(spare_.back().get());
    spare_.pop_back();
    shown_.push_back(cell);
    cell->index_ = index;
    fill(*cell);
}

void TableView::fill(TableCell& cell) {
    cell.setContentSize(source_.tableCellSizeForIndex(cell.index_));
    placeCell(cell);
    source_.tableCellAtIndex(cell, cell.index_);
}

void TableView::placeCell(TableCell& cell) const {
    const float start = starts_[cell.index_] - scroll_;
    const float top = height() - cell.height();
    // Vertical cells are measured down from the top: in a view 100 high, a cell of 40 that starts
    // 30 into the view gets y = 30.
    cell.setPosition(isVertical() ? Vec2{0, top - start} : Vec2{start, top});
}

}  // namespace engine
