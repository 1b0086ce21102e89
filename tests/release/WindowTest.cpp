// The real program in a real window, played from outside: by its pixels, with the mouse.
//
// A headless game first rehearses the way, to learn where things stand and what they look like.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <ranges>
#include <set>
#include <thread>

#include "desktop/StoredGuest.h"
#include "game/board/BoardTags.h"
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

/// Every file and folder under `folder`, with its size and the moment of its last change.
std::vector<std::string> contentsOf(const std::filesystem::path& folder) {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto size = entry.is_regular_file() ? entry.file_size() : 0;
        lines.push_back(fmt::format("{} {} {}", relative(entry.path(), folder).string(), size,
                                    entry.last_write_time().time_since_epoch().count()));
    }
    std::ranges::sort(lines);
    return lines;
}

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

/// Whether a part of the screen looks the same in two pictures, such as a number that changes.
struct Patch {
    Vec2 topLeft, bottomRight;

    bool isSameIn(const Image& a, const Image& b) const {
        int changed = 0;
        for (int y = static_cast<int>(topLeft.y); y <= static_cast<int>(bottomRight.y); ++y) {
            for (int x = static_cast<int>(topLeft.x); x <= static_cast<int>(bottomRight.x); ++x) {
                const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
                changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 96;
            }
        }
        return changed < 8;
    }
};

using Colours = std::map<int, int>;  ///< by cell index, of the cells that hold blocks

/// The cells of the runs of three or more that pass through `cell`.
std::set<int> runsThrough(const Colours& colours, int cell) {
    std::set<int> cells;
    const auto colourOf = [&](int row, int column) {
        const int index = row * boardWidth + column;
        return column >= 0 && column < boardWidth && colours.contains(index) ? colours.at(index) : -1;
    };
    const int row = cell / boardWidth, column = cell % boardWidth, colour = colours.at(cell);
    for (const auto& [down, across] : {std::pair(0, 1), std::pair(1, 0)}) {
        int first = 0, last = 0;
        while (colourOf(row + down * (first - 1), column + across * (first - 1)) == colour) --first;
        while (colourOf(row + down * (last + 1), column + across * (last + 1)) == colour) ++last;
        if (last - first < 2) continue;
        for (int i = first; i <= last; ++i) cells.insert((row + down * i) * boardWidth + column + across * i);
    }
    return cells;
}

class RealWindow : public WorldFixture {
protected:
    RealWindow() : WorldFixture({.frameSize = {kWidth, kHeight}}) {}

