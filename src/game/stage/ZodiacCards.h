#pragma once

#include <string>
#include <string_view>

#include "game/app/Records.h"

// The album's constellation cards. Cards are numbered from 1 here.

namespace veloria {

struct ZodiacCard {
    std::string_view name;
    /// The reward for clearing all its stages; the server pays it.
    int crystals;
    int hearts;
    /// Stretches the ornament on either side of the name.
    float lineScale;
};

/// A card without a constellation of its own borrows the first.
const ZodiacCard& zodiacCard(int card);
std::string signPicture(int card);

bool isCardFound(int card);
/// The stage in `slot`, counted from 0; locked if the server has named none.
SpecialStageState cardStage(int card, int slot);
constexpr int cardStageNumber(int card, int slot) { return kFirstSpecialStage + kSlotsPerCard * (card - 1) + slot; }

struct CardProgress {
    int opened = 0;
    int cleared = 0;

    bool isComplete() const { return cleared > 0 && cleared == opened; }
};

CardProgress cardProgress(int card);

/// The size of a card in the album's list, against its size when open.
inline constexpr float kListedCardScale = 0.28f;

}  // namespace veloria
