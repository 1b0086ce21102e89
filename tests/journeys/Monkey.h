#pragma once

#include <deque>
#include <set>
#include <string>
#include <typeindex>

#include "journeys/Journey.h"

namespace veloria {

/// Prods whatever is on screen: mostly things that can be pressed, at any moment, with one finger or two. Its dice are
/// its own, so the same seed gives the same acts.
class Monkey {
public:
    Monkey(Journey& game, std::uint64_t seed) : game(game), dice(seed) {}

    /// One act, and a pause that is often too short for the screen to answer.
    void act();

    /// The class of every node that has been in a running scene while it looked, or while it was told to notice.
    const std::set<std::type_index>& seen() const { return classesSeen; }
    /// Takes in what the screen holds, as when someone else plays for a while.
    void notice();
    /// Its last acts, for the message of a failure.
    std::string diary() const;

private:
    struct Target {
        Vec2 point;
        std::string name;
    };

    void look();
    void addTarget(const Node& node);
    Target anyTarget();
    Target anywhere();

    void tapTarget();
    void tapAnywhere();
    void mashTarget();
    void holdTarget();
    void pressTwoTargets();
    void drag();
    void pinch();
    void pressBack();
    void leaveAndComeBack();
    void typeCoupon();
    void swapBlocks();
    void pause();

    bool chance(int percent) { return dice.between(1, 100) <= percent; }
    void note(const std::string& act);

    Journey& game;
    Random dice;
    std::vector<Target> targets;
    std::set<std::type_index> classesSeen;
    std::deque<std::string> lastActs;
};

}  // namespace veloria
