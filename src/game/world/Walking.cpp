// Taps on the map, and the heroine's walk from point to point.
#include <fmt/core.h>

#include "game/world/FriendMarker.h"
#include "game/world/WorldScene.h"

namespace veloria {
namespace {

// Marks the movement of a step among the avatar's other actions, such as fades, so that
// btnStageCallback can tell whether she is under way.
constexpr int kStepActionTag = 10;
constexpr float kLongestTap = 30;
// In map units per second: a step of 150 units takes 2 seconds.
constexpr float kWalkingSpeed = 75;

/// In the order of AvatarAction.
constexpr std::string_view kAnimations[] = {"default", "walk", "ladder", "ladder_idle", "default", "oops"};

Facing ladderFacing(MoveType ladder) { return ladder == MoveType::LeftLadder ? Facing::LeftUp : Facing::RightUp; }

void playFootstep(MoveType ground) {
    playSound(fmt::format("walk_{}", isLadder(ground) ? random_int(5, 8) : random_int(0, 4)));
}

}  // namespace

bool WorldScene::onTouchBegan(const Touch& touch) {
    // Cleared first, so that a touch refused below leaves no start behind and onTouchEnded drops
    // it.
    touchStartPos.reset();
    if (!takesInput()) return true;  // if it closes the strip and is held, it is the touch to be ignored
    if (std::exchange(ignoreNextTouch, false)) return false;
    touchStartPos = touch.location;
    return true;
}

void WorldScene::onTouchEnded(const Touch& touch) {
    if (!takesInput() || std::exchange(ignoreNextTouch, false)) return;
    // While the map is scaled, a touch is neither a tap nor a swipe.
    if (!touchStartPos || container->scaleX() != 1) return;
    // A distance of exactly 30 is still a tap. Beyond that only the height decides: a drag that
    // ends no higher than it began counts as Down.
    if (distance(touch.location, *touchStartPos) > kLongestTap) {
        return onSwipe(touch.location.y > touchStartPos->y ? Swipe::Up : Swipe::Down);
    }
    if (const auto place = tappedPlace(layout, mapNode->toLocal(touch.location))) btnStageCallback(*place);
}

void WorldScene::btnStageCallback(PathPlace place) {
    melody.EchoUiSound();
    // Stored before any check, because a step under way reads it when it ends. That check must
    // also come before the comparison with avatarAt, which names the point she is heading for:
    // tapping that point would otherwise pick its stage before she gets there.
    tapTarget = place;
    mapNode
        ->add(sprite("ring_w.png"),
              {.at = layout[place].position + Vec2{1, 2}, .z = map_z::kTapMarker, .scaleX = 0.4, .scaleY = 0.2})
        ->run(together(sequence(delay(0.1), fadeOut(0.5)), sequence(delay(0.7), removeSelf())));
    if (avatar->hasAction(kStepActionTag)) return;  // the step under way will find the new target
    if (place == avatarAt) return pickStage();
    walkKingCallBack();
}

// Runs at the start of a walk and again at the end of each step, until she arrives or is stopped.
// Each call takes one step towards the current tapTarget, so a new tap turns her at the next
// point, and a lock set in mid-step takes hold there too.
void WorldScene::walkKingCallBack() {
    if (inputLocked) {
        if (avatarAction == AvatarAction::Climb) return avatar->unscheduleUpdate();  // she freezes on the rung
        return changeKingAction(avatarFacing, AvatarAction::Idle);
    }
    if (standsOnHiddenSpot()) return stumble();
    if (avatarAt == tapTarget) return arrive();
    uncoverFriend();
    const PathPlace next = nextPlace(avatarAt, tapTarget);
    // A stand that blocks no place has an empty optional here, which equals no place and so stops
    // nobody.
    if (next == monsterStand().blocks) return errorWay();

    const PathPoint& from = layout[avatarAt];
    // The order matters: changeKingAction puts a new figure at layout[avatarAt], so changing
    // avatarAt first would make her jump to the end of the step. startStep comes last, to move the
    // figure that may just have been replaced.
    dressForStep(from, layout[next]);
    avatarAt = next;
    startStep(from, layout[next]);
}

void WorldScene::arrive() {
    const MoveType ground = layout[avatarAt].moveType;
    // On a ladder she only waits; no stage is picked there.
    if (isLadder(ground)) return changeKingAction(ladderFacing(ground), AvatarAction::WaitOnLadder);
    changeKingAction(avatarFacing, AvatarAction::Idle);
    pickStage();
}

void WorldScene::dressForStep(const PathPoint& from, const PathPoint& to) {
    if (isLadder(from.moveType)) return changeKingAction(ladderFacing(from.moveType), AvatarAction::Climb);
    Facing facing = getShowDirectionType(to, from, avatarFacing);
    // She cannot walk while turned to the viewer, which a level first step would leave her.
    if (facing == Facing::Viewer) facing = to.position.x < from.position.x ? Facing::LeftDown : Facing::RightDown;
    // A figure already walking the right way is kept, so its animation does not start over at
    // every point.
    if (facing != avatarFacing || avatarAction != AvatarAction::Walk) changeKingAction(facing, AvatarAction::Walk);
    avatarFacing = facing;
}

void WorldScene::startStep(const PathPoint& from, const PathPoint& to) {
    const float seconds = distance(from.position, to.position) / kWalkingSpeed;
    const bool changesGround = from.moveType != to.moveType;
    // Getting on or off a ladder holds her back for 0.1 seconds before she moves.
    float wait = changesGround && (isLadder(from.moveType) || isLadder(to.moveType)) ? 0.1f : 0;
    if (changesGround && to.moveType == MoveType::Hidden) {
        // A third of the step, but at most 0.05 seconds: a step of 75 units takes 1 second and
        // gives 0.05, one of 7.5 units takes 0.1 and gives about 0.033.
        const float vanishing = std::min(seconds / 3, 0.05f);
        avatar->run(sequence(delay(0.1), fadeOut(vanishing)));
        avatar->run(sequence(delay(0.05), scaleTo(vanishing, 0.4)));
        wait += vanishing;
    } else if (changesGround && from.moveType == MoveType::Hidden) {
        // She is still transparent from the hidden point, so she grows and fades in while the step
        // carries her out.
        avatar->setScale(0.35);
        avatar->run(sequence(delay(0.15), together(fadeIn(seconds / 3), scaleTo(seconds / 3, kFigureScale))));
    }
    playFootstep(to.moveType);
    // Only this sequence carries the step tag, and its last action calls walkKingCallBack for the
    // next step. If the figure is replaced before then, the walk ends with it.
    avatar->run(sequence(delay(wait), moveTo(seconds, to.position), call([this] { walkKingCallBack(); })),
                kStepActionTag);
    avatar->setZOrder(to.zOrder);
}

void WorldScene::pickStage() {
    const std::optional<int> button = buttonAt(layout, layout[avatarAt].position);
    Node* disc = button ? mapNode->child(map_tag::kOpenButton + *button) : nullptr;
    if (!disc) return;
    disc->run(sequence(scaleTo(0.1, 1.3), scaleTo(0.1, 1)));
    playSound("stage_btn");
    selectStageBtn(*button);
}

// Builds a new figure at avatarAt rather than changing the old one, and records the action but not
// the facing. Facing LeftUp loads king_3. Idle towards the viewer loops "say", idle in another
// direction loops "default", and a stumble plays once.
void WorldScene::changeKingAction(Facing facing, AvatarAction action) {
    avatarAction = action;
    const bool toViewer = facing == Facing::Viewer;
    const bool idle = action == AvatarAction::Idle;
    const bool loops = idle || (!toViewer && action != AvatarAction::Stumble);
    const std::string_view animation = idle && toViewer ? "say" : kAnimations[static_cast<int>(action)];
    const PathPoint& point = layout[avatarAt];
    replaceAvatar(figure(fmt::format("king_{}", static_cast<int>(facing)), 1, animation, loops), point.position,
                  point.zOrder);
    if (point.moveType == MoveType::Hidden) avatar->setOpacity(0);
}

Skeleton* WorldScene::replaceAvatar(Skeleton* successor, Vec2 position, int z) {
    // The old figure goes first because both use the same tag. Pointers to it taken earlier are no
    // longer valid; use the avatar field.
    mapNode->removeChild(map_tag::kAvatar);
    return avatar = mapNode->add(successor, {.at = position, .z = z, .tag = map_tag::kAvatar, .scale = kFigureScale});
}

Sprite* WorldScene::addExclamation(float offsetX) {
    return mapNode->add(
        sprite("feel.png"),
        {.at = avatar->position() + Vec2{offsetX, 27}, .z = avatar->zOrder(), .anchor = {0.5, 0}, .scale = 0.5});
}

void WorldScene::showSurprise() { addExclamation(-2)->run(fadeOutAndRemove(0.2, 1)); }

void WorldScene::coverFriendAt(int stage) {
    auto* marker = mapNode->child<FriendMarker>(map_tag::kFriendMarker + stage);
    if (!marker) return;
    marker->fade(0, 0.3f, 0.3f);
    // Only one faded marker is remembered, to be brought back by uncoverFriend at her next step.
    fadedFriendPictureTag = marker->tag();
}

void WorldScene::uncoverFriend() {
    if (fadedFriendPictureTag == kNoTag) return;
    // The friend may have left the map since.
    auto* marker = mapNode->child<FriendMarker>(std::exchange(fadedFriendPictureTag, kNoTag));
    if (marker) marker->fade(kOpaque, 0.5f, 0.5f);
}

}  // namespace veloria
