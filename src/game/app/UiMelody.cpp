/*
 * Steps through a fixed row of sound numbers, one per press, while a countdown refilled by each
 * press decides when to start over.
 */
#include "game/app/UiMelody.h"

#include "game/app/Ui.h"

namespace veloria {
namespace {

/// The numbers of the "UIComButton" sounds.
constexpr int uiMelody[] = {5,  9,  9, 8,  9, 9,  11, 8,  5,  9,  9,  8,  9,  9, 11, 9, 11, 12, 12, 12, 12, 12,
                            12, 11, 8, 9,  8, 8,  8,  9,  8,  5,  9,  5,  9,  9, 8,  9, 11, 8,  5,  9,  9,  8,
                            9,  9,  9, 11, 9, 11, 12, 12, 12, 12, 12, 12, 11, 8, 9,  8, 8,  8,  9,  8,  5,  7};

}  // namespace

void UiMelody::EchoUiSound() {
    melodyIdleTicks = kPatienceTicks;
    playSound("UIComButton_" + std::to_string(uiMelody[melodyIndex]));
    // The step is taken even when effects are off and nothing sounds; after the last note the tune
    // begins again.
    melodyIndex = (melodyIndex + 1) % std::size(uiMelody);
}

void UiMelody::Echo_Tick() {
    if (melodyIdleTicks > 0) {
        --melodyIdleTicks;
    } else {
        // A press leaves 2: two ticks bring that to 0, and the third arrives here.
        melodyIndex = 0;
    }
}

}  // namespace veloria
