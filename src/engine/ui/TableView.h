#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// A row or column of a TableView. Its children are placed from its lower-left corner.
class TableCell : public Node {
public:
    int index() const { return index_; }

private:
    friend class TableView;
    int index_ = 0;
};

/// What a TableView shows. It must outlive the view, as an ancestor of the view does.
class TableSource {
public:
    virtual int numberOfCellsInTableView() const = 0;
    virtual Size tableCellSizeForIndex(int index) const = 0;
    /// Fills `cell`, which is new and empty or still has the children of its last use.
    virtual void tableCellAtIndex(TableCell& cell, int index) = 0;
    /// A tap that no menu of the cell took, at a point of the screen.
    virtual void tableCellTouched(TableCell& /*cell*/, Vec2 /*location*/) {}

protected:
    ~TableSource() = default;
};

/// A scrolling list that keeps only its visible cells alive, placed by its lower-left corner. Cell 0 is at the top
/// or at the left; the cells of a horizontal table sit at the top of the view. It clips drawing and touches, and
/// swallows none.
class TableView : public Node {
public:
    enum class Direction { Horizontal, Vertical };

    TableView(TableSource& source, Size size, Direction direction);
    static TableView* create(TableSource& source, Size size, Direction direction) {
        return make<TableView>(source, size, direction);
    }

    /// Counts the cells and fills the visible ones again. The place in the list, a drag and a fling all stay.
    void reloadData();
    /// Null unless that cell is in view.
    TableCell* cellAt(int index) const;

    /// Where the lower-left corner of the whole list is, in the view's space.
    Vec2 contentOffset() const;
    /// Goes there at once, as far as the list reaches.
    void setContentOffset(Vec2 offset);

    void setTouchEnabled(bool enabled);

protected:
    void onEnter() override { scheduleUpdate(); }
    void update(float seconds) override;
    bool clipsChildren() const override { return true; }

private:
    struct Drag {
        int touchId;
        bool scrolls = false;
        float sinceLastFrame = 0;
    };

    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void glide(float seconds);

    bool isVertical() const { return direction_ == Direction::Vertical; }
    float viewLength() const { return isVertical() ? height() : width(); }
    float overshoot() const;
    void scrollTo(float scroll);
    void showCell(int index);
    void fill(TableCell& cell);
    void placeCell(TableCell& cell) const;

    TableSource& source_;
    Direction direction_;
    /// Where each cell begins along the list, and last where the list ends.
    std::vector<float> starts_{0};
    std::vector<TableCell*> shown_;
    std::vector<Ref<TableCell>> spare_;
    /// How far the view is from the beginning of the list.
    float scroll_ = 0;
    float velocity_ = 0;
    std::optional<Drag> drag_;
    bool touchEnabled_ = true;
};

}  // namespace engine
