/*
 * Plays at random, one act at a time, to bring the game into states that no planned journey
 * reaches. An act begins with a look, which draws the frame and gathers the points worth pressing;
 * then dice choose a habit, which notes itself in the diary and moves the fingers, and a pause of
 * random length follows. Targets are kept as points and names, not as nodes, because a node may be
 * gone once frames have run. The choices shown here draw on the same dice.
 */
#include "journeys/Monkey.h"

#include <fmt/ranges.h>

#include "engine/scene/Input.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TextBox.h"
#include "support/board/SwapBot.h"

namespace veloria {
namespace {

constexpr std::size_t kDiaryLength = 40;
// Touch ids: they must differ for two fingers to be down at once.
constexpr int kThumb = 0;
constexpr int kForefinger = 1;

bool isPressable(const Node& node) {
    const Vec2 middle = node.toWorld(node.contentCenter());
    const auto* menu = dynamic_cast<const Menu*>(node.parent());
    // The menu itself is asked what lies at the middle, so an item that another one covers there
    // does not count.
    if (menu) return menu->itemAt(middle) == &node;
    return (dynamic_cast<const TableCell*>(&node) || dynamic_cast<const TextBox*>(&node)) && node.isShownAt(middle);
}

bool isOnMapBar(const Node& node) {
    // Climbs the parents, so a button deep inside a bar counts as part of it.
    return node.tag() == map_tag::kTopBar || node.tag() == map_tag::kBottomBar ||
           (node.parent() && isOnMapBar(*node.parent()));
}

/// Its first picture or text.
std::string nameOf(const Node& node) {
    if (const auto* picture = dynamic_cast<const Sprite*>(&node)) return std::string(picture->pictureName());
    if (const auto* text = dynamic_cast<const Label*>(&node)) return text->text();
    return node.children().empty() ? "?" : nameOf(*node.children().front());
}

}  // namespace

void Monkey::act() {
    struct Habit {
        int percent;
        void (Monkey::*act)();
    };
    // The shares add up to 41, which leaves 59 rolls in 100 to the plain tap chosen below.
    static constexpr Habit kHabits[] = {
        {5, &Monkey::mashTarget}, {4, &Monkey::holdTarget}, {7, &Monkey::pressTwoTargets},  {8, &Monkey::tapAnywhere},
        {7, &Monkey::drag},       {1, &Monkey::pinch},      {4, &Monkey::leaveAndComeBack}, {5, &Monkey::pressBack}};

    look();
    void (Monkey::*chosen)() = &Monkey::tapTarget;
    // Each share is taken off the roll until it falls below zero. A roll of 10 becomes 5, then 1,
    // which lies within the 7 of pressTwoTargets; after that it is negative, and the first test
    // keeps later habits from matching.
    for (int roll = dice.between(0, 99); const Habit& habit : kHabits) {
        if (roll >= 0 && roll < habit.percent) chosen = habit.act;
        roll -= habit.percent;
    }
    if (input().textFocus() && chance(70)) chosen = &Monkey::typeCoupon;
    // Asked last, so on an idle board a swap may replace even the typing chosen above.
    if (Journey::boardIsIdle() && chance(60)) chosen = &Monkey::swapBlocks;
    (this->*chosen)();
    pause();
}

void Monkey::notice() {
    for (const Node* node : Journey::findAll<Node>()) classesSeen.insert(typeid(*node));
}

void Monkey::look() {
    director().drawFrame();  // whatever the screen holds must be fit to draw
    // Points from the last look may no longer have anything under them.
    targets.clear();
    // The bars lie under most pop-ups, and would take up most of its attention.
    const bool skipsBars = Journey::world() && !Journey::world()->takesInput() && chance(85);
    for (const Node* node : Journey::findAll<Node>()) {
        classesSeen.insert(typeid(*node));
        // The choice to skip the bars was made once for the whole look, so they are left out
        // together or not at all.
        if (isPressable(*node) && !(skipsBars && isOnMapBar(*node))) addTarget(*node);
    }
    if (!Journey::world() || !Journey::world()->takesInput()) return;
    const WorldLayout& layout = Journey::layout();
    // Buttons count from zero and stages from one, so button 7 is noted as stage 8. The gate's
    // button is included.
    for (int button = layout.firstButton; button <= layout.gateButton(); ++button) {
        const Vec2 point = Journey::map()->toWorld(layout.buttonPosition(button));
        if (Rect{{}, screenSize()}.contains(point)) targets.push_back({point, fmt::format("stage {}", button + 1)});
    }
}

void Monkey::addTarget(const Node& node) {
    const Vec2 middle = node.toWorld(node.contentCenter());
    // A node whose middle is off the screen is dropped, as no finger could reach it there.
    if (Rect{{}, screenSize()}.contains(middle)) targets.push_back({middle, nameOf(node)});
}

/// Those that are drawn late lie on top, and are chosen more often.
Monkey::Target Monkey::anyTarget() {
    if (targets.empty()) return anywhere();
    const int last = static_cast<int>(targets.size()) - 1;
    const int index = dice.between(0, last);
    // The second draw can only move towards the top: with ten targets, index 4 becomes one of 4 to
    // 9.
    return targets[chance(30) ? dice.between(index, last) : index];
}

Monkey::Target Monkey::anywhere() {
    const int x = dice.between(0, static_cast<int>(screenWidth()));
    const int y = dice.between(0, static_cast<int>(screenHeight()));
    return {{x, y}, fmt::format("({}, {})", x, y)};
}

void Monkey::tapTarget() {
    const Target target = anyTarget();
    note("tap " + target.name);
    game.tap(target.point);
}

void Monkey::tapAnywhere() {
    // With no targets left, anyTarget() falls back to a random point.
    targets.clear();
    tapTarget();
}

void Monkey::mashTarget() {
    const Target target = anyTarget();
    note("mash " + target.name);
    for (int taps = dice.between(2, 5); taps > 0; --taps) {
        game.tap(target.point);
        // Zero frames may pass, so two taps can fall into the same frame.
        game.step(dice.between(0, 25));
    }
}

/// The button may be gone, or mean something else, by the time the finger lifts.
void Monkey::holdTarget() {
    const Target target = anyTarget();
    note("hold " + target.name);
    input().touchDown(kThumb, target.point);
    // Back arrives while the finger is still down, so the screen may change beneath it.
    if (chance(30)) pressBack();
    game.step(dice.between(10, 120));
    input().touchUp(kThumb, target.point);
}

void Monkey::pressTwoTargets() {
    const Target first = anyTarget();
    // Both draws may give the same target, which is then pressed by two fingers.
    const Target second = anyTarget();
    note(fmt::format("press {} and {}", first.name, second.name));
    input().touchDown(kThumb, first.point);
    input().touchDown(kForefinger, second.point);
    game.step();
    input().touchUp(kThumb, first.point);
    // Otherwise both fingers lift with no frame between them.
    if (chance(50)) game.step(dice.between(1, 40));
    input().touchUp(kForefinger, second.point);
}

void Monkey::drag() {
    const Target from = chance(50) ? anyTarget() : anywhere();
    const Target to = anywhere();
    note(fmt::format("drag {} to {}", from.name, to.name));
    game.drag(from.point, to.point, dice.between(1, 12));
}

void Monkey::pinch() {
    const Target centre = anywhere();
    note("pinch " + centre.name);
    for (int frame = 0; frame < 4; ++frame) {
        input().pinch(centre.point, static_cast<float>(dice.between(40, 160)));
        game.step();
    }
    // Without this the pinch would still be under way when the next act begins.
    input().endPinch();
}

void Monkey::pressBack() {
    note("back");
    game.pressBack();
}

void Monkey::leaveAndComeBack() {
    note("background");
    // With zero frames the game returns without having run a step in the background.
    game.leaveAndComeBack(dice.between(0, 5));
}

void Monkey::typeCoupon() {
    note("type");
    // The second text holds a quote, a backslash, a space and Korean letters, which are easily
    // spoilt where text is quoted or encoded.
    game.type(chance(50) ? server::kSampleCoupon : "\"%s\\ 쿠폰");
    if (chance(60)) game.pressKey(Key::Enter);
}

/// Now and then it is the last move: no monkey has the patience to lose a stage otherwise.
void Monkey::swapBlocks() {
    // There is a board here: act() chooses this habit only after boardIsIdle() has found one, and
    // no frame runs in between.
    PlayLayer& board = *Journey::play();
    if (chance(12)) board.movesLeft = 1;
    note(fmt::format("swap with {} moves left", board.movesLeft));
    // The bot's seed comes from the dice too, so equal dice give it an equal seed.
    support::SwapBot(game, board, dice.between(0, 9999)).swapOnce();
}

void Monkey::pause() {
    constexpr int kLongestFrames[] = {0, 4, 20, 60, 90, 150};
    // The limit is drawn first and the wait within it second, so short pauses are more common than
    // long ones. A limit of 0 lets the next act follow at once.
    game.step(dice.between(0, kLongestFrames[dice.between(0, std::size(kLongestFrames) - 1)]));
}

// Acts call this before they touch the game, so the diary already names the act during which
// something fails. The 41st entry pushes out the oldest.
void Monkey::note(const std::string& act) {
    lastActs.push_back(fmt::format("{:8.2f} {}", game.now(), act));
    if (lastActs.size() > kDiaryLength) lastActs.pop_front();
}

std::string Monkey::diary() const { return fmt::format("its last acts:\n{}", fmt::join(lastActs, "\n")); }

}  // namespace veloria
