#pragma once

#include <cstddef>

namespace veloria {

/// The tune that the buttons of a scene play, a note for each press. The world map and the play scene own one each.
class UiMelody {
public:
    /// Plays the next note.
    void EchoUiSound();
    /// To be called every second: the third call without a press rewinds the tune.
    void Echo_Tick();

private:
    static constexpr int kPatienceTicks = 2;

    std::size_t melodyIndex = 0;
    int melodyIdleTicks = kPatienceTicks;
};

}  // namespace veloria
