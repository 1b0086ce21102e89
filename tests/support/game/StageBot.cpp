/*
 * Plays a stage by repeating one cycle: run the game until it wants input, check a resting board
 * for faults, act once. wantsInput decides when and act decides what: a message or pop-up goes
 * before the board, then comes a hammer by chance, else the best swap. The free functions score
 * cells, matches and swaps in points that mean something only beside one another. The bot's dice
 * and its fingers start from the same seed, so one more or one less roll changes the rest of the
 * game.
 */
#include "support/game/StageBot.h"

#include <algorithm>
#include <set>

#include "game/app/GameApp.h"
#include "game/play/FailPopup.h"
#include "game/play/PlayTags.h"
#include "support/board/BoardPlan.h"

namespace support {

using namespace veloria;

namespace {

/// Game seconds. The longest wait is a bonus time of many moves.
constexpr float kPatience = 120;
/// Longer than the pause between two steps of a cascade.
constexpr float kRestSeconds = 0.35;
// Ends a game that keeps moving but never finishes, which kPatience alone would not notice.
constexpr int kMaxActs = 1000;
constexpr Cell kSteps[] = {kUp, kDown, kLeft, kRight};

// Looks from the cell's neighbour to the edge, upwards or, on an upside-down board, downwards. The
// cell itself does not count.
bool isInKeysWay(const BoardState& board, Cell cell) {
    const Cell upstream = board.isUpsideDown() ? kDown : kUp;
    for (cell = cell + upstream; cell.onBoard(); cell = cell + upstream) {
        if (board.blocks[cell] && board.blocks[cell]->isKey()) return true;
    }
    return false;
}

int worthOfHitting(const BlockState* block) {
    if (!block) return 0;
    // The lower the count, the more urgent: 1 gives 70, 3 gives 30, and above 60 it stays at 10.
    // The max keeps a count of 0 from dividing by zero.
    if (block->get_bumbBlockFlg()) return 10 + 60 / std::max(block->get_BumbCount(), 1);
    return block->isStone() ? 10 : 0;
}

/// What removing the block of that cell does for the mission.
int worthOf(const BoardState& board, Cell cell) {
    const BlockSprite* block = board.blocks[cell];
    if (!block || block->isFiller()) return 0;
    int worth = 1 + worthOfHitting(block);
    if (board.tiles[cell]->liveDarkness() != TileKind::Plain) worth += 10;
    if (block->geticeFlg()) worth += block->isBead() ? 30 : 10;
    if (isInKeysWay(board, cell)) worth += 10;
    // The four neighbours count as hit too. A plain block in a key's way, beside a block with a
    // count of 3, is worth 1 + 10 + 30 = 41.
    for (Cell step : kSteps) worth += worthOfHitting(board.blocks[cell + step]);
    return worth;
}

bool blastReaches(const BlockState& special, Cell cell) {
    const Cell way = cell - special.cell();
    switch (special.specialKind()) {
        case SkillKind::Bomb: return std::abs(way.row) <= 1 && std::abs(way.col) <= 1;
        case SkillKind::ColumnLine: return way.col == 0;
        case SkillKind::RowLine: return way.row == 0;
        // Other kinds have no fixed reach; worthOfMatches gives a Flyer a flat 20 instead.
        default: return false;
    }
}

/// The worth of the matches through `block`, of the specials that they fire and of the one that they leave.
int worthOfMatches(const BoardState& board, BlockSprite* block) {
    // A set, since a block where a row and a column cross is in both chains: three and three make
    // five members, worth 20 in the bonus below.
    std::set<BlockSprite*> matched;
    for (const BlockList& chain :
         {getColChain(board.blocks, block), getRowChain(board.blocks, block), get4Chain(board.blocks, block)}) {
        if (chain.size() >= 3) matched.insert(chain.begin(), chain.end());
    }
    int worth = matched.size() > 3 ? 4 * static_cast<int>(matched.size()) : 0;
    for (const BlockSprite* member : matched) {
        worth += worthOf(board, member->cell()) + (member->specialKind() == SkillKind::Flyer ? 20 : 0);
        for (Cell cell : kCellsByRow) worth += blastReaches(*member, cell) ? worthOf(board, cell) : 0;
    }
    return worth;
}

int worthOfSwap(BoardState& board, CellPair cells) {
    BlockSprite* a = board.blocks[cells.first];
    BlockSprite* b = board.blocks[cells.second];
    if (a->isSpecial() && b->isSpecial()) return 100;
    if (a->isColourBomb() || b->isColourBomb()) return 50;
    // Tries the swap on the game's own board, so it must be taken back before returning. The
    // shortcuts above leave before anything has moved.
    board.blocks.exchange(a, b);
    const int worth = worthOfMatches(board, a) + worthOfMatches(board, b);
    board.blocks.exchange(a, b);
    return worth;
}

}  // namespace

StageBot::StageBot(Harness& harness, std::uint64_t seed, BotHabits habits)
    : harness(harness),
      play(Harness::find<PlayLayer>()),
      seed(seed),
      habits(habits),
      dice(seed),
      fingers(harness, *play, seed) {}

testing::AssertionResult StageBot::playToEnd() {
    return playUntil([] { return false; });
}

testing::AssertionResult StageBot::playUntil(const std::function<bool()>& done) {
    for (int acts = 0; acts < kMaxActs; ++acts) {
        // Each act needs a rest of its own; without this, the stillness before the last act would
        // count.
        stillSince = harness.now();
        const auto over = [&] { return play->leaving || done(); };
        if (!harness.runUntil([&] { return over() || wantsInput(); }, kPatience)) return failure("it hangs");
        if (over()) return testing::AssertionSuccess();
        // For these three wantsInput does not ask whether the board is still, so it may be in
        // mid-move and is not judged.
        if (!play->npcMsgFlg && !play->pauseFlg && !play->failPopupFlg) {
            if (const std::string fault = findFault(*play); !fault.empty()) return failure(fault);
        }
        act();
        if (habits.restless && chance(30)) hurry();
        if (habits.restless && chance(30)) interrupt();
    }
    return failure("it does not end");
}

bool StageBot::wantsInput() {
    if (director().isChangingScene()) return false;
    if (play->npcMsgFlg || play->pauseFlg || play->failPopupFlg) return true;
    const bool playable = !play->gameOverFlg && !play->gameEndFlg && !play->itemModeFlg && isStill(*play);
    // Every check of a busy board restarts the clock, so a short lull between two steps of a
    // cascade does not pass for rest.
    if (!playable) stillSince = harness.now();
    return harness.now() - stillSince > kRestSeconds;
}

// The hammer's die is rolled even at 0 percent, where it never wins.
void StageBot::act() {
    if (play->npcMsgFlg) {
        if (const Sprite* next = Harness::findSprite("close_btn_type2.png")) harness.tap(next);
        harness.runFor(0.5);
    } else if (play->failPopupFlg) {
        answerFailPopup();
    } else if (play->pauseFlg) {
        resume();
    } else if (chance(habits.hammers)) {
        swingHammer();
    } else {
        swapGreedily();
    }
}

/// Acts again while the bosses are still at work.
void StageBot::hurry() {
    const auto turnIsOver = [this] { return !play->runTurnIngFlg && play->touchEnableFlg && play->isSettled(); };
    if (!harness.runUntil(turnIsOver, 10) || play->gameOverFlg || play->gameEndFlg || play->npcMsgFlg) return;
    if (play->leaving || play->itemModeFlg || play->shuffleIngFlg) return;
    harness.runFor(0.1f * dice.between(0, 8));
    act();
}

void StageBot::interrupt() {
    harness.runFor(0.05f * dice.between(0, 40));
    if (play->leaving || play->gameOverFlg || play->npcMsgFlg || play->pauseFlg) return;
    switch (dice.between(0, 2)) {
        case 0: return harness.pressBack();
        // A 2 matches no case and goes on to the trip to the background.
        case 1: return fingers.fidget();
    }
    app().applicationDidEnterBackground();
    harness.step(3);
    app().applicationWillEnterForeground();
}

void StageBot::answerFailPopup() {
    harness.runFor(0.6);
    if (!play->failPopupFlg) return;  // a late clear
    if (habits.continues == 0 || app().crystalCount < kContinuePrice) return harness.tapText("그만하기");
    // Counts down the bot's own copy of the habits, so the limit holds for the whole stage.
    --habits.continues;
    harness.tapText("이어하기");
    harness.runFor(0.4);
    harness.tapText("네");
    harness.runFor(0.7);
}

void StageBot::resume() {
    harness.runFor(0.1f * dice.between(1, 30));
    harness.pressBack();
    harness.runFor(0.4);
}

void StageBot::swingHammer() {
    const int item = dice.between(0, kHammerKinds - 1);
    // Returning without a move is fine: playUntil comes round again, at the cost of one act.
    if (!isInStock(item)) return;
    harness.tap(play->child(PlayTag::kFirstItemMenu + item)->child(PlayTag::kFirstItemButton + item));
    harness.runFor(0.6);
    if (!play->itemModeFlg) return;
    const auto worth = [this](Cell cell) { return worthOf(*play, cell); };
    // Half the time the best cell, else any cell at all, so that useless targets are tried as
    // well.
    harness.tap(touchPoint(
        *play, chance(50) ? std::ranges::max(kCellsByRow, {}, worth) : kCellsByRow[dice.between(0, kCellCount - 1)]));
    harness.tapPicture(chance(15) ? "close_s.png" : "ok_btn.png");
    harness.runFor(0.6);
}

void StageBot::swapGreedily() {
    const std::vector<CellPair> swaps = legalSwaps(*play);
    if (swaps.empty()) return harness.runFor(3);  // for the shuffle
    CellPair best;
    int bestWorth = -1;
    for (const CellPair& cells : swaps) {
        // Four times the worth leaves room for a roll of 0 to 3 that only breaks ties: worth 5
        // gives 20 to 23, worth 6 at least 24. Starting from -1, even a swap worth nothing can be
        // chosen.
        const int worth = 4 * worthOfSwap(*play, cells) + dice.between(0, 3);
        if (worth > bestWorth) std::tie(best, bestWorth) = std::pair(cells, worth);
    }
    fingers.swap(best);
}

testing::AssertionResult StageBot::failure(std::string_view what) const {
    return testing::AssertionFailure() << fmt::format(
               "stage {}, seed {}, turn {}, {} moves left: {}\n{}the screen says {}", app().playStage, seed,
               play->turnCount, play->movesLeft, what, boardText(*play), testing::PrintToString(Harness::shownTexts()));
}

}  // namespace support
