// The game's own figures: frame times and draw calls of its busiest screens, the speed of headless play, and what
// is left over after many rounds. Counts are checked; times are only printed.

#include <GLES2/gl2.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "game/social/InviteLayer.h"
#include "server/stages/Stages.h"
#include "support/board/BoardPlan.h"
#include "support/game/StageBot.h"
#include "support/game/WorldFixture.h"

namespace veloria {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// The second field of statm is the resident set in pages; the first is read only to get past it.
// With pages of 4096 bytes, 2560 pages come out as 10.
double residentMegabytes() {
    malloc_trim(0);  // what the heap merely keeps at hand is not in use
    double size = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> size >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Timing hangs on the beforeFrame() hook: a call closes the frame that the call before it opened,
// so n calls during measure() give n - 1 times. While `device` is null nothing is recorded, so a
// test can set up its screen untimed.
class Figures : public WorldFixture {
protected:
    struct Frames {
        double percentile99 = 0;
        std::size_t drawCalls = 0;
    };

    /// Times the update and the submission of every frame that `play` steps. The filling of pixels is left out.
    Frames measure(const std::function<void()>& play) {
        device = &keepGraphicsDevice();
        times.clear();
        frames = {};
        // A start time left from the frames before would charge the setup to the first sample.
        // Without one, the first hook call only opens a frame.
        frameStart.reset();
        play();
        device = nullptr;
        std::ranges::sort(times);
        // With 600 times the index is 594, so five samples lie above the result. at() throws if
        // `play` stepped too few frames to record any time.
        frames.percentile99 = times.at(times.size() * 99 / 100);
        return frames;
    }

    static void print(std::string_view name, const Frames& result) {
        fmt::print("{}: {:.2f} ms at the 99th percentile, at most {} draw calls\n", name, result.percentile99,
                   result.drawCalls);
    }

private:
    void beforeFrame() override {
        if (device && frameStart) {
            const DrawList& list = director().drawFrame();
            device->render(list, {{}, director().frameSize()});
            times.push_back(Milliseconds(Clock::now() - *frameStart).count());
            frames.drawCalls = std::max(frames.drawCalls, list.batches().size());
            // Comes after the time is taken, so the wait for the pixels is not counted, and before
            // the next start time, so leftover drawing does not slow the next sample.
            glFinish();
        }
        WorldFixture::beforeFrame();
        // Set last, so that the fixture's own work in this hook falls into no frame's time.
        frameStart = Clock::now();
    }

    GraphicsDevice* device = nullptr;
    std::optional<Clock::time_point> frameStart;
    std::vector<double> times;
    Frames frames;
};

TEST_F(Figures, AColourBombCascade) {
    keepGraphicsDevice();
    enterWithCleared(10);
    support::BoardPlan plan;  // three colours, no two alike side by side, all on darkness
    for (const Cell cell : kCellsByRow) {
        // Neighbours in a row or column differ by 1 in row + col, so their colours differ too: the
        // cell {4, 5} gives 9 % 3 = 0 and becomes "0bd", while {4, 6} gives 1 and becomes "1d".
        plan.grid +=
            cell == Cell{4, 4} ? "*d" : fmt::format("{}{}d", (cell.row + cell.col) % 3, cell == Cell{4, 5} ? "b" : "");
        // The line break follows the last column, which relies on kCellsByRow going through the
        // cells row by row.
        plan.grid += cell.col == boardWidth - 1 ? "\n" : " ";
    }
    enterPlay(11, plan.document());
    runFor(1.2);
    PlayLayer* play = find<PlayLayer>();
    const Frames result = measure([&] {
        // The swap happens inside measure(), so the frames of the blast itself are among those
        // timed.
        support::SwapBot(*this, *play, 1).swap({{4, 4}, {4, 5}});
        runFor(10);
    });
    print("colour bomb and bomb", result);
    // Shows that the swap set something off; otherwise the limit on draw calls could be met by a
    // board at rest.
    EXPECT_GT(play->score, 100);
    EXPECT_LE(result.drawCalls, 40u);
}

class EachWorld : public Figures, public testing::WithParamInterface<int> {};

TEST_P(EachWorld, PannedFromEndToEnd) {
    keepGraphicsDevice();
    enterWithCleared(GetParam(), Login::Kakao);
    runFor(3);
    print(fmt::format("world {}", game->worldOpenIndex), measure([this] {
              // The first vector drags the finger by {200, 300} through the screen's centre, ten
              // times; the second takes the same way back.
              for (const Vec2 way : {Vec2{100, 150}, {-100, -150}}) {
                  for (int stroke = 0; stroke < 10; ++stroke) drag(screenCenter() - way, screenCenter() + way, 30);
              }
          }));
}

INSTANTIATE_TEST_SUITE_P(Stage, EachWorld, testing::Values(19, 49, 89, 119, 169, 204, 269));

TEST_F(Figures, FiveHundredFriends) {
    keepGraphicsDevice();
    enterWithCleared(10, Login::Kakao);
    while (game->invitableFriends.size() < 500) {
        // A copy, so that the new id does not land in the entry it was taken from. The list must
        // start with at least 40 entries, as the index runs over the first 40 again and again:
        // entry 85 is modelled on entry 5.
        InvitableFriendRecord another = game->invitableFriends[game->invitableFriends.size() % 40];
        another.userId = std::to_string(game->invitableFriends.size());
        game->invitableFriends.push_back(another);
    }
    container()->panLocked = true;
    world()->add(InviteLayer::create(), popup::kInvite)->InviteLayerLayer();
    runFor(3);
    print("500 friends", measure([this] {
              for (int fling = 0; fling < 20; ++fling) {
                  drag({160, 80}, {160, 280}, 4);
                  runFor(0.5);
              }
          }));
}

TEST_F(Figures, HeadlessPlay) {
    enterWithCleared(10);
    // Game time and wall time are read side by side, before and after the stages. 300 game seconds
    // played in 2000 ms would print 150.
    const float gameStart = now();
    const auto start = Clock::now();
    for (int stage = 10; stage <= kStageCount; stage += 10) {
        enterPlay(stage, server::stageBase64(stage));
        // A stage that the bot cannot finish ends the test here, before a speed is printed.
        ASSERT_TRUE(support::StageBot(*this, stage).playToEnd());
    }
    fmt::print("headless play: {:.0f} times real time\n",
               (now() - gameStart) * 1000 / Milliseconds(Clock::now() - start).count());
}

TEST_F(Figures, FiftyRoundsOfMapAndPlay) {
    struct Count {
        int nodes, textures;
        double megabytes;
    };
    const auto round = [this] {
        // The same seed makes the rounds comparable, which the exact checks of the counts below
        // depend on.
        seedRandom(1);
        enterPlay(1, server::stageBase64(1));  // always won: a loss would bring its own pictures into the cache
        EXPECT_TRUE(support::StageBot(*this, 1).playToEnd());
        dismiss(popup::kResult);
        runFor(10);
        capture();
        return Count{liveNodeCount(), liveTextureCount(), residentMegabytes()};
    };
    keepGraphicsDevice();
    enterWithCleared(9);
    // The baseline is taken after a whole round, so what the first round loads and keeps does not
    // count as growth.
    const Count first = round();
    Count last = first;
    for (int rounds = 1; rounds < 50; ++rounds) last = round();

    fmt::print("50 rounds: {} -> {} nodes, {} -> {} textures, {:+.1f} MB\n", first.nodes, last.nodes, first.textures,
               last.textures, last.megabytes - first.megabytes);
    // Nodes and textures must match exactly, since a single one left behind per round would show
    // as 49. Memory gets a margin, as the heap does not return to the same size each time.
    EXPECT_EQ(last.nodes, first.nodes);
    EXPECT_EQ(last.textures, first.textures);
    EXPECT_LT(last.megabytes - first.megabytes, 5);
}

}  // namespace
}  // namespace veloria
