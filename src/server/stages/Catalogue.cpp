#include "server/stages/Catalogue.h"

#include <algorithm>
#include <numeric>

namespace server {
namespace {

using enum Goal;
using enum Twist;

constexpr Card kCards[] = {{0, 5, 5, 3}, {1, 6, 5, 3}, {2, 3, 8, 0}, {3, 6, 3, 5}, {4, 8, 5, 3},  {5, 4, 5, 3},
                           {6, 6, 8, 0}, {7, 7, 5, 3}, {8, 5, 3, 5}, {9, 5, 5, 3}, {10, 8, 8, 0}, {11, 5, 5, 3}};

// Goal, moves and twist of every stage. To make one stage easier or harder, change its moves: the board stays as it
// is and the stars follow. The first stage with a goal or a twist explains it, so each comes in on its own.
// clang-format off
constexpr Plan kPlans[] = {
    // World 1: stages 1 to 20, five to a line
    {Dark, 15, FourHues}, {Dark, 15, FourHues}, {Dark, 21, Lines}, {Dark, 19, Flyers}, {Dark, 23, Blasts},
    {Stones, 25}, {Dark, 16, Rainbow}, {Stones, 23, Lines}, {Ice, 25}, {Dark, 21, Rocks},
    {Ice, 23, Flyers}, {Stones, 25, FourHues}, {Keys, 22}, {Dark, 30, Frost}, {Stones, 18, Blasts},
    {Beads, 30}, {Keys, 19, Lines}, {Ice, 15, FourHues}, {Beads, 27, Flyers}, {Dark, 30, Rocks},
    // World 2: stages 21 to 50
    {Dark, 20, Imp}, {Stones, 29}, {Keys, 20, Imp}, {Ice, 41, Lines}, {Beads, 36, Imp},
    {Dark, 25, Whirl}, {Stones, 20}, {Ice, 15, Whirl}, {Keys, 21, Lines}, {Dark, 29, Whirl},
    {Quarry, 25}, {Dark, 27}, {Quarry, 16, Flyers}, {Beads, 16, FourHues}, {Stones, 29, Whirl},
    {Keys, 15, Rainbow}, {Dark, 25}, {Stones, 31, Frost}, {Ice, 16, FourHues}, {Keys, 27, Imp},
    {Dark, 31, Fuses}, {Beads, 24}, {Dark, 33, Fuses}, {Quarry, 16, FourHues}, {Dark, 33, Fuses},
    {Stones, 24, Blasts}, {Keys, 29}, {Ice, 33, Rocks}, {Dark, 22, Lines}, {Stones, 35, Whirl},
    // World 3: stages 51 to 90
    {Blight, 18}, {Beads, 24}, {Blight, 18, Flyers}, {Quarry, 20, FourHues}, {Dark, 29, Frost},
    {Keys, 15, Blasts}, {Ice, 33}, {Dark, 24, Rocks}, {Beads, 28, Flyers}, {Blight, 35, Fuses},
    {Dark, 33, StoneImp}, {Stones, 30}, {Dark, 26, StoneImp}, {Keys, 18, FourHues}, {Dark, 24, StoneImp},
    {Quarry, 15, Rainbow}, {Ice, 24}, {Beads, 39, Imp}, {Dark, 24, Blasts}, {Ice, 45, StoneImp},
    {Dark, 24, Upturned}, {Blight, 22}, {Stones, 32, Upturned}, {Keys, 34, Flyers}, {Beads, 28, Upturned},
    {Souls, 38}, {Quarry, 26}, {Souls, 28, Flyers}, {Dark, 17, Blasts}, {Dark, 36, Upturned},
    {Ice, 19, Lines}, {Keys, 19}, {Blight, 15, Frost}, {Souls, 30, Blasts}, {Beads, 38, Whirl},
    {Dark, 15, Rainbow}, {Keys, 32}, {Ice, 38, Rocks}, {Quarry, 28, Blasts}, {Stones, 32, Upturned},
    // World 4: stages 91 to 120
    {Blizzard, 32}, {Blight, 19}, {Blizzard, 23, Flyers}, {Dark, 23, Fuses}, {Souls, 25, Imp},
    {Beads, 27, FourHues}, {Keys, 36}, {Ice, 38, StoneImp}, {Quarry, 20, Upturned}, {Stones, 35, Frost},
    {Dark, 31, IceImp}, {Blight, 19}, {Dark, 21, IceImp}, {Ice, 41, Rocks}, {Dark, 37, IceImp},
    {Beads, 27, Lines}, {Blizzard, 35}, {Stones, 29, Whirl}, {Quarry, 25, Imp}, {Dark, 27, IceImp},
    {Souls, 23, Rainbow}, {Keys, 33}, {Blight, 19, Upturned}, {Ice, 23, Fuses}, {Dark, 39, StoneImp},
    {Beads, 41, Flyers}, {Quarry, 27}, {Stones, 27, Frost}, {Souls, 39, Rocks}, {Stones, 50, IceImp},
    // World 5: stages 121 to 170
    {Stones, 31, SixHues}, {Blizzard, 31}, {Blight, 35, SixHues}, {Dark, 27, Whirl}, {Quarry, 38, SixHues},
    {Keys, 16, FourHues}, {Souls, 42}, {Ice, 36, Imp}, {Dark, 28, Fuses}, {Stones, 36, SixHues},
    {Beads, 26, Blasts}, {Blight, 28}, {Blizzard, 28, Upturned}, {Keys, 30, Rocks}, {Blight, 38, Frost},
    {Dark, 32, Whirls}, {Ice, 28}, {Quarry, 36, Whirls}, {Dark, 24, StoneImp}, {Stones, 44, Whirls},
    {Souls, 28, Rainbow}, {Blizzard, 32}, {Keys, 36, Fuses}, {Dark, 45, IceImp}, {Ice, 43, Whirls},
    {Beads, 30, Lines}, {Blight, 26}, {Dark, 24, Whirl}, {Quarry, 26, Imp}, {Stones, 50, Upturned},
    {Souls, 35, Flyers}, {Keys, 37}, {Blight, 41, SixHues}, {Ice, 37, Rocks}, {Dark, 28, StoneImp},
    {Blizzard, 26, FourHues}, {Dark, 33, Frost}, {Stones, 39, IceImp}, {Quarry, 39, Whirls}, {Keys, 22, Fuses},
    {Beads, 27, Blasts}, {Souls, 29}, {Blight, 22, Imp}, {Dark, 33, Upturned}, {Ice, 33, Whirl},
    {Blizzard, 31, Rainbow}, {Stones, 39, SixHues}, {Dark, 31, StoneImp}, {Souls, 35, Rocks}, {Quarry, 44, Whirls},
    // World 6: stages 171 to 205
    {Dark, 29, King}, {Keys, 35}, {Blight, 29, King}, {Ice, 44, Whirl}, {Blizzard, 48, King},
    {Beads, 50, Lines}, {Stones, 29, Frost}, {Dark, 38, IceImp}, {Souls, 27, Imp}, {Quarry, 50, King},
    {Keys, 30, Blasts}, {Blizzard, 35}, {Blight, 27, Whirls}, {Dark, 30, Upturned}, {Ice, 25, King},
    {Stones, 27, Flyers}, {Souls, 41, Rocks}, {Ice, 41, StoneImp}, {Blight, 39, SixHues}, {Quarry, 30, King},
    {Beads, 25, FourHues}, {Dark, 34}, {Blizzard, 41, Whirl}, {Stones, 28, IceImp}, {Dark, 32, King},
    {Keys, 28, Rainbow}, {Ice, 39, Imp}, {Blight, 26, Imp}, {Stones, 39, Frost}, {Quarry, 50, King},
    {Souls, 28, Lines}, {Dark, 32}, {Ice, 39, StoneImp}, {Blizzard, 33, Whirls}, {Stones, 35, King},
    // World 7: stages 206 to 270
    {Dark, 26, Pharaoh}, {Beads, 35, Upturned}, {Blight, 20, Pharaoh}, {Quarry, 33, SixHues}, {Ice, 33, Pharaoh},
    {Keys, 26, Blasts}, {Souls, 31}, {Dark, 35, Rocks}, {Blizzard, 44, Whirl}, {Stones, 42, Pharaoh},
    {Beads, 42, Flyers}, {Dark, 31, IceImp}, {Blight, 29, Fuses}, {Ice, 36, Imp}, {Quarry, 27, Pharaoh},
    {Dark, 25, Cat}, {Souls, 29}, {Stones, 36, Pharaoh}, {Dark, 36, Frost}, {Blizzard, 29, Cat},
    {Keys, 15, FourHues}, {Beads, 45, Upturned}, {Ice, 33, StoneImp}, {Quarry, 30, SixHues}, {Blight, 20, Pharaoh},
    {Stones, 36, Rainbow}, {Dark, 27}, {Beads, 39, Whirl}, {Blizzard, 27, Whirls}, {Dark, 39, Cat},
    {Souls, 41, Lines}, {Ice, 41, King}, {Keys, 42, Fuses}, {Blight, 21, Rocks}, {Quarry, 30, Pharaoh},
    {Dark, 23, Blasts}, {Beads, 33}, {Stones, 35, Imp}, {Dark, 30, IceImp}, {Blizzard, 37, Cat},
    {Souls, 43, Flyers}, {Blight, 25, Frost}, {Ice, 50, Upturned}, {Quarry, 33, Whirl}, {Dark, 21, Pharaoh},
    {Keys, 18, FourHues}, {Stones, 40}, {Blight, 28, SixHues}, {Dark, 31, StoneImp}, {Blizzard, 40, Cat},
    {Beads, 41, Rainbow}, {Ice, 34, Whirls}, {Dark, 18, King}, {Keys, 43, Fuses}, {Blight, 18, Pharaoh},
    {Souls, 50, Lines}, {Quarry, 24}, {Dark, 26, Rocks}, {Stones, 41, Imp}, {Blizzard, 29, Cat},
    {Keys, 36, Blasts}, {Dark, 22, IceImp}, {Blight, 27, Frost}, {Beads, 50, Whirl}, {Ice, 37, Pharaoh},
    // Aquarius: from 1000
    {Stones, 16, Rainbow}, {Dark, 23, Rocks}, {Ice, 29, Flyers}, {Dark, 25, Rocks}, {Ice, 38, Rocks},
    // Pisces: from 1010
    {Keys, 18, FourHues}, {Dark, 22, Rocks}, {Beads, 24, Lines}, {Stones, 24, Frost}, {Dark, 31, Blasts},
    {Stones, 35, Frost},
    // Aries: from 1020
    {Keys, 26, Rainbow}, {Dark, 20, Imp}, {Ice, 35, Rocks},
    // Taurus: from 1030
    {Quarry, 17, FourHues}, {Dark, 28, Whirl}, {Beads, 44, Flyers}, {Keys, 34, Imp}, {Stones, 30, Blasts},
    {Dark, 32, Frost},
    // Gemini: from 1040
    {Blight, 27, Lines}, {Ice, 35, Fuses}, {Quarry, 19, Rainbow}, {Keys, 37, Imp}, {Dark, 29, Blasts},
    {Blight, 19, Rocks}, {Beads, 37, Lines}, {Stones, 35, Whirl},
    // Cancer: from 1050
    {Souls, 19, Flyers}, {Ice, 27, Upturned}, {Dark, 19, FourHues}, {Ice, 31, StoneImp},
    // Leo: from 1060
    {Blizzard, 22, Rainbow}, {Dark, 30, IceImp}, {Keys, 38, Lines}, {Blight, 26, Fuses}, {Quarry, 42, Blasts},
    {Ice, 50, Rocks},
    // Virgo: from 1070
    {Souls, 31, Flyers}, {Stones, 33, Whirls}, {Beads, 29, Rainbow}, {Quarry, 29, SixHues}, {Blizzard, 15, FourHues},
    {Dark, 31, Imp}, {Blight, 24, Frost},
    // Libra: from 1080
    {Keys, 34, Blasts}, {Dark, 36, King}, {Ice, 42, Flyers}, {Stones, 29, Whirl}, {Dark, 27, IceImp},
    // Scorpius: from 1090
    {Souls, 23, Rainbow}, {Quarry, 39, Cat}, {Blizzard, 19, Lines}, {Ice, 35, Pharaoh}, {Dark, 28, StoneImp},
    // Sagittarius: from 1100
    {Keys, 17, FourHues}, {Beads, 40, Upturned}, {Blight, 17, Blasts}, {Stones, 42, Whirls}, {Souls, 26, Flyers},
    {Dark, 36, Rocks}, {Blizzard, 17, Lines}, {Quarry, 27, Imp},
    // Capricornus: from 1110
    {Keys, 32, Flyers}, {Ice, 39, Fuses}, {Dark, 25, Rainbow}, {Blight, 25, Frost}, {Stones, 41, SixHues},
};
// clang-format on

constexpr int kTopLevel = 100;

int levelOf(int number) {
    const Card* card = cardOf(number);
    return card ? 10 + card->index * 7 + (number - card->firstStage()) : number * kTopLevel / kLastStage;
}

std::size_t placeOf(int number) { return std::ranges::lower_bound(stageNumbers(), number) - stageNumbers().begin(); }

}  // namespace

// A move removes three blocks or more and a move left over is worth 50, so the first star comes with every clear. The
// third takes finishing with about half the moves to spare, or long cascades, which come easier with fewer colours.
std::array<int, 3> Plan::starScores() const {
    const int perMove = colours() == 4 ? 46 : colours() == 5 ? 37 : 29;
    return {moves * 3, moves * perMove * 2 / 3, moves * perMove};
}

int worldOf(int stage) {
    return 1 + static_cast<int>(std::ranges::lower_bound(kLastStageOfWorld, stage) - kLastStageOfWorld.begin());
}

const Card* cardOf(int stage) {
    const auto found = std::ranges::find_if(kCards, [&](const Card& card) {
        return stage >= card.firstStage() && stage < card.firstStage() + card.stages;
    });
    return found != std::end(kCards) ? found : nullptr;
}

const std::vector<int>& stageNumbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> all(kLastStage);
        std::iota(all.begin(), all.end(), 1);
        for (const Card& card : kCards) {
            for (int slot = 0; slot < card.stages; ++slot) all.push_back(card.firstStage() + slot);
        }
        return all;
    }();
    return numbers;
}

bool isStage(int number) { return std::ranges::binary_search(stageNumbers(), number); }

const Plan& planOf(int number) {
    static const auto plans = [] {
        auto all = std::to_array(kPlans);
        for (std::size_t place = 0; place < all.size(); ++place) {
            all[place].number = stageNumbers().at(place);
            all[place].level = levelOf(all[place].number);
        }
        return all;
    }();
    return plans.at(placeOf(number));
}

}  // namespace server
