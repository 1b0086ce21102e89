/*
 * Implements the steps that the play tests share: log in, open a stage, make moves, wait for the
 * board to settle and collect the result. start() puts four spare moves above the plan,
 * spareMove() and passTurn() use them up, and grid() cuts them off again, so tests see only their
 * own rows. Everything works on the play layer that open() stored last, so open() or start() has
 * to come first.
 */
#include "game/play/PlayFixture.h"

namespace veloria {
namespace {

// Swapping the 5 with the 4 to its right lines up three 4s, so each of the four groups is good for
// one move. The # cells keep the groups apart from each other and from the plan.
constexpr auto kSpareRows = "4 4 5 4 # 4 4 5 4\n#\n4 4 5 4 # 4 4 5 4\n#\n";
// Must equal the number of lines in kSpareRows, because grid() removes that many.
constexpr int kSpareRowCount = 4;

}  // namespace

void PlayTest::SetUp() {
    server.clearStagesUpTo(kStage - 1);
    logIn();
    app().scenes.world = [] {
        Scene* scene = Scene::create();
        scene->setTag(kWorldStandInTag);
        return scene;
    };
}

void PlayTest::open(const std::string& document, int stage) {
    enterPlay(stage, document);
    play = find<PlayLayer>();
}

void PlayTest::start(BoardPlan plan) {
    plan.grid = kSpareRows + plan.grid;
    // The extra members are joined as JSON text, so a comma is needed only when the plan brought
    // some of its own.
    plan.more += plan.more.empty() ? "" : ",";
    plan.more += kAllHammers;
    open(plan.document());
    if (plan.grid.find('^') == std::string::npos) {
        // Has to happen before time runs on, or the first gaps could already be refilled.
        for (tileSprite* tile : play->tiles) tile->setIsCreateBlockPointFlg(false);
    }
    runFor(1.1);
}

void PlayTest::playTurn(Cell from, Cell to) {
    // Read before the swap, since the wait below is for a count above this one. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    const int turn = play->turnCount;
    swap(from, to);
    ASSERT_TRUE(runUntil([&] { return play->turnCount > turn; })) << grid();
    awaitRest();
}

void PlayTest::spareMove() {
    // Relies on legalSwaps() listing the moves of the spare rows after those of the plan below
    // them.
    const support::CellPair cells = support::legalSwaps(*play).back();
    swap(cells.first, cells.second);
}

void PlayTest::passTurn() {
    const support::CellPair cells = support::legalSwaps(*play).back();
    playTurn(cells.first, cells.second);
}

void PlayTest::awaitRest() {
    ASSERT_TRUE(runUntil([this] { return !play->itemModeFlg && support::isStill(*play); })) << grid();
    // Each wait for rest also checks the board for inconsistencies, so a test that passes turns
    // gets this check for nothing.
    EXPECT_EQ(support::findFault(*play), "") << grid();
}

void PlayTest::awaitFailPopup() {
    ASSERT_TRUE(runUntil([this] { return play->failPopupFlg; })) << grid();
    runFor(0.6);
}

PlayResultRecord PlayTest::awaitResult() {
    EXPECT_TRUE(runUntil([] { return director().runningScene()->tag() == kWorldStandInTag; }, 60)) << grid();
    const std::optional<PlayResultRecord> record = app().pendingResults.next();
    // EXPECT, because ASSERT cannot be used in a function that returns a value. Without a record
    // the caller gets a default one and its own checks go on.
    EXPECT_TRUE(record);
    return record.value_or(PlayResultRecord{});
}

void PlayTest::tapItem(int item) {
    tap(play->child(PlayTag::kFirstItemMenu + item)->child(PlayTag::kFirstItemButton + item));
    runFor(0.6);
}

void PlayTest::swingHammer(int item, Cell target) {
    tapItem(item);
    tap(at(target));
    tapPicture("ok_btn.png");
}

std::string PlayTest::grid() const {
    std::string text = support::boardText(*play);
    // Each pass drops one line with its line break. Without a line break, npos + 1 is 0 and
    // nothing is erased.
    for (int row = 0; row < kSpareRowCount; ++row) text.erase(0, text.find('\n') + 1);
    return text;
}

}  // namespace veloria
