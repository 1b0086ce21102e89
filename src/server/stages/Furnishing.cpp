// Puts a stage's goal and twist on its outline, in symmetric figures.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

#include "server/stages/Board.h"

namespace server {
namespace {

/// Ranks a cell by its distance from the middle column and its offset from the middle row. Low ranks are taken first.
using Figure = int (*)(int across, int down);

int reach(int across, int down) { return across * across + down * down; }
int gem(int across, int down) { return across + std::abs(down); }
int ring(int across, int down) { return std::abs(reach(across, down) - 6); }
int cross(int across, int down) { return std::min(across, std::abs(down)) * 8 + reach(across, down); }
int saltire(int across, int down) { return std::abs(across - std::abs(down)) * 12 + reach(across, down); }
int chequers(int across, int down) { return (across + std::abs(down)) % 2 * 30 + reach(across, down); }
int mound(int across, int down) { return across - 2 * down; }
int pillars(int across, int down) { return std::abs(across - 2) * 12 + reach(0, down - 1); }
int wings(int across, int down) { return reach(across - 2, down - 1); }
int chevron(int across, int down) { return std::abs(down + across - 2) * 4 + across; }
int belt(int across, int down) { return std::abs(down - 1) * 6 + across; }

// Darkness blocks nothing, so any figure will do. Ice is only broken by a match through it, so it must lie loose.
constexpr Figure kDarkFigures[] = {gem, reach, ring, cross, belt, saltire, wings, chequers, chevron, pillars, mound};
constexpr Figure kStoneFigures[] = {mound, gem, pillars, chequers, wings, saltire, ring};
constexpr Figure kIceFigures[] = {chequers, saltire, pillars, ring, chevron};

constexpr int kFinaleEvery = 5;  // the last stage before each gate asks for a little more

/// Twists that cost so many moves that the goal must ask for less.
bool isHarsh(Twist twist) {
    using enum Twist;
    return twist == SixHues || twist == StoneImp || twist == IceImp || twist == King || twist == Pharaoh;
}

class Furnisher {
public:
    explicit Furnisher(const Plan& stagePlan)
        : plan(stagePlan), level(isHarsh(plan.twist) ? plan.level / 3 : plan.level), board(outlineFor(plan)) {}

    Board finish() {
        placeCreatures();
        board.goalCount = placeGoal();
        placeHindrances();
        return board;
    }

private:
    /// Runs from `first` at level 0 to `last` at level 100.
    int scaled(int first, int last) const { return first + ((last - first) * level + 50) / 100; }
    int amount(int first, int last) const {
        return scaled(first, last) * (plan.number % kFinaleEvery == 0 ? 6 : 5) / 5;
    }

    template <std::size_t kCount>
    Figure oneOf(const Figure (&figures)[kCount]) const {
        return figures[(plan.number + plan.number / kFinaleEvery) % kCount];
    }

    /// The undecided cells of the left half and the middle column that `fits` accepts, in the figure's order.
    std::vector<Place> ranked(const std::function<int(int, int)>& figure, const std::function<bool(Place)>& fits) {
        std::vector<Place> places;
        for (int row = kSide - 1; row >= 0; --row) {
            for (int column = kMiddle; column >= 0; --column) {
                const Place place{row, column};
                if (board[place].code == kUndecided && board[place.mirrored()].code == kUndecided &&
                    board[place].ice == 0 && fits(place)) {
                    places.push_back(place);
                }
            }
        }
        std::ranges::stable_sort(places, {},
                                 [&](Place place) { return figure(kMiddle - place.column, place.row - kMiddle); });
        return places;
    }

    /// Marks about `wanted` cells, each with its mirror image, and tells how many. The figure's first cells get
    /// `strength`, its last ones 1.
    int draw(const std::vector<Place>& places, int wanted, int strength, const std::function<void(Cell&, int)>& mark) {
        int marked = 0;
        for (const Place place : places) {
            if (marked >= wanted) break;
            for (const Place side : {place, place.mirrored()}) mark(board[side], strength - strength * marked / wanted);
            marked += place.column == kMiddle ? 1 : 2;
        }
        return marked;
    }

    bool isOpen(int row, int column) const { return board.at(row, column).code == kUndecided; }

    int openNeighbours(Place place) const {
        int open = 0;
        for (int row = place.row - 1; row <= place.row + 1; ++row) {
            for (int column = place.column - 1; column <= place.column + 1; ++column) open += isOpen(row, column);
        }
        return open - 1;
    }

    /// Few matches reach a cell in a nook, and hunting for the last of them is no fun.
    bool isRoomy(Place place) const { return openNeighbours(place) >= 5; }
    /// Blocks must still be able to come in and get past what does not fall.
    bool mayBeBlocked(Place place) const {
        return isRoomy(place) && place.row >= 2 && !board.at(place.row, place.column).spawn;
    }

