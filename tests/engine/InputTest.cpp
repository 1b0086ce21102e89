/*
 * Plays touches, keys and typed text into a running scene and reads much of the outcome from one
 * shared log, to which listeners, buttons and table cells append as they are called. Comparing the
 * whole string checks order, repetition and silence at once. Touches supplies the listeners and
 * buttons, and Tables builds on it as the source of its own table.
 */
#include "engine/EngineTest.h"
#include "engine/scene/Input.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TextBox.h"

namespace engine {
namespace {

constexpr auto kFont = "fonts/aAtti.otf";

class Touches : public EngineTest {
protected:
    Node* addListener(const std::string& name, int z, bool swallows = false) {
        Node* node = root->add(Node::create(), {.z = z});
        const auto began = [=, this](const Touch&) {
            log += name;
            return true;
        };
        node->listenForTouches({.began = began, .swallows = swallows});
        return node;
    }

    MenuItem* addButton(Node* parent, Vec2 at) {
        return parent->add(Menu::create())
            ->add(MenuItem::create(box({40, 40}), box({40, 40}), logs("press")), {.at = at});
    }
};

TEST_F(Touches, GoTopmostFirstUntilSwallowed) {
    // The highest z goes first, and a hidden node still hears touches. The multi-touch listener
    // comes after the single ones, and the swallowing wall at z 1 silences it as well as "back ".
    addListener("back ", -1);
    addListener("front ", 2)->setVisible(false);
    Node* middle = addListener("middle ", 1);
    root->listenForMultiTouches({.began = [&](auto touches) { log += "all" + std::to_string(touches.size()); }});
    tap({5, 5});
    EXPECT_EQ(log, "front middle back all1");

    log.clear();
    middle->removeFromParent();
    addListener("wall", 1, true);
    tap({5, 5});
    EXPECT_EQ(log, "front wall");
}

TEST_F(Touches, PressOnlyAVisibleEnabledItemAtAnyOpacity) {
    const std::pair<std::function<void(MenuItem*)>, const char*> cases[] = {
        {[](MenuItem*) {}, "press"},
        {[](MenuItem* item) { item->parent()->setOpacity(0); }, "press"},
        {[](MenuItem* item) { item->setEnabled(false); }, "beneath"},
        {[](MenuItem* item) { item->setVisible(false); }, "beneath"},
        {[](MenuItem* item) { item->setX(200); }, "beneath"},
        {[](MenuItem* item) { item->parent()->parent()->setVisible(false); }, "beneath"},
        {[](MenuItem* item) { static_cast<Menu*>(item->parent())->setEnabled(false); }, "beneath"},
    };
    // A live button must keep the tap from this listener, so "press" stands alone in the log. Each
    // holder is removed again lest its button catch the next case's tap.
    addListener("beneath", -1);
    for (const auto& [change, expected] : cases) {
        log.clear();
        Node* holder = root->add(Node::create());
        change(addButton(holder, {50, 50}));
        tap({60, 60});
        EXPECT_EQ(log, expected);
        holder->removeFromParent();
    }
}

TEST_F(Touches, AreNoPressIfTheFingerLeavesOrTheItemIsSwitchedOffMeanwhile) {
    MenuItem* item = addButton(root, {50, 50});
    drag({50, 50}, {150, 50});
    input().touchDown(0, {50, 50});
    EXPECT_TRUE(item->pressedImage()->isVisible());
    item->setEnabled(false);
    input().touchUp(0, {50, 50});
    EXPECT_EQ(log, "");
    EXPECT_TRUE(item->normalImage()->isVisible());
}

TEST_F(Touches, OfTheWheelPinchButPressNothing) {
    addButton(root, {50, 50});
    root->listenForMultiTouches({.moved = [&](auto touches) {
        log += std::to_string(static_cast<int>(distance(touches[0].location, touches[1].location)));
    }});
    // The first pinch sets the fingers down 10 apart and reports no move; the second moves them to
    // 30.
    input().pinch({50, 50}, 10);
    input().pinch({50, 50}, 30);
    input().endPinch();
    EXPECT_EQ(log, "30");
}

TEST_F(Touches, KeysReachEveryListenerButNoneAddedMeanwhile) {
    root->listenForKeys({.pressed = [&](Key key) { log += std::to_string(static_cast<int>(key)); },
                         .released = [&](Key) { log += " up"; }});
    root->add(Node::create())->listenForKeys({.pressed = [&](Key) {
        log += "top";
        root->add(Node::create())->listenForKeys({.pressed = [&](Key) { log += "new"; }});
    }});
    pressBack();
    EXPECT_EQ(log, "top6 up");
}

TEST_F(Touches, ATextBoxTakesComposedTextUpToItsLimit) {
    files().setSearchPath("sd");
    TextBox* box = root->add(TextBox::create({.size = {180, 20},
                                              .background = "png/input.png",
                                              .fontFile = kFont,
                                              .placeholder = "쿠폰",
                                              .maxLength = 3,
                                              .onEditingEnded = logs("end")}),
                             {.at = {160, 300}});
    tapText("쿠폰");
    type("a한");
    // A pending composition shows in the box, survives Backspace and gives way to 글. The limit
    // counts characters, not bytes, so a한글 fits in 3 and xyz is cut off.
    input().textFocus()->setComposition("그");
    pressKey(Key::Backspace);
    EXPECT_THAT(shownTexts(), testing::ElementsAre("a한그"));
    type("글xyz");
    EXPECT_EQ(box->text(), "a한글");
    pressKey(Key::Backspace);
    pressKey(Key::Enter);
    tap({5, 5});
    EXPECT_EQ(box->text(), "a한");
    EXPECT_EQ(log, "end");

    tap(box);
    box->removeFromParent();
    EXPECT_EQ(input().textFocus(), nullptr);
}

/// 500 rows of 40, each with a button at its right, in a view of 200 that stands 100 above the bottom.
class Tables : public Touches, public TableSource {
protected:
    int numberOfCellsInTableView() const override { return rows; }
    Size tableCellSizeForIndex(int) const override { return {320, 40}; }
    void tableCellAtIndex(TableCell& cell, int) override {
        // A reused cell still has its button, so cellsBuilt counts cells made, not rows shown.
        if (!cell.children().empty()) return;
        addButton(&cell, {300, 20});
        ++cellsBuilt;
    }
    void tableCellTouched(TableCell& cell, Vec2) override { log += "row" + std::to_string(cell.index()); }

