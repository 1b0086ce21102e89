#pragma once

#include <array>

namespace server {

/// What clears a stage.
enum class Goal {
    Dark,
    Ice,
    Stones,
    Keys,
    Beads,
    Blizzard,  ///< ice that comes back
    Quarry,    ///< stones that come back
    Blight,    ///< darkness that spreads
    Souls,     ///< keys on an upside-down board
};

/// What else sets a stage apart.
enum class Twist {
    None,
    FourHues,  ///< four colours in place of five
    SixHues,
    Lines,  ///< this and the next three lay special blocks out at the start
    Flyers,
    Blasts,
    Rainbow,
    Rocks,  ///< stones that are only in the way
    Frost,  ///< ice that is only in the way
    Imp,
    StoneImp,
    IceImp,
    Whirl,
    Whirls,  ///< two monsters that stir against each other
    Fuses,   ///< time bombs
    Upturned,
    King,
    Cat,
    Pharaoh,
};

/// All that a stage is made from.
struct Plan {
    Goal goal;
    int moves;
    Twist twist = Twist::None;
    int number = 0;
    int level = 0;  ///< 0 to 100: how much there is to clear and how tough it is

    int colours() const { return twist == Twist::FourHues ? 4 : twist == Twist::SixHues ? 6 : 5; }
    bool upsideDown() const { return goal == Goal::Souls || twist == Twist::Upturned; }
    bool carriesKeys() const { return goal == Goal::Keys || goal == Goal::Souls; }
    /// Raw scores for one, two and three stars.
    std::array<int, 3> starScores() const;
};

}  // namespace server