    int darken(Region region, int wanted) {
        const auto places = ranked(oneOf(kDarkFigures), [this](Place place) { return isRoomy(place); });
        const int most = static_cast<int>(places.size()) * 3 / 2;
        return draw(places, std::min(wanted, most), 1, [&](Cell& cell, int) { cell.region = region; });
    }

    int freeze(int wanted, int layers) {
        const auto fits = [this](Place place) { return mayBeBlocked(place) && openNeighbours(place) >= 6; };
        return draw(ranked(oneOf(kIceFigures), fits), wanted, layers,
                    [](Cell& cell, int thickness) { cell.ice = thickness; });
    }

    int pile(int wanted, int hits) {
        const auto fits = [this](Place place) { return mayBeBlocked(place) && place.row >= 3; };
        return draw(ranked(oneOf(kStoneFigures), fits), wanted, hits,
                    [](Cell& cell, int hardness) { cell.code = kStone + hardness; });
    }

    /// The cell nearest to the given one with blocks on all eight sides, which keeps the cell below it fed.
    Place clearing(int across, int down) {
        const auto places = ranked([=](int x, int y) { return reach(x - across, y - down); },
                                   [=, this](Place place) {
                                       return openNeighbours(place) == 8 && (across == 0 || place.column < kMiddle - 1);
                                   });
        if (places.empty()) throw std::logic_error("an outline has no room for a creature");
        return places.front();
    }

    void placeOne(int code, int down) { board[clearing(0, down)].code = code; }

    void placePair(int left, int right, int down) {
        const Place place = clearing(2, down);
        board[place].code = left;
        board[place.mirrored()].code = right;
    }

    void placeCreatures() {
        const int patience = plan.number % kFinaleEvery == 0 ? 4 : 5;
        switch (plan.twist) {
            case Twist::Lines: return placePair(kRowLine, kColumnLine, -1);
            case Twist::Flyers: return placePair(kFlyer, kFlyer, -1);
            case Twist::Blasts: return placePair(kBomb, kBomb, -1);
            case Twist::Rainbow: return placeOne(kColourBomb, -2);
            case Twist::Imp: return placePair(kImp, kImp, -1);
            case Twist::StoneImp: return placeOne(kStoneImp, 2);
            case Twist::IceImp: return placeOne(kIceImp, 2);
            case Twist::Whirl: return placeOne(kMonster + patience - 1, 0);
            case Twist::Whirls: return placePair(kMonster + patience, kMirroredMonster + patience, 0);
            case Twist::Fuses: return placePair(kSlowTimeBomb, kSlowTimeBomb, -2);
            case Twist::King: return placeOne(kNightKing + patience, -1);
            case Twist::Cat: return placeOne(kCat + 2, -1);
            case Twist::Pharaoh: return placeOne(kPharaoh + patience, -1);
            default: return;
        }
    }

    /// Keys come in over three columns. Every column ends in an exit, so a key pushed aside still gets out.
    int layKeyWays() {
        for (int row = 0; row < kSide; ++row) {
            for (int column = 0; column < kSide; ++column) {
                Cell& cell = board[{row, column}];
                if (cell.spawn && std::abs(column - kMiddle) <= 1) cell.keyRole = kKeyEntry;
                if (cell.spawn && column == kMiddle) cell.code = kKey;
                if (cell.code != kHole && board.at(row + 1, column).code == kHole) cell.keyRole = kKeyExit;
            }
        }
        return scaled(2, 5);
    }

    /// The game hides the beads itself, in some of the ice.
    int hideBeads() { return freeze(amount(6, 14), 1) / 2; }

    int placeGoal() {
        switch (plan.goal) {
            case Goal::Dark: return darken(kDarkness, plan.number == 1 ? 13 : amount(21, 46));
            case Goal::Blight: return darken(kDirtyDarkness, amount(16, 34));
            case Goal::Ice: return freeze(amount(11, 14), scaled(1, 2));
            case Goal::Blizzard: return freeze(amount(10, 14), 1);
            case Goal::Stones: return pile(amount(14, 16), scaled(2, 4));
            case Goal::Quarry: return pile(amount(12, 14), scaled(2, 3));
            case Goal::Beads: return hideBeads();
            case Goal::Keys:
            case Goal::Souls: break;
        }
        return layKeyWays();
    }

    void placeHindrances() {
        if (plan.twist == Twist::Rocks) pile(scaled(5, 9), scaled(1, 3));
        if (plan.twist == Twist::Frost) freeze(scaled(4, 7), 1);
    }

    const Plan& plan;
    int level;
    Board board;
};

}  // namespace

Board furnishedBoard(const Plan& plan) { return Furnisher(plan).finish(); }

}  // namespace server
