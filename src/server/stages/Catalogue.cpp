/*
 * Holds the plan of every stage and answers questions about stage numbers: which world or card one
 * belongs to, whether it exists, and what its board asks for. The rows of the plan table carry no
 * numbers; a row belongs to whichever number has the same position in stageNumbers(), which lists
 * the main stages and then each card's. Lookups are binary searches, so that list must stay in
 * ascending order. The list and the numbered plans are built on first use and don't change
 * afterwards.
 */
#include "server/stages/Catalogue.h"

#include <algorithm>
#include <numeric>

namespace server {
namespace {

using enum Goal;
using enum Twist;

// The first number is the card's index and the second its count of stages. The counts must match
// the rows under each card in kPlans, in the same order: one stage more here without a row there
// would shift the plans of all later cards. The cards must also stay in order of their first
// stages, since stageNumbers() appends them as they stand.
constexpr Card kCards[] = {{0, 5, 5, 3}, {1, 6, 5, 3}, {2, 3, 8, 0}, {3, 6, 3, 5}, {4, 8, 5, 3},  {5, 4, 5, 3},
                           {6, 6, 8, 0}, {7, 7, 5, 3}, {8, 5, 3, 5}, {9, 5, 5, 3}, {10, 8, 8, 0}, {11, 5, 5, 3}};

// The moves are set so that the tests' greedy bot, without hammers, wins nearly every game in the first world and four
// in five in the last.
//
// Goal, moves and twist of every stage. To make one stage easier or harder, change its moves: the board stays as it
// is and the stars follow. The first stage with a goal or a twist explains it, so each comes in on its own.
// clang-format off
constexpr Plan kPlans[] = {
    // World 1: stages 1 to 20, five to a line
    {Dark, 25, FourHues}, {Dark, 20, FourHues}, {Dark, 21, Lines}, {Dark, 19, Flyers}, {Dark, 21, Blasts},
    {Stones, 25}, {Dark, 16, Rainbow}, {Stones, 20, Lines}, {Ice, 17}, {Dark, 21, Rocks},
    {Ice, 19, Flyers}, {Stones, 16, FourHues}, {Keys, 18}, {Dark, 23, Frost}, {Stones, 15, Blasts},
    {Beads, 30}, {Keys, 16, Lines}, {Ice, 12, FourHues}, {Beads, 25, Flyers}, {Dark, 25, Rocks},
    // World 2: stages 21 to 50
    {Dark, 20, Imp}, {Stones, 18}, {Keys, 19, Imp}, {Ice, 28, Lines}, {Beads, 27, Imp},
    {Dark, 19, Whirl}, {Stones, 17}, {Ice, 15, Whirl}, {Keys, 18, Lines}, {Dark, 20, Whirl},
    {Quarry, 25}, {Dark, 15}, {Quarry, 12, Flyers}, {Beads, 12, FourHues}, {Stones, 22, Whirl},
    {Keys, 15, Rainbow}, {Dark, 21}, {Stones, 28, Frost}, {Ice, 12, FourHues}, {Keys, 19, Imp},
    {Dark, 24, Fuses}, {Beads, 24}, {Dark, 24, Fuses}, {Quarry, 12, FourHues}, {Dark, 25, Fuses},
    {Stones, 18, Blasts}, {Keys, 25}, {Ice, 25, Rocks}, {Dark, 13, Lines}, {Stones, 24, Whirl},
    // World 3: stages 51 to 90
    {Blight, 18}, {Beads, 24}, {Blight, 12, Flyers}, {Quarry, 14, FourHues}, {Dark, 22, Frost},
    {Keys, 15, Blasts}, {Ice, 25}, {Dark, 23, Rocks}, {Beads, 24, Flyers}, {Blight, 24, Fuses},
    {Dark, 23, StoneImp}, {Stones, 19}, {Dark, 21, StoneImp}, {Keys, 14, FourHues}, {Dark, 17, StoneImp},
    {Quarry, 12, Rainbow}, {Ice, 17}, {Beads, 32, Imp}, {Dark, 18, Blasts}, {Ice, 39, StoneImp},
    {Dark, 18, Upturned}, {Blight, 22}, {Stones, 17, Upturned}, {Keys, 22, Flyers}, {Beads, 17, Upturned},
    {Souls, 38}, {Quarry, 13}, {Souls, 18, Flyers}, {Dark, 16, Blasts}, {Dark, 20, Upturned},
    {Ice, 12, Lines}, {Keys, 16}, {Blight, 12, Frost}, {Souls, 19, Blasts}, {Beads, 25, Whirl},
    {Dark, 15, Rainbow}, {Keys, 25}, {Ice, 20, Rocks}, {Quarry, 20, Blasts}, {Stones, 19, Upturned},
    // World 4: stages 91 to 120
    {Blizzard, 28}, {Blight, 15}, {Blizzard, 19, Flyers}, {Dark, 19, Fuses}, {Souls, 22, Imp},
    {Beads, 18, FourHues}, {Keys, 24}, {Ice, 31, StoneImp}, {Quarry, 19, Upturned}, {Stones, 26, Frost},
    {Dark, 27, IceImp}, {Blight, 15}, {Dark, 16, IceImp}, {Ice, 29, Rocks}, {Dark, 27, IceImp},
    {Beads, 20, Lines}, {Blizzard, 25}, {Stones, 18, Whirl}, {Quarry, 18, Imp}, {Dark, 18, IceImp},
    {Souls, 16, Rainbow}, {Keys, 28}, {Blight, 12, Upturned}, {Ice, 15, Fuses}, {Dark, 24, StoneImp},
    {Beads, 26, Flyers}, {Quarry, 20}, {Stones, 24, Frost}, {Souls, 25, Rocks}, {Stones, 34, IceImp},
    // World 5: stages 121 to 170
    {Stones, 23, SixHues}, {Blizzard, 15}, {Blight, 25, SixHues}, {Dark, 17, Whirl}, {Quarry, 25, SixHues},
    {Keys, 12, FourHues}, {Souls, 28}, {Ice, 23, Imp}, {Dark, 17, Fuses}, {Stones, 29, SixHues},
    {Beads, 18, Blasts}, {Blight, 23}, {Blizzard, 22, Upturned}, {Keys, 21, Rocks}, {Blight, 28, Frost},
    {Dark, 23, Whirls}, {Ice, 17}, {Quarry, 25, Whirls}, {Dark, 17, StoneImp}, {Stones, 39, Whirls},
    {Souls, 17, Rainbow}, {Blizzard, 24}, {Keys, 22, Fuses}, {Dark, 35, IceImp}, {Ice, 23, Whirls},
    {Beads, 19, Lines}, {Blight, 19}, {Dark, 14, Whirl}, {Quarry, 21, Imp}, {Stones, 32, Upturned},
    {Souls, 26, Flyers}, {Keys, 28}, {Blight, 38, SixHues}, {Ice, 24, Rocks}, {Dark, 19, StoneImp},
    {Blizzard, 14, FourHues}, {Dark, 19, Frost}, {Stones, 27, IceImp}, {Quarry, 28, Whirls}, {Keys, 19, Fuses},
    {Beads, 17, Blasts}, {Souls, 21}, {Blight, 15, Imp}, {Dark, 20, Upturned}, {Ice, 20, Whirl},
    {Blizzard, 23, Rainbow}, {Stones, 24, SixHues}, {Dark, 27, StoneImp}, {Souls, 22, Rocks}, {Quarry, 33, Whirls},
    // World 6: stages 171 to 205
    {Dark, 20, King}, {Keys, 21}, {Blight, 20, King}, {Ice, 26, Whirl}, {Blizzard, 30, King},
    {Beads, 24, Lines}, {Stones, 16, Frost}, {Dark, 25, IceImp}, {Souls, 17, Imp}, {Quarry, 26, King},
    {Keys, 19, Blasts}, {Blizzard, 20}, {Blight, 24, Whirls}, {Dark, 22, Upturned}, {Ice, 18, King},
    {Stones, 17, Flyers}, {Souls, 26, Rocks}, {Ice, 27, StoneImp}, {Blight, 24, SixHues}, {Quarry, 17, King},
    {Beads, 16, FourHues}, {Dark, 24}, {Blizzard, 27, Whirl}, {Stones, 19, IceImp}, {Dark, 18, King},
    {Keys, 20, Rainbow}, {Ice, 23, Imp}, {Blight, 23, Imp}, {Stones, 23, Frost}, {Quarry, 38, King},
    {Souls, 19, Lines}, {Dark, 19}, {Ice, 27, StoneImp}, {Blizzard, 26, Whirls}, {Stones, 24, King},
    // World 7: stages 206 to 270
    {Dark, 21, Pharaoh}, {Beads, 20, Upturned}, {Blight, 17, Pharaoh}, {Quarry, 25, SixHues}, {Ice, 21, Pharaoh},
    {Keys, 19, Blasts}, {Souls, 21}, {Dark, 21, Rocks}, {Blizzard, 28, Whirl}, {Stones, 26, Pharaoh},
    {Beads, 32, Flyers}, {Dark, 25, IceImp}, {Blight, 21, Fuses}, {Ice, 23, Imp}, {Quarry, 18, Pharaoh},
    {Dark, 23, Cat}, {Souls, 19}, {Stones, 29, Pharaoh}, {Dark, 21, Frost}, {Blizzard, 24, Cat},
    {Keys, 12, FourHues}, {Beads, 21, Upturned}, {Ice, 25, StoneImp}, {Quarry, 21, SixHues}, {Blight, 16, Pharaoh},
    {Stones, 18, Rainbow}, {Dark, 17}, {Beads, 23, Whirl}, {Blizzard, 20, Whirls}, {Dark, 26, Cat},
    {Souls, 24, Lines}, {Ice, 25, King}, {Keys, 25, Fuses}, {Blight, 15, Rocks}, {Quarry, 18, Pharaoh},
    {Dark, 16, Blasts}, {Beads, 25}, {Stones, 20, Imp}, {Dark, 20, IceImp}, {Blizzard, 27, Cat},
    {Souls, 25, Flyers}, {Blight, 17, Frost}, {Ice, 38, Upturned}, {Quarry, 19, Whirl}, {Dark, 16, Pharaoh},
    {Keys, 12, FourHues}, {Stones, 28}, {Blight, 21, SixHues}, {Dark, 24, StoneImp}, {Blizzard, 31, Cat},
    {Beads, 24, Rainbow}, {Ice, 23, Whirls}, {Dark, 12, King}, {Keys, 27, Fuses}, {Blight, 13, Pharaoh},
    {Souls, 24, Lines}, {Quarry, 20}, {Dark, 17, Rocks}, {Stones, 29, Imp}, {Blizzard, 20, Cat},
    {Keys, 25, Blasts}, {Dark, 14, IceImp}, {Blight, 18, Frost}, {Beads, 37, Whirl}, {Ice, 28, Pharaoh},
    // Aquarius: from 1000
    {Stones, 15, Rainbow}, {Dark, 16, Rocks}, {Ice, 17, Flyers}, {Dark, 20, Rocks}, {Ice, 28, Rocks},
    // Pisces: from 1010
    {Keys, 12, FourHues}, {Dark, 15, Rocks}, {Beads, 24, Lines}, {Stones, 21, Frost}, {Dark, 30, Blasts},
    {Stones, 21, Frost},
    // Aries: from 1020
    {Keys, 13, Rainbow}, {Dark, 14, Imp}, {Ice, 23, Rocks},
    // Taurus: from 1030
    {Quarry, 12, FourHues}, {Dark, 19, Whirl}, {Beads, 30, Flyers}, {Keys, 22, Imp}, {Stones, 18, Blasts},
    {Dark, 18, Frost},
    // Gemini: from 1040
    {Blight, 26, Lines}, {Ice, 22, Fuses}, {Quarry, 19, Rainbow}, {Keys, 27, Imp}, {Dark, 21, Blasts},
    {Blight, 17, Rocks}, {Beads, 25, Lines}, {Stones, 25, Whirl},
    // Cancer: from 1050
    {Souls, 17, Flyers}, {Ice, 19, Upturned}, {Dark, 12, FourHues}, {Ice, 23, StoneImp},
    // Leo: from 1060
    {Blizzard, 15, Rainbow}, {Dark, 18, IceImp}, {Keys, 22, Lines}, {Blight, 20, Fuses}, {Quarry, 30, Blasts},
    {Ice, 30, Rocks},
    // Virgo: from 1070
    {Souls, 19, Flyers}, {Stones, 20, Whirls}, {Beads, 25, Rainbow}, {Quarry, 19, SixHues}, {Blizzard, 12, FourHues},
    {Dark, 22, Imp}, {Blight, 21, Frost},
    // Libra: from 1080
    {Keys, 21, Blasts}, {Dark, 18, King}, {Ice, 22, Flyers}, {Stones, 20, Whirl}, {Dark, 18, IceImp},
    // Scorpius: from 1090
    {Souls, 17, Rainbow}, {Quarry, 28, Cat}, {Blizzard, 18, Lines}, {Ice, 24, Pharaoh}, {Dark, 20, StoneImp},
    // Sagittarius: from 1100
    {Keys, 12, FourHues}, {Beads, 27, Upturned}, {Blight, 16, Blasts}, {Stones, 27, Whirls}, {Souls, 19, Flyers},
    {Dark, 20, Rocks}, {Blizzard, 12, Lines}, {Quarry, 15, Imp},
    // Capricornus: from 1110
    {Keys, 21, Flyers}, {Ice, 21, Fuses}, {Dark, 16, Rainbow}, {Blight, 16, Frost}, {Stones, 26, SixHues},
};
// clang-format on

constexpr int kTopLevel = 100;

int levelOf(int number) {
    // Card stages don't follow the main scale. They start at 10 and gain 7 per card and 1 per
    // stage, so the first stage of card 0 has level 10 and the fifth of card 11 has 10 + 77 + 4 =
    // 91. Neighbouring cards can meet: the eighth stage of card 4 and the first of card 5 are both
    // at 45.
    const Card* card = cardOf(number);
    // For a main stage the product comes before the division, because the other order would give 0
    // for each stage before the last. With 270 main stages, stage 1 has level 0, stage 135 has 50
    // and stage 270 has 100.
    return card ? 10 + card->index * 7 + (number - card->firstStage()) : number * kTopLevel / kLastStage;
}

// For a number that is no stage, this is the place of the next higher one, or the size of the list
// when there is none. Callers that can't be sure of a number have to ask isStage first.
std::size_t placeOf(int number) { return std::ranges::lower_bound(stageNumbers(), number) - stageNumbers().begin(); }

}  // namespace

// A move removes three blocks or more and a move left over is worth 50, so the first star comes with every clear. The
// third takes finishing with about a third of the moves to spare, or long cascades, which come easier with fewer
// colours.
std::array<int, 3> Plan::starScores() const {
    // The points expected per move fall as colours are added, and a count other than four or five
    // gets the lowest rate.
    const int perMove = colours() == 4 ? 54 : colours() == 5 ? 35 : 29;
    // With 25 moves and four colours the stars need 75, 900 and 1350 points. Dividing by 3 last
    // keeps the loss below one point: 20 moves with five colours give 1400 / 3, cut to 466. The
    // three scores rise for any positive number of moves, as even the lowest rate leaves the
    // second star above 19 points a move.
    return {moves * 3, moves * perMove * 2 / 3, moves * perMove};
}

int worldOf(int stage) {
    // The search finds the first world whose last stage is not below `stage`, so a closing stage
    // still counts as part of its own world: if world 1 ends at 20, stage 20 gives 1 and stage 21
    // gives 2. A number past the last world's end, such as a card's stage, gives one more than the
    // count of worlds.
    return 1 + static_cast<int>(std::ranges::lower_bound(kLastStageOfWorld, stage) - kLastStageOfWorld.begin());
}

const Card* cardOf(int stage) {
    // A card owns a half-open range: one that starts at 1000 with five stages has 1000 to 1004,
    // and 1005 belongs to none. The result points into kCards and so stays valid for the whole
    // run. For main stages it is null, which is how levelOf tells the two kinds apart.
    const auto found = std::ranges::find_if(kCards, [&](const Card& card) {
        return stage >= card.firstStage() && stage < card.firstStage() + card.stages;
    });
    return found != std::end(kCards) ? found : nullptr;
}

const std::vector<int>& stageNumbers() {
    static const std::vector<int> numbers = [] {
        // The vector starts with kLastStage elements, which the next line numbers from 1; the
        // cards' stages are appended behind them. The order is ascending only while the first card
        // starts above kLastStage and no card's range reaches into the next.
        std::vector<int> all(kLastStage);
        std::iota(all.begin(), all.end(), 1);
        for (const Card& card : kCards) {
            for (int slot = 0; slot < card.stages; ++slot) all.push_back(card.firstStage() + slot);
        }
        return all;
    }();
    return numbers;
}

// The gaps between cards are not stages, nor are 0 and negative numbers.
bool isStage(int number) { return std::ranges::binary_search(stageNumbers(), number); }

const Plan& planOf(int number) {
    static const auto plans = [] {
        // The table is constant and its rows leave number and level unset, so a copy is taken and
        // completed once. Later calls return references into that copy, which stay valid.
        auto all = std::to_array(kPlans);
        for (std::size_t place = 0; place < all.size(); ++place) {
            // `at` throws if the table has more rows than there are stage numbers. That would
            // happen on the first call, before a plan is given out.
            all[place].number = stageNumbers().at(place);
            all[place].level = levelOf(all[place].number);
        }
        return all;
    }();
    // A number above the last stage throws here, as does one whose row is absent from the table. A
    // number in a gap does not throw; it gets the plan of the next stage.
    return plans.at(placeOf(number));
}

}  // namespace server