    Landmark remember(const Node* node) { return {toPixels(node->toWorld(node->contentCenter())), capture()}; }
    static Patch patchOf(const Node* node) {
        const Vec2 corners[] = {toPixels(node->toWorld({})), toPixels(node->toWorld(node->contentCenter() * 2))};
        return {{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y)},
                {std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)}};
    }
    Vec2 firstStagePixel() const { return toPixels(map()->toWorld(layout()[layout().stageStart(1)].position)); }

    /// As far as the prologue's poem on the map.
    void rehearseEntry() {
        logIn();
        runFor(3);
        titleButton = remember(findSprite("title_start_btn.png"));
        enterWorldMap();
        gate = firstStagePixel();
        walkToStage(1);
        runFor(4);
        nextButton = remember(findSprite("close_btn_type2.png"));
    }

    void rehearse() {
        rehearseEntry();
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
        support::StageBot bot(*this, 1);
        ASSERT_TRUE(bot.playUntil([&] { return bot.stage().finishAniFlg; }));
        runFor(1);  // the clear banner has come in, and stays for two seconds and a half
        clearBanner = remember(findSprite("star_title1_2.png"));
        ASSERT_TRUE(bot.playToEnd());
        runFor(6);
        clearSign = remember(findSprite("t_clear.png"));
        dismiss(popup::kResult);
        runFor(2);
        pressBack();
        runFor(1);
        quitButton = remember(findLabel("종료"));
    }

    void enterMap();
    void playFirstStageUntil(const std::function<bool(const Image&)>& done);
    static std::vector<std::string> command(const support::TempFolder& data);

    void rehearseBoard(PlayLayer& play) {
        pauseButton = remember(findSprite("setup_btn.png"));
        movesCount = patchOf(play.child(BoardTag::kMovesLabel));
        std::vector<Vec2> onBoard, offBoard;
        for (const BlockSprite* block : play.blocks) {
            (block->isFiller() ? offBoard : onBoard).push_back(play.cellCentre(*block));
            if (block->isFiller()) continue;
            const int index = block->cell().index();
            cellPixels[index] = toPixels(play.cellCentre(*block));
            blockColours[block->pictureName()] = colourAt(pauseButton.screen, cellPixels[index], 8);
            if (play.tiles[block->cell()]->liveDarkness() != TileKind::Plain) darkCells.insert(index);
        }
        // A tap out of every block's reach lets a selected block go.
        const auto gap = [&](Vec2 point) {
            return std::ranges::min(onBoard | std::views::transform([&](Vec2 cell) { return distance(point, cell); }));
        };
        const Vec2 away = std::ranges::max(offBoard, {}, gap);
        tap(onBoard.front());
        ASSERT_NE(play.selectedIndex, -1);
        tap(away);
        ASSERT_EQ(play.selectedIndex, -1);
        emptyPixel = toPixels(away);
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

    Colours readBoard() const { return readBoard(screen.look()); }
    Colours readBoard(const Image& image) const {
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
        const Image before = screen.look();
        if (readBoard(before) != colours || !pauseButton.isIn(before)) return;

        std::pair<int, int> best;
        std::set<int> bestCells;
        std::size_t bestWorth = 0;
        for (const auto& [from, colour] : colours) {
            for (const int to : {from + 1, from + boardWidth}) {
                if (!colours.contains(to) || (to == from + 1 && to % boardWidth == 0) || refused.contains({from, to}))
                    continue;
                Colours swapped = colours;
                std::swap(swapped[from], swapped[to]);
                std::set<int> cells = runsThrough(swapped, from);
                cells.merge(runsThrough(swapped, to));
                if (cells.empty()) continue;
                std::size_t worth = random_int(1, 9);
                for (const int cell : cells) worth += 10 * darkCells.count(cell);
                if (worth > bestWorth)
                    std::tie(best, bestCells, bestWorth) = std::tuple(std::pair(from, to), cells, worth);
            }
        }
        if (bestWorth == 0) return refused.clear();
        support::VirtualScreen::stroke({cellPixels[best.first], cellPixels[best.second]});
        // A swap that takes costs a move at once. One that did not, on a board that was not yet still after all, may
        // have left a block selected, which the next stroke's first block would be swapped with.
        for (const auto deadline = std::chrono::steady_clock::now() + 3s;
             std::chrono::steady_clock::now() < deadline;) {
            if (!movesCount.isSameIn(before, screen.look())) {
                std::erase_if(darkCells, [&](int cell) { return bestCells.contains(cell); });
                refused.clear();
                return;
            }
            std::this_thread::sleep_for(100ms);
        }
        refused.insert(best);  // not again until a swap takes, or a misread block would be tried for ever
        support::VirtualScreen::stroke({emptyPixel});
    }

    support::VirtualScreen screen{kWidth, kHeight};
    Landmark titleButton, nextButton, startButton, pauseButton, clearBanner, clearSign, quitButton;
    Patch movesCount;
    Vec2 gate, firstStage, emptyPixel;
    std::map<int, Vec2> cellPixels;
    std::map<std::string, Tint> blockColours;
    std::set<int> darkCells;
    std::set<std::pair<int, int>> refused;
};

/// Clicks a new player's way from the title to the prologue's poem on the map.
void RealWindow::enterMap() {
    ASSERT_TRUE(until(shows(titleButton)));
    ASSERT_TRUE(until(lacks(titleButton), clicks(titleButton.pixel)));
    ASSERT_TRUE(until(shows(nextButton), clicks(gate))) << "the prologue's poem";
}

/// Clicks a new player's way from the title into the first stage, which it plays until `done`.
void RealWindow::playFirstStageUntil(const std::function<bool(const Image&)>& done) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(until(lacks(nextButton), clicks(nextButton.pixel)));
    ASSERT_TRUE(until(shows(nextButton))) << "the first world's title card";
    ASSERT_TRUE(until(lacks(nextButton), clicks(nextButton.pixel)));
    // The same clicks then turn the pages of the cut scene.
    ASSERT_TRUE(until(shows(startButton), clicks(firstStage)));
    ASSERT_TRUE(until(lacks(startButton), clicks(startButton.pixel)));
    ASSERT_TRUE(until(shows(nextButton))) << "the match tutorial";
    ASSERT_TRUE(until(shows(pauseButton), clicks(nextButton.pixel)));
    ASSERT_TRUE(until(done, [this] { makeMove(); }));
}

std::vector<std::string> RealWindow::command(const support::TempFolder& data) {
    return {VELORIA_PROGRAM, "--data-dir", data.path(), "--size", fmt::format("{}x{}", kWidth, kHeight)};
}

