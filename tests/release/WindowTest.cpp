// The real program in a real window, played from outside: by its pixels, with the mouse.
//
// A headless game first rehearses the way, to learn where things stand and what they look like.

#include <algorithm>
#include <map>
#include <set>
#include <thread>

#include "game/play/PlayLayer.h"
#include "release/VirtualScreen.h"
#include "support/game/StageBot.h"
#include "support/game/WorldFixture.h"

namespace veloria {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 360, kHeight = 640;
constexpr auto kPatience = 240s;

Vec2 toPixels(Vec2 point) { return {point.x * kWidth / screenWidth(), kHeight - point.y * kHeight / screenHeight()}; }

/// The mean colour of a few pixels around `pixel`.
Tint colourAt(const Image& image, Vec2 pixel, int reach) {
    Tint sum{0, 0, 0, 0};
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            const std::uint8_t* rgb = image.at(static_cast<int>(pixel.x) + x, static_cast<int>(pixel.y) + y);
            sum = sum + Tint::of({rgb[0], rgb[1], rgb[2]});
        }
    }
    return sum * (1 / sum.a);
}

float difference(Tint a, Tint b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

/// A small part of the screen as it looked in the rehearsal.
struct Landmark {
    Vec2 pixel;
    Image screen;

    bool isIn(const Image& other) const {
        float total = 0;
        for (const Vec2 offset : {Vec2{0, 0}, {-6, 0}, {6, 0}, {0, -6}, {0, 6}}) {
            total += difference(colourAt(screen, pixel + offset, 2), colourAt(other, pixel + offset, 2));
        }
        return total < 0.8f;
    }
};

using Colours = std::map<int, int>;  ///< by cell index

/// The cells of the runs of three or more.
std::set<int> runsIn(const Colours& colours) {
    std::set<int> cells;
    const auto colourOf = [&](Cell cell) {
        return cell.onBoard() && colours.contains(cell.index()) ? colours.at(cell.index()) : -1;
    };
    for (const Cell cell : kCellsByRow) {
        for (const Cell step : {kUp, kRight}) {
            if (colourOf(cell) < 0 || colourOf(cell - step) != colourOf(cell) ||
                colourOf(cell + step) != colourOf(cell))
                continue;
            cells.insert({(cell - step).index(), cell.index(), (cell + step).index()});
        }
    }
    return cells;
}

class RealWindow : public WorldFixture {
protected:
    RealWindow() : WorldFixture({.frameSize = {kWidth, kHeight}}) {}

    Landmark remember(const Node* node) { return {toPixels(node->toWorld(node->contentCenter())), capture()}; }
    Vec2 firstStagePixel() const { return toPixels(map()->toWorld(layout()[layout().stageStart(1)].position)); }

    void rehearse() {
        logIn();
        runFor(3);
        titleButton = remember(findSprite("title_start_btn.png"));
        enterWorldMap();
        gate = firstStagePixel();
        walkToStage(1);
        runFor(4);
        nextButton = remember(findSprite("close_btn_type2.png"));
        dismiss(popup::kStory);
        awaitArrival();
        firstStage = firstStagePixel();
        walkToStage(1);
        dismiss(popup::kStartCutScene);
        runFor(4);
        startButton = remember(findLabel("시작하기"));
        tapText("시작하기");
        runFor(6);
        tap({160, 70});
        runFor(2);
        rehearseBoard(*find<PlayLayer>());
        ASSERT_TRUE(support::StageBot(*this, 1).playToEnd());
        runFor(6);
        clearSign = remember(findSprite("t_clear.png"));
        dismiss(popup::kResult);
        runFor(2);
        pressBack();
        runFor(1);
        quitButton = remember(findLabel("종료"));
    }

    void rehearseBoard(const PlayLayer& play) {
        pauseButton = remember(findSprite("setup_btn.png"));
        for (const BlockSprite* block : play.blocks) {
            const int index = block->cell().index();
            cellPixels[index] = toPixels(play.cellCentre(*block));
            blockColours[block->pictureName()] = colourAt(pauseButton.screen, cellPixels[index], 8);
            if (play.tiles[block->cell()]->liveDarkness() != TileKind::Plain) darkCells.insert(index);
        }
    }

    /// Repeats `act` until the screen passes `done`.
    testing::AssertionResult until(
        const std::function<bool(const Image&)>& done, const std::function<void()>& act = [] {}) {
        for (const auto deadline = std::chrono::steady_clock::now() + kPatience; !done(screen.look());) {
            if (std::chrono::steady_clock::now() > deadline) {
                savePng(screen.look(), "window-test-failure.png");
                return testing::AssertionFailure() << "see window-test-failure.png";
            }
            act();
            std::this_thread::sleep_for(400ms);
        }
        return testing::AssertionSuccess();
    }
    static auto shows(const Landmark& mark) {
        return [&mark](const Image& image) { return mark.isIn(image); };
    }
    static auto lacks(const Landmark& mark) {
        return [&mark](const Image& image) { return !mark.isIn(image); };
    }
    static auto clicks(Vec2 pixel) {
        return [pixel] { support::VirtualScreen::stroke({pixel}); };
    }

    Colours readBoard() const {
        const Image image = screen.look();
        Colours colours;
        for (const auto& [index, pixel] : cellPixels) {
            const Tint seen = colourAt(image, pixel, 8);
            const auto nearest =
                std::ranges::min_element(blockColours, {}, [&](auto& known) { return difference(known.second, seen); });
            colours[index] = static_cast<int>(std::distance(blockColours.begin(), nearest));
        }
        return colours;
    }

    /// If the board is at rest, makes the swap that takes most of the cells that may still be dark.
    void makeMove() {
        const Colours colours = readBoard();
        std::this_thread::sleep_for(700ms);
        if (readBoard() != colours || !pauseButton.isIn(screen.look())) return;

        std::pair<int, int> best;
        std::set<int> bestCells;
        std::size_t bestWorth = 0;
        for (const auto& [from, colour] : colours) {
            for (const int to : {from + 1, from + boardWidth}) {
                if (!colours.contains(to)) continue;
                Colours swapped = colours;
                std::swap(swapped[from], swapped[to]);
                std::set<int> cells = runsIn(swapped);
                std::size_t worth =
                    cells.empty() ? 0 : random_int(1, 9);  // so that a misread block is not tried for ever
                for (const int cell : cells) worth += 10 * darkCells.count(cell);
                if (worth > bestWorth)
                    std::tie(best, bestCells, bestWorth) = std::tuple(std::pair(from, to), cells, worth);
            }
        }
        if (bestWorth == 0) return;
        support::VirtualScreen::stroke({cellPixels[best.first], cellPixels[best.second]});
        std::this_thread::sleep_for(1s);
        if (readBoard() != colours) std::erase_if(darkCells, [&](int cell) { return bestCells.contains(cell); });
    }

    support::VirtualScreen screen{kWidth, kHeight};
    Landmark titleButton, nextButton, startButton, pauseButton, clearSign, quitButton;
    Vec2 gate, firstStage;
    std::map<int, Vec2> cellPixels;
    std::map<std::string, Tint> blockColours;
    std::set<int> darkCells;
};

TEST_F(RealWindow, ANewPlayerIsClickedFromTheTitleToAClearedStageAndQuits) {
    ASSERT_NO_FATAL_FAILURE(rehearse());
    const support::TempFolder data;
    support::Process veloria(
        {VELORIA_PROGRAM, "--data-dir", data.path(), "--size", fmt::format("{}x{}", kWidth, kHeight)});

    ASSERT_TRUE(until(shows(titleButton)));
    ASSERT_TRUE(until(lacks(titleButton), clicks(titleButton.pixel)));
    ASSERT_TRUE(until(shows(nextButton), clicks(gate))) << "the prologue's poem";
    ASSERT_TRUE(until(lacks(nextButton), clicks(nextButton.pixel)));
    ASSERT_TRUE(until(shows(nextButton))) << "the first world's title card";
    ASSERT_TRUE(until(lacks(nextButton), clicks(nextButton.pixel)));
    // The same clicks then turn the pages of the cut scene.
    ASSERT_TRUE(until(shows(startButton), clicks(firstStage)));
    ASSERT_TRUE(until(lacks(startButton), clicks(startButton.pixel)));
    ASSERT_TRUE(until(shows(nextButton))) << "the match tutorial";
    ASSERT_TRUE(until(shows(pauseButton), clicks(nextButton.pixel)));
    ASSERT_TRUE(until(shows(clearSign), [this] { makeMove(); }));

    ASSERT_TRUE(until(lacks(clearSign), support::VirtualScreen::pressEscape));
    ASSERT_TRUE(until(shows(quitButton), support::VirtualScreen::pressEscape));
    ASSERT_TRUE(until([&](const Image&) { return veloria.exitStatus().has_value(); }, clicks(quitButton.pixel)));
    EXPECT_EQ(veloria.exitStatus(), 0);
    EXPECT_GT(server::LocalServer({data.path("server"), game->installation.key, game->installation.iv}).stars(1), 0);
}

}  // namespace
}  // namespace veloria
