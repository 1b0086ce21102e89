#pragma once

#include <gmock/gmock.h>

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/app/Host.h"
#include "game/board/BoardLayer.h"
#include "support/board/BoardPlan.h"
#include "support/board/SwapBot.h"

namespace veloria {

using support::BoardPlan;

/// A board under the barest rules: moves are counted, ice and stones wear down, and a turn ends when all is quiet.
class BareBoard : public BoardLayer {
public:
    BareBoard();

    using BoardLayer::changeBlockIgnoreCallback;
    using BoardLayer::gatherForShuffle;
    using BoardLayer::mappingBlockIndex;

    /// Hits a block as one of the three hammers does: alone, with its row and column, or with its neighbours.
    void hammer(int item, BlockSprite* target);

    /// The points and the type of every score label.
    std::vector<std::pair<int, int>> labels;
    std::vector<Cell> itemTargets;
    std::string startMessage;

private:
    void TurnOffSwapBlock() override;
    void startGameOver() override { gameOverFlg = true; }
    void AddScoreLabel() override {}
    void matchingScore(Vec2, int points, int type) override { labels.emplace_back(points, type); }
    void checkDarkTile(BlockSprite* block) override { tiles[block->cell()]->setImgIndex(TileKind::Plain); }
    void createDarkTile(tileSprite* tile) override { tile->showDarkness(); }
    void iceBlockMatchBonusCallback(BlockSprite* block) override;
    void stoneBlockMatchBonusCallback(BlockSprite* stone) override;
    void keyMissionFinshCallback(BlockSprite* key) override;
    void selectItemBlock(BlockSprite* target) override { itemTargets.push_back(target->cell()); }
    void changeItemMenuReset() override {}
    void showStartMessage(const StageMessage& message) override { startMessage = message.text; }

    void turnEndTick();

    int quietTicks = 0;
};

class BoardTest : public testing::Test, public support::Harness {
protected:
    BoardTest();

    /// Shows a new board of that stage document, as it is before the first frame of play.
    void open(const std::string& document);
    /// Opens a plan with the refill held back, so that a test sees the gaps, and waits until matches count.
    void start(const BoardPlan& plan);

    void dragBlock(Cell from, Cell to) { drag(at(from), at(to)); }
    /// Swaps, and waits for the board to be still and sound.
    void play(Cell from, Cell to);
    void settle();

    Vec2 at(Cell cell) const { return support::touchPoint(*board, cell); }
    std::string grid() const { return support::boardText(*board); }
    void expectGrid(const std::string& expected) const { EXPECT_EQ(grid(), support::tidyGrid(expected)); }

    BareBoard* board = nullptr;

private:
    class AbsentHost : public Host {
        void call(JavaClass, std::string_view, const std::vector<std::string>&) override {}
        std::optional<std::string> ask(JavaClass, std::string_view) override { return std::nullopt; }
    };

    AbsentHost host;
    GameApp application{{}, host, {.title = Scene::create}};
};

/// One swap and what it must leave behind.
struct Outcome {
    const char* name;
    const char* before;
    Cell from;
    Cell to;
    const char* after;
    int score;
};

class OutcomeTest : public BoardTest, public testing::WithParamInterface<Outcome> {};

inline std::string outcomeName(const testing::TestParamInfo<Outcome>& info) { return info.param.name; }

}  // namespace veloria