TEST_F(RealWindow, ANewPlayerIsClickedFromTheTitleToAClearedStageAndQuits) {
    ASSERT_NO_FATAL_FAILURE(rehearse());
    const support::TempFolder data;
    support::Process veloria(command(data));
    ASSERT_NO_FATAL_FAILURE(playFirstStageUntil(shows(clearSign)));

    ASSERT_TRUE(until(lacks(clearSign), support::VirtualScreen::pressEscape));
    ASSERT_TRUE(until(shows(quitButton), support::VirtualScreen::pressEscape));
    ASSERT_TRUE(until([&](const Image&) { return veloria.exitStatus().has_value(); }, clicks(quitButton.pixel)));
    EXPECT_EQ(veloria.exitStatus(), 0);
    EXPECT_GT(server::LocalServer({data.path("server"), game->installation.key, game->installation.iv}).stars(1), 0);
}

TEST_F(RealWindow, AClearIsKeptWhenTheGameIsKilledUnderItsBanner) {
    ASSERT_NO_FATAL_FAILURE(rehearse());
    const support::TempFolder data;
    {
        support::Process veloria(command(data));
        ASSERT_NO_FATAL_FAILURE(playFirstStageUntil(shows(clearBanner)));
        veloria.kill();
    }
    const auto serverOfTheGame = [&] {
        return server::LocalServer({data.path("server"), game->installation.key, game->installation.iv});
    };
    EXPECT_FALSE(serverOfTheGame().hasCleared(1)) << "nothing was uploaded before the end";

    support::Process veloria(command(data));
    ASSERT_TRUE(until(shows(titleButton)));
    ASSERT_TRUE(until(lacks(titleButton), clicks(titleButton.pixel)));
    ASSERT_TRUE(until(shows(clearSign))) << "the clear is uploaded as the map comes";
    veloria.kill();
    // With the stars reached by then: the clearing match may not have earned one, and bonus time never came.
    EXPECT_TRUE(serverOfTheGame().hasCleared(1));
}

// A second click on the launcher. Two games on one folder would share its stores, and each log-in would end the
// other's session, so that the first window's next clear would be dropped.
TEST_F(RealWindow, ASecondGameOnTheSameFolderEndsAtOnceAndTheFirstPlaysOn) {
    ASSERT_NO_FATAL_FAILURE(rehearseEntry());
    const support::TempFolder data, errors;
    std::optional<support::Process> first(std::in_place, command(data));
    ASSERT_TRUE(until(shows(titleButton)));

    const std::vector<std::string> before = contentsOf(data.path());
    const auto startedAt = std::chrono::steady_clock::now();
    std::vector<std::string> second{"sh", "-c", R"(exec "$@" 2>"$0")", errors.path("second")};
    std::ranges::copy(command(data), std::back_inserter(second));
    support::Process secondGame(second);
    while (!secondGame.exitStatus() && std::chrono::steady_clock::now() - startedAt < 10s) {
        std::this_thread::sleep_for(10ms);
    }
    const auto took = std::chrono::steady_clock::now() - startedAt;
    EXPECT_THAT(secondGame.exitStatus(), testing::Optional(testing::Ne(0)));
    EXPECT_LT(took, 2s);
    std::cout << "the second game ended after " << std::chrono::duration<double>(took).count() << " s\n";
    EXPECT_EQ(engine::readFile(errors.path("second")), "veloria: another veloria is running on " + data.path() + "\n");
    EXPECT_EQ(contentsOf(data.path()), before);

    ASSERT_NO_FATAL_FAILURE(enterMap()) << "the first plays on";
    first->kill();
    first.emplace(command(data));
    ASSERT_TRUE(until(shows(titleButton))) << "a start after one that was killed";
    first.reset();  // ended by SIGTERM, as at a log-out
    first.emplace(command(data));
    ASSERT_TRUE(until(shows(titleButton))) << "a start after one that ended";
}

// A damaged server.db moved away by hand: the game still holds its guest, whom the new state must know again.
TEST_F(RealWindow, TheGuestIsKeptWhenTheServersStateIsMovedAway) {
    ASSERT_NO_FATAL_FAILURE(rehearseEntry());
    const support::TempFolder data;
    std::optional<support::Process> veloria(std::in_place, command(data));
    ASSERT_TRUE(until(shows(titleButton)));
    veloria->kill();
    const std::string guest = desktop::storedGuestToken(data.path("game"), Installation::configured());
    ASSERT_FALSE(guest.empty());
    std::filesystem::rename(data.path("server"), data.path("server.damaged"));

    veloria.emplace(command(data));
    ASSERT_NO_FATAL_FAILURE(enterMap());
    veloria->kill();
    EXPECT_EQ(desktop::storedGuestToken(data.path("game"), Installation::configured()), guest);
}

}  // namespace
}  // namespace veloria
