/*
 * Uses the items of a stage on small boards and checks marks, cleared blocks, stock and the shops.
 * An item goes from a tap on its button through a chosen target and OK to a request, and the
 * server's answer decides which effect runs and what the new stock is. Tests therefore replace
 * that answer to see how odd ones are borne. After nearly every path the same check follows: item
 * mode must be over, with no panel, spinner or mark left behind.
 */
#include "game/play/PlayFixture.h"

namespace veloria {
namespace {

// Three rows of five in which no three alike stand in a line, so nothing matches before the item
// is used.
constexpr auto kField = "0 1 2 3 0\n 2 3 0 1 2\n 0 1 2 3 0d\n";

class ItemTest : public PlayTest {
protected:
    /// The tags of the marks of the hammer's area.
    std::vector<int> marks() const {
        std::vector<int> tags;
        for (const Ref<Node>& node : play->children()) {
            if (node->tag() >= PlayTag::kFirstItemHighlight && node->tag() <= PlayTag::kLastItemHighlight) {
                tags.push_back(node->tag());
            }
        }
        // Children come in the order they were added, so the tags are sorted to compare them with
        // a fixed list.
        std::ranges::sort(tags);
        return tags;
    }
    int blocksInField() const {
        // The test boards use the first three rows. Filler is left out, so only blocks that were
        // laid out or fell in are counted.
        return play->blocks.count([](const BlockState& block) { return block.getRow() < 3 && !block.isFiller(); });
    }
    void expectIdle() {
        awaitRest();
        // The board may rest before the panel has finished closing, hence the extra wait before
        // the checks.
        runFor(0.6);
        EXPECT_FALSE(play->itemRequestFlg || play->child(kSpinnerTag) || play->child(PlayTag::kItemPanel));
        EXPECT_THAT(marks(), testing::IsEmpty());
    }
};

TEST_F(ItemTest, EachHammerMarksAndClearsItsAreaAndSpendsNoMove) {
    // The area is the number of blocks hit besides the target. In a field of five by three the
    // cross takes 4 in the row and 2 in the column, which makes 6.
    for (const auto& [item, area] : {std::pair{kLightningHammer, 0}, {kGiantHammer, 8}, {kCrossHammer, 6}}) {
        start({.grid = "0 1 2 3 0 #\n 2 3 0 1 2 #\n 0 1 2 3 0 # 1d"});
        for (BlockSprite* block : play->blocks) block->setdontMoveFlg(block->getRow() < 3);  // so that nothing falls
        tapItem(item);
        tap(at({1, 2}));
        // The cross also marks two places that hold no counted block, so it shows 8 marks for 6
        // cleared blocks.
        const int spare = item == kCrossHammer ? 2 : 0;
        EXPECT_EQ(std::ssize(marks()), area + spare);
        tap(Vec2{300, 470});
        EXPECT_EQ(play->itemTargetBlock->cell(), (Cell{1, 2})) << "a miss keeps the target";

        tapPicture("ok_btn.png");
        ASSERT_TRUE(runUntil([this] { return !play->itemModeFlg; }));
        runFor(1);
        // The field holds 15 blocks and the spare one beside it, 16 in all. The giant hammer takes
        // the target and 8 more and leaves 7.
        EXPECT_EQ(blocksInField(), 16 - 1 - area);
        EXPECT_EQ(labelText(PlayTag::kFirstItemCount + item), "2");
        EXPECT_EQ(play->movesLeft + play->turnCount, BoardPlan().moves);
    }
}

TEST_F(ItemTest, TheMarksAreNamedByTheirWayFromTheTargetOrByTheirCells) {
    using testing::ElementsAre;
    start({kField});
    tapItem(kGiantHammer);
    tap(at({0, 0}));
    // Each tag stands for one direction from the target. In the corner the row above and the
    // column to the left are missing, which leaves three of eight; at {0, 2} only the row above
    // is, which leaves five.
    EXPECT_THAT(marks(), ElementsAre(601, 604, 607));
    tap(at({0, 2}));
    EXPECT_THAT(marks(), ElementsAre(600, 601, 604, 606, 607));
    tap(at({1, 1}));
    EXPECT_THAT(marks(), ElementsAre(600, 601, 602, 603, 604, 605, 606, 607));
    screenshot("play-hammer");
    tapPicture("close_s.png");
    runFor(0.6);

    tapItem(kCrossHammer);
    tap(at({1, 1}));
    // The cross names its marks by cell, counted in rows of nine: {0, 1} is 1, {1, 0} is 9 and {2,
    // 1} is 19. The target itself, 10, gets no mark.
    const int firstMark = PlayTag::kFirstItemHighlight;
    EXPECT_THAT(marks(),
                testing::IsSupersetOf({firstMark + 1, firstMark + 9, firstMark + 11, firstMark + 13, firstMark + 19}));
    EXPECT_THAT(marks(), testing::Not(testing::Contains(firstMark + 10)));
    tapPicture("close_s.png");
    expectIdle();
}

TEST_F(ItemTest, AnAreaIsClearedWhateverStandsInItsMiddle) {
    const std::pair<const char*, int> survivorsByMiddle[] = {{"S1", 0}, {"S3", 1}, {"3i1", 1}, {"3i3", 1},
                                                             {"K", 1},  {"3b", 0}, {"=138", 0}};
    // Seven middles with two hammers use each hammer seven times, more than the usual stock of 3.
    server.editPlayer([](server::Player& player) { player.items[kCrossHammer] = player.items[kGiantHammer] = 99; });
    for (const auto& [middle, survivors] : survivorsByMiddle) {
        for (const Hammer item : {kCrossHammer, kGiantHammer}) {
            // The middle has four neighbours and holes at the corners, so both hammers clear the
            // same blocks. The last block of the first row lies outside either area and is the 1
            // in the count below.
            start({.grid = fmt::format("# 1 # # 1d\n 2 {} 0\n # 1", middle)});
            swingHammer(item, {1, 1});
            expectIdle();
            EXPECT_EQ(blocksInField(), 1 + survivors) << "hammer " << item << " on " << middle << ":\n" << grid();
        }
    }
}

TEST_F(ItemTest, TheShuffleHammerDealsAnew) {
    start({.grid = "S2 1i1 0 1 2 3 0 1 2d"});
    swingHammer(kShuffleItem, {0, 4});
    step(3);
    EXPECT_TRUE(play->shuffleIngFlg);
    // The back button would normally open the pause, which must not happen in the middle of a
    // shuffle.
    pressBack();
    EXPECT_FALSE(play->pauseFlg);
    ASSERT_TRUE(runUntil([this] { return !play->shuffleIngFlg; }));
    EXPECT_EQ(app().itemCounts[kShuffleItem], 2);
    // The piece in the first cell keeps its place while the others are dealt anew.
    EXPECT_THAT(grid(), testing::StartsWith("S"));
}

TEST_F(ItemTest, APanelThatIsClosingSpendsNothing) {
    start({kField});
    tapItem(kCrossHammer);
    tapPicture("close_s.png");
    play->child(PlayTag::kFirstItemMenu + kShuffleItem)->setVisible(false);  // it lies beneath OK
    // The panel is still on screen while it closes, so OK can be hit, but no request may follow.
    tapPicture("ok_btn.png");
    expectIdle();
    EXPECT_EQ(server.requestCount(kUseItemPath), 0);
    passTurn();
}

TEST_F(ItemTest, ItemModeEndsWhateverTheAnswer) {
    start({kField});
    const std::string before = grid();
    // No JSON at all, success without an effect, and fields of the wrong type. In none of them is
    // there an effect to run, yet item mode has to end.
    for (const char* answer : {"not JSON", R"({"resultCode":0})", R"({"itemData":[{"item0":true}],"item":[7]})"}) {
        replyWith(kUseItemPath, answer);
        swingHammer(kLightningHammer, {1, 1});
        expectIdle();
    }
    // Here the answer asks for the lightning effect, which needs a target block, while the shuffle
    // was used without one.
    replyWith(kUseItemPath, R"({"resultCode":0,"item":[{"item_index":0}]})");
    swingHammer(kShuffleItem, {1, 1});  // which has no target
    expectIdle();
    EXPECT_EQ(grid(), before);
    // None of the answers carried a usable count, so the stock stays as it was.
    EXPECT_EQ(app().itemCounts[kLightningHammer], 3);

    failRequests(kUseItemPath);
    swingHammer(kLightningHammer, {1, 1});
    settle();
    EXPECT_EQ(fatalPopupTitle(), "네트워크 오류");
}

TEST_F(ItemTest, TenThousandEffectsInAnAnswerShowNoMoreThanThereAreItems) {
    start({kField});
    std::string effects = R"({"item_index":0})";
    for (int effect = 1; effect < 10'000; ++effect) effects += R"(,{"item_index":0})";
    replyWith(kUseItemPath, R"({"resultCode":0,"item":[)" + effects + "]}");
    swingHammer(kLightningHammer, {1, 1});
    expectIdle();
    // Each effect plays this sound once, so the count shows that the list was cut at the number of
    // item kinds.
    EXPECT_EQ(timesPlayed("five_match_connect_line"), kHammerKinds);
}

TEST_F(ItemTest, TenThousandWalletsInAnAnswerAreNoMoreNewsThanThereAreItems) {
    start({kField});
    int news = 0;
    play->observe(notification::kBuyItemCall, [&news] { ++news; });
    std::string wallets = R"({"item0":6})";
    for (int wallet = 1; wallet < 10'000; ++wallet) wallets += R"(,{"item0":6})";
    replyWith(kUseItemPath, R"({"resultCode":0,"itemData":[)" + wallets + R"(],"item":[{"item_index":0}]})");
    swingHammer(kLightningHammer, {1, 1});
    expectIdle();
    // Every piece of news makes its observers do work, so their number is bounded however long the
    // list is. The stock still ends at the 6 that each entry gives.
    EXPECT_LE(news, kHammerKinds);
    EXPECT_EQ(labelText(PlayTag::kFirstItemCount + kLightningHammer), "6");
    EXPECT_EQ(timesPlayed("five_match_connect_line"), 1);
}

TEST_F(ItemTest, EachWalletOfTheAnswerIsNewsAndTheAnswerNamesTheEffect) {
    // The first answer has two wallets and a bare 7, which is skipped, so there are two pieces of
    // news. Both answers name item 7, and the shuffle runs although the lightning hammer was used.
    const std::pair<const char*, int> newsByAnswer[] = {
        {R"({"resultCode":0,"itemData":[{"item0":5},7,{"item0":7}],"item":[{"item_index":7}]})", 2},
        {R"({"resultCode":0,"item":[{"item_index":7}]})", 0}};
    for (const auto& [answer, expected] : newsByAnswer) {
        start({kField});
        int news = 0;
        play->observe(notification::kBuyItemCall, [&news] { ++news; });
        replyWith(kUseItemPath, answer);
        swingHammer(kLightningHammer, {1, 1});
        runFor(0.5);
        EXPECT_EQ(news, expected) << answer;
        EXPECT_TRUE(play->shuffleIngFlg) << answer;
    }
    // The later wallet wins over the 5 before it, and the second answer, which has none, leaves
    // the 7 in place.
    EXPECT_EQ(labelText(PlayTag::kFirstItemCount + kLightningHammer), "7");
}

TEST_F(ItemTest, TheItemShopClosedLeavesTheSelectionAlone) {
    // With none in stock, a tap on the item opens the shop instead of item mode.
    app().itemCounts[kCrossHammer] = 0;
    start({kField});
    tap(at({1, 1}));
    BlockSprite* selected = play->m_srcBlock;
    ASSERT_TRUE(selected);
    tapItem(kCrossHammer);
    ASSERT_TRUE(play->child(BoardTag::kItemShop));
    pressBack();
    runFor(1);
    EXPECT_FALSE(play->child(BoardTag::kItemShop));
    // Opening and closing the shop must not drop the block the player had picked before.
    EXPECT_EQ(play->m_srcBlock, selected);
    EXPECT_EQ(play->selectedIndex, (Cell{1, 1}).index());
    tapItem(kGiantHammer);
    EXPECT_TRUE(play->itemModeFlg);
}

TEST_F(ItemTest, ItemModeEndsWhenTheTargetLeavesUnderTheBeamOrThereIsNone) {
    start({.grid = "0 0 1 # 2d"});
    swingHammer(kGiantHammer, {0, 0});
    runFor(0.5);
    // Taking the target away while the effect runs leaves nothing to hit: item mode ends and the
    // grid stays whole.
    play->itemTargetBlock = nullptr;  // as the board does when a block leaves
    expectIdle();
    expectGrid("0 0 1 # 2");

    // With every block barred from items there is no possible target, so item mode must end by
    // itself and the pause work again.
    for (BlockSprite* block : play->blocks) block->setDontUsedItemFlg(true);
    tapItem(kLightningHammer);
    expectIdle();
    tapPicture("setup_btn.png");
    EXPECT_TRUE(play->pauseFlg);
}

TEST_F(ItemTest, ClosedHammersStayClosed) {
    open(BoardPlan{.grid = "0 0 1 0d", .more = R"("itemSetting":[{"ingame_lock_item2":1}])"}.document());
    runFor(1.1);
    // An open hammer is tried first, to show that the lock holds for the one item and not for the
    // whole bar.
    tapItem(kGiantHammer);
    tapPicture("close_s.png");
    runFor(0.6);
    tapItem(kCrossHammer);
    EXPECT_FALSE(play->itemModeFlg);
    EXPECT_TRUE(findSprite("item_2_close.png") && findSprite("item_3_normal.png"));
    EXPECT_FALSE(findSprite("item_2_count_bg.png"));
}

TEST_F(ItemTest, AnEmptyStockLeadsThroughTheShopsWhichHoldTheStage) {
    // The server and the app hold separate counts, so both are emptied. The crystals are taken
    // from the app alone, and the server can still pay once the app's total is restored.
    server.editPlayer([](server::Player& player) { player.items[kGiantHammer] = 0; });
    app().itemCounts[kGiantHammer] = 0;
    app().crystalCount = 0;
    start({kField});
    EXPECT_TRUE(findSprite("item_plus_mark.png"));
    const auto buy = [this] {
        tapText("28");
        runFor(0.5);
        tapText("확인");
        runFor(2);
    };
    tapItem(kGiantHammer);
    buy();
    ASSERT_TRUE(play->child(kCrystalShopTag));
    // The crystal shop takes the place of the item shop, which comes back when the player returns.
    EXPECT_FALSE(play->child(BoardTag::kItemShop));

    const Vec2 spare = at({6, 3});
    // Neither a swap nor a call to pause may reach the stage beneath a shop.
    drag(spare, at({6, 2}));
    post(notification::kPausePlayLayerCall);
    EXPECT_EQ(play->movesLeft, BoardPlan().moves);
    EXPECT_FALSE(play->pauseFlg);

    // 30 covers the price of 28, so the second attempt goes through and the pack brings 3 hammers.
    app().crystalCount = 30;
    pressBack();
    runFor(2);
    ASSERT_TRUE(findLabel("거대 망치 팩"));
    buy();
    if (play->child(BoardTag::kItemShop)) pressBack();
    runFor(1.5);
    EXPECT_EQ(labelText(PlayTag::kFirstItemCount + kGiantHammer), "3");
    EXPECT_FALSE(findSprite("item_plus_mark.png"));
    tapItem(kGiantHammer);
    EXPECT_TRUE(play->itemModeFlg);
}

}  // namespace
}  // namespace veloria
