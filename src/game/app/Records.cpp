/*
 * Gives the album its fixed star positions and opens the map's stages five at a time, writing the
 * new states straight into the caller's stages.
 */
#include "game/app/Records.h"

#include <vector>

namespace veloria {

// Cards 0 to 11 have a row here, and any other number gives an empty span. The span points into a
// static table, so it outlives the call.
std::span<const engine::Vec2> specialStarPositions(int card) {
    static const std::vector<std::vector<engine::Vec2>> cards = {
        {{185, 659}, {67, 577}, {90, 391}, {282, 305}, {507, 391}},
        {{245, 244}, {138, 398}, {65, 538}, {242, 454}, {348, 434}, {508, 449}},
        {{171, 597}, {315, 345}, {446, 268}},
        {{104, 369}, {112, 457}, {236, 395}, {345, 475}, {392, 551}, {510, 420}},
        {{161, 664}, {99, 494}, {126, 289}, {282, 213}, {449, 312}, {344, 477}, {385, 591}, {476, 641}},
        {{234, 665}, {107, 476}, {299, 381}, {390, 245}},
        {{54, 538}, {50, 389}, {177, 389}, {315, 483}, {500, 498}, {364, 664}},
        {{196, 631}, {223, 508}, {185, 327}, {323, 178}, {344, 327}, {355, 427}, {348, 595}},
        {{218, 641}, {185, 326}, {263, 196}, {416, 323}, {371, 523}},
        {{119, 607}, {257, 645}, {227, 519}, {313, 246}, {373, 334}},
        {{154, 675}, {161, 516}, {127, 427}, {164, 250}, {406, 182}, {502, 284}, {484, 387}, {375, 590}},
        {{191, 553}, {73, 461}, {264, 433}, {467, 295}, {367, 604}},
    };
    if (card < 0 || card >= std::ssize(cards)) return {};
    return cards[card];
}

std::optional<int> openFirstUnfinishedGroup(std::span<StageProgress> stages) {
    // Entry 0 belongs to no group: group 2 is entries 6 to 10. With 271 entries the last group is
    // 54, and an incomplete one at the end is never opened.
    for (int group = 1; group * kStagesPerGroup < std::ssize(stages); ++group) {
        bool unfinished = false;
        for (StageProgress& stage : stages.subspan((group - 1) * kStagesPerGroup + 1, kStagesPerGroup)) {
            if (stage.state == StageState::Cleared) continue;
            stage.state = StageState::Open;
            unfinished = true;
        }
        if (unfinished) return group;
    }
    return std::nullopt;
}

}  // namespace veloria
