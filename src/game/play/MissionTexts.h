/*
 * Picks the closing lines of a stage by its mission kind, where a growing kind shares the texts of
 * its plain one.
 */
#pragma once

#include <string_view>

#include "game/board/BoardState.h"

namespace veloria {

/// What is said of a mission at the end of its stage.
struct MissionTexts {
    // Views of string literals, so copies stay valid.
    std::string_view cleared;
    std::string_view failed;
};

inline MissionTexts missionTexts(const BoardState& board) {
    switch (board.missionKind) {
        case MissionKind::Beads: return {"야호! 구슬을 모두 발견했어요!", "구슬을 전부 발견하지 못했어요!"};
        case MissionKind::Stones:
        case MissionKind::GrowingStones: return {"야호! 바위를 모두 제거했어요!", "바위를 전부 제거하지 못했어요!"};
        case MissionKind::Ice:
        case MissionKind::GrowingIce: return {"야호! 얼음을 모두 제거했어요!", "얼음을 전부 제거하지 못했어요!"};
        case MissionKind::Keys:
            // On an upside-down board the same mission speaks of souls in place of keys.
            if (!board.isUpsideDown()) return {"야호! 열쇠를 모두 획득했어요!", "열쇠를 전부 얻지 못했어요!"};
            return {"야호! 오를렌의 영혼을 모두 구출했어요!", "오를렌의 영혼을 구출하지 못했어요!"};
        // Darkness of either kind ends here.
        default: return {"야호! 어둠을 모두 제거했어요!", "어둠을 전부 제거하지 못했어요!"};
    }
}

}  // namespace veloria
