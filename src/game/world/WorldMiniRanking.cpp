#include "game/world/WorldMiniRanking.h"

#include <fmt/core.h>

#include "game/app/GameApp.h"
#include "game/app/Notifications.h"
#include "game/stage/Effects.h"
#include "game/stage/Popup.h"
#include "game/stage/RankingRow.h"
#include "game/world/BottomBar.h"
#include "game/world/FriendMarker.h"
#include "game/world/PanZoomLayer.h"
#include "game/world/Worlds.h"

namespace veloria {
namespace {

constexpr Size kCellSize{44.2, 142};
constexpr float kRoadX = 32;

/// The world whose button stands in that cell, or 0.
int worldOfCell(int cell) {
    if (cell == 0) return 1;
    for (int world = 2; world <= kWorldCount; ++world) {
        if (cell == kLastStageOfWorld[world - 1] + 1) return world;
    }
    return 0;
}

void addFriends(TableCell& cell, int stage) {
    const Placement place{.at = {31, 61}, .z = 10};
    for (const FriendRecord& person : app().friends) {
        if (person.userId == app().userId || person.lastClearStage != stage) continue;
        if (person.profileImageUrl.size() < kShortestPictureUrl) cell.add(sprite("friend_v_null.png"), place);
        if (FriendMarker* marker = FriendMarker::create(person)) {
            cell.add(marker, place);
            return;
        }
    }
}

}  // namespace

void WorldMiniRanking::show(int lastCell) {
    lastCellIndex = lastCell;
    listenForKeys({.released = [this](Key key) {
        if (key == Key::Back) close();
    }});
    listenForTouches({.began = [this](const Touch& touch) {
        if (touch.location.y > kStripTouchHeight) close();
        return true;
    }});

    bar = add(sprite("bottom_box2.png"), {.z = 1});
    bar->setY(-bar->height());
    bar->run(sequence(delay(0.3), easeInOut(moveTo(0.5, {0, bar->height() / 2}), 2)));

    TableView* table = TableView::create(*this, {300, 140}, TableView::Direction::Horizontal);
    bar->add(table, {.at = {10, -1}, .z = 10})->reloadData();
    table->setContentOffset({std::min(12 - kCellSize.width * static_cast<float>(app().lastStage - 2), 0.f), 0});
}

Size WorldMiniRanking::tableCellSizeForIndex(int) const { return kCellSize; }

void WorldMiniRanking::tableCellAtIndex(TableCell& cell, int index) {
    cell.removeAllChildren();
    if (index == lastCellIndex) return;
    const bool first = index == 0;
    const bool last = index == lastCellIndex - 1;
    const std::string caption = first ? "Start" : last ? "Comming" : fmt::format("Stage\n{}", index);
    cell.add(sprite(fmt::format("world_gui_line_{}.png", first ? 0 : last ? 2 : 1)), {.at = {kRoadX, 41}, .z = 1});
    cell.add(label(caption, 8), {.at = {kRoadX, 21}, .z = 1});
    if (index == app().lastStage) cell.add(figure("king_4", 0.45f, "walk"), {.at = {52, 41}, .z = 10});
    const int world = worldOfCell(index);
    if (world == 0) return addFriends(cell, index);
    addWorldButton(cell, world);
}

void WorldMiniRanking::addWorldButton(TableCell& cell, int world) {
    const bool open = app().monsterGroup > kLastStageOfWorld[world - 1] / kStagesPerGroup;
    const std::string picture = fmt::format("world_mini_map_{}{}.png", world, open ? "" : "_disable");
    const auto travel = [this, world] { callNotificaction(world); };
    MenuItem* item = button(picture, travel, kMapButtonPressedOpacity);
    cell.add(Menu::create(), {.z = 1})->add(item, {.at = {kRoadX, 75}})->setEnabled(open);
    pulse(cell.add(sprite("world_mini_map_ring.png"), {.at = {kRoadX, 86}, .z = 1}), kRingPulse);
}

bool WorldMiniRanking::slideAway() {
    if (std::exchange(closing, true)) return false;
    bar->stopAllActions();
    bar->run(easeInOut(moveTo(kSlideAwaySeconds, {0, -bar->height()}), 2));
    return true;
}

void WorldMiniRanking::close() {
    if (slideAway()) scheduleOnce(&WorldMiniRanking::WorldMiniRankingFinishTick, 0.5f);
}

void WorldMiniRanking::WorldMiniRankingFinishTick() { post(notification::kWorldMiniRankingFinishiNotion); }

void WorldMiniRanking::callNotificaction(int world) {
    if (!slideAway()) return;
    postButtonSound();
    post(notification::kWorldMiniRankingReplaceCallNotion, world);
}

}  // namespace veloria