    int rows = 500;
    int cellsBuilt = 0;
    TableView* table =
        root->add(TableView::create(*this, {320, 200}, TableView::Direction::Vertical), {.at = {0, 100}});
};

TEST_F(Tables, TellTapsFromDragsLetMenusWinAndClipTouches) {
    addListener(",", -1);
    tap({50, 290});
    tap({300, 290});
    drag({50, 150}, {50, 170});
    EXPECT_EQ(log, ",row0press,");

    runFor(3);
    // The list's top lies at 200 - 20000 = -19800, so this scrolls 20 past it. Row 0 now spans y
    // 280 to 320, of which the view shows only the part below 300, and row 1 spans 240 to 280.
    table->setContentOffset({0, 200 - 500 * 40 + 20});
    log.clear();
    tap({300, 310});  // the hidden half of row 0's button
    tap({50, 270});
    EXPECT_EQ(log, ",,row1");
}

TEST_F(Tables, FlingThroughReloadsWithOnlyTheVisibleCells) {
    drag({50, 110}, {50, 290}, 3);
    const float released = table->contentOffset().y;
    table->reloadData();
    runFor(3);
    EXPECT_GT(table->contentOffset().y, released + 300);
    EXPECT_EQ(table->cellAt(0), nullptr);
    // Five rows fill the view and a sixth shows when scrolling stops between two, so more would
    // mean that cells are not reused.
    EXPECT_LE(cellsBuilt, 6);

    // Two rows take 80 of the view's 200, so at the top row 1 starts at 300 - 80 = 220.
    rows = 2;
    table->reloadData();
    runFor(2);
    ASSERT_NE(table->cellAt(1), nullptr);
    EXPECT_THAT(table->cellAt(1)->toWorld({}), IsNear({0, 220})) << "a short list springs back to the top";
}

TEST_F(Tables, LyingOnTheirSideKeepCellsAtTheTop) {
    table = root->add(TableView::create(*this, {320, 80}, TableView::Direction::Horizontal));
    table->setContentOffset({-400, 0});
    // Cells are 320 wide, so cell 2 starts at 640 - 400 = 240; being 40 high in a view of 80, it
    // starts at y 40 to touch the top. An offset of 50 would leave a gap before cell 0 and is
    // brought back to 0.
    EXPECT_THAT(table->cellAt(2)->toWorld({}), IsNear({240, 40}));
    table->setContentOffset({50, 0});
    EXPECT_EQ(table->contentOffset(), Vec2());
}

}  // namespace
}  // namespace engine
