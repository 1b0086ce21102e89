/*
 * Answers what the album asks about a card: its table row, its picture and how far its stages have
 * come. Cards count from 1 and slots from 0; the stage records lie in the shared app state in one
 * run, kSlotsPerCard rows to a card.
 */
#include "game/stage/ZodiacCards.h"

#include <fmt/core.h>

#include "game/app/GameApp.h"

namespace veloria {
namespace {

constexpr ZodiacCard ZodiacCardTable[] = {
    {"물병자리(Aquarius)", 5, 3, 0.1f}, {"물고기자리(Pisces)", 5, 3, 0.2f},    {"양자리(Aries)", 8, 0, 0.6f},
    {"황소자리(Taurus)", 3, 5, 0.25f},  {"쌍둥이자리(Gemini)", 5, 3, 0.1f},    {"게자리(Cancer)", 5, 3, 0.4f},
    {"사자자리(Leo)", 8, 0, 0.52f},     {"처녀자리(Virgo)", 5, 3, 0.42f},      {"천칭자리(Libra)", 3, 5, 0.4f},
    {"전갈자리(Scorpius)", 5, 3, 0.1f}, {"사수자리(Sagittarius)", 8, 0, 0.1f}, {"염소자리(Capricornus)", 5, 3, 0.1f},
};

// A number outside 1 to 12 becomes 1, so the lookup stays inside the table: card 13 gets row 0.
int constellationOf(int card) { return card >= 1 && card <= std::ssize(ZodiacCardTable) ? card : 1; }

}  // namespace

const ZodiacCard& zodiacCard(int card) { return ZodiacCardTable[constellationOf(card) - 1]; }

std::string signPicture(int card) { return fmt::format("sign_star_{}.png", constellationOf(card)); }

bool isCardFound(int card) { return card <= app().itemCounts[kCardsFoundSlot]; }

SpecialStageState cardStage(int card, int slot) {
    // For a card below 1 the difference is negative, and the cast makes it a huge row that the
    // size check rejects.
    const auto row = static_cast<std::size_t>(cardStageNumber(card, slot) - kFirstSpecialStage);
    return row < app().specialStages.size() ? app().specialStages[row] : SpecialStageState{};
}

CardProgress cardProgress(int card) {
    CardProgress progress;
    for (int slot = 0; slot < kSlotsPerCard; ++slot) {
        const StageState state = cardStage(card, slot).state;
        // A cleared stage counts as opened too, which lets isComplete() compare the two sums.
        progress.opened += state != StageState::Locked;
        progress.cleared += state == StageState::Cleared;
    }
    return progress;
}

}  // namespace veloria
