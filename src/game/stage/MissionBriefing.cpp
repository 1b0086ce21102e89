/*
 * Turns a stage's goal into the name, picture, description and figure of its mission.
 * briefingFor() takes the fixed texts from rowFor() and puts the number of moves into the name.
 */
#include "game/stage/MissionBriefing.h"

#include <fmt/core.h>

namespace veloria {
namespace {

using enum MissionBriefing::Figure;

struct Row {
    MissionKind goalType;
    std::string_view name;  ///< {} stands for the moves between two spawns
    std::string_view description;
};

constexpr int kSoulVariant = 1;

constexpr Row kMissions[] = {
    {MissionKind::Darkness, "어둠의 기운을 모두 제거하기",
     "블록이 깨지면 블록 뒤에 있는 검은 어둠의 기운도\n사라져요. 어둠의 기운을 모두 제거해 주세요."},
    {MissionKind::Beads, "얼음속에 숨겨진 구슬 발견하기",
     "수 많은 얼음 중 어딘가에 숨겨져 있는 마법의 구슬을\n찾아 발견해야 합니다. 얼음 속 구슬을 찾아 주세요."},
    {MissionKind::Stones, "바위 제거하기",
     "블록을 매칭하였을 시, 주변에 바위가 있다면 블록과\n함께 바위가 제거 됩니다. 바위를 모두 제거해 주세요."},
    {MissionKind::GrowingStones, "바위 제거하기\n({} 회 이동마다 바위 생겨남)",
     "블록을 이동횟수 만큼 이동하게 되면 한 번씩 바위가\n생겨납니다. 생겨나는 바위까지 모두 제거해야만 합니다."},
    {MissionKind::Ice, "얼음 모두 제거하기",
     "얼음 속 블록을 바깥에 있는 블록과 매칭시키면\n블록을 감싸고 있는 얼음을 깨뜨릴 수 있습니다."},
    {MissionKind::GrowingIce, "얼음 모두 제거하기\n({} 회 이동마다 얼음 생겨남)",
     "블록을 이동횟수 만큼 이동하게 되면 한 번씩 얼음이\n생겨납니다. 생겨나는 얼음까지 모두 제거해야만 합니다."},
    {MissionKind::Keys, "열쇠를 획득하기", "수수께끼를 풀 수 있는 열쇠를 이동시켜 획득해주세요."},
    {MissionKind::DirtyDarkness, "더러운 어둠의 기운을 모두 제거하기",
     "블록을 이동했을때 어둠의 기운을 제거하지 못하면\n어둠의 기운이 점점 더 늘어나게 됩니다."},
};
// Shares its kind with the keys row, so it stands outside the table, where a search by kind could
// not tell the two apart.
constexpr Row kSouls{MissionKind::Keys, "오를렌의 영혼 구출하기",
                     "구슬 속에 갇혀 있는 오를렌의 영혼을 이동시켜\n오를렌의 영혼을 안전하게 구출해 주세요."};
// For a kind without a row; its empty name also formats to an empty text.
constexpr Row kUnknown{MissionKind::None, "", ""};

bool rescuesSouls(const StageGoal& goal) {
    return goal.goalType == MissionKind::Keys && goal.goalVariant == kSoulVariant;
}

const Row& rowFor(const StageGoal& goal) {
    // Comes before the search, which would stop at the plain keys row.
    if (rescuesSouls(goal)) return kSouls;
    for (const Row& row : kMissions) {
        if (row.goalType == goal.goalType) return row;
    }
    return kUnknown;
}

}  // namespace

MissionBriefing briefingFor(const StageGoal& goal) {
    const Row& row = rowFor(goal);
    const bool souls = rescuesSouls(goal);
    const MissionBriefing::Figure figure = showsMonster(goal.goalType) ? Reaper : None;
    // The name is a format string chosen at run time: with 5 moves "({} 회" becomes "(5 회", and a
    // name without braces ignores the number. A literal brace in a name would have to be doubled.
    return {fmt::format(fmt::runtime(row.name), goal.movesPerSpawn), missionPicture(goal.goalType, souls),
            row.description, souls ? Heroine : figure};
}

}  // namespace veloria
