// The reaper, who blocks the road behind the open group of five stages.
#include <fmt/core.h>

#include "game/app/GameApp.h"
#include "game/world/WorldScene.h"

namespace veloria {
namespace {

constexpr Vec2 kSmokeOffset{0, 10};
constexpr int kMonsterOpacity = 220;

// Each call of errorWay shows one entry, picked by errorWayStep; the strings within an entry are
// the pages of that speech.
const std::array<Messages, 3> kWarnings = {
    Messages{"어둠 속을 헤매이는 자여,\n\n암흑에 초대받지 못한 자,",
             "나는 암흑을 관장하는\n\n어둠의 사신! 이곳에서 더 이상\n\n길을 내어줄 수 없네!"},
    Messages{"어둠 속을 헤매이는 자여,\n\n아직 할 일이 남아 있지 않은가?"},
    Messages{"성급한 발걸음이 사랑하는 이들을\n\n곤경에 처하게 만들 수도 있겠지!"},
};
constexpr auto kRetreatSpeech = "아무래도 이번에는 내가 잠시\n\n물러나야 할 것 같군!";

}  // namespace

void WorldScene::addMonster() {
    monster = mapNode->add(
        figure("monster_4", 1, "default"),
        {.at = monsterStand().position, .z = map_z::kNewMonster, .tag = map_tag::kMonster, .scale = kFigureScale});
    // The smoke is a child of the map and not of the monster, whose node is replaced at each
    // change of action; update() moves it along.
    mapNode->add(attachedParticles("npc_ptc.plist"), {.at = monster->position() + kSmokeOffset,
                                                      .z = map_z::kMonsterSmoke,
                                                      .tag = map_tag::kMonsterSmoke,
                                                      .scaleX = 0.4,
                                                      .scaleY = 0.5});
}

void WorldScene::update(float) {
    // While a retreat is due or under way the figure must not be swapped: the walk and its end
    // callback run on the monster's node and would go with it, leaving monsterMoving set.
    if (!monsterMoving) changeMonsterDirection(true);
    if (Node* smoke = mapNode->child(map_tag::kMonsterSmoke)) smoke->setPosition(monster->position() + kSmokeOffset);
}

void WorldScene::checkMonsterPoint() {
    GameApp& game = app();
    // With no unfinished group to be found, the target stays as it was.
    game.monsterTargetGroup = openFirstUnfinishedGroup(game.stages).value_or(game.monsterTargetGroup);
    monsterMoving = game.monsterTargetGroup != game.monsterGroup;
}

GateStand WorldScene::monsterStand() const { return layout.gateStand(app().monsterGroup); }

void WorldScene::monsterMove() {
    showMonsterSpeech({kRetreatSpeech});
    errorWayStep = 0;
    // Must come before monsterStand() is read below, which looks up the stand of monsterGroup;
    // otherwise the walk would end where it began.
    app().monsterGroup = app().monsterTargetGroup;
    monster->setZOrder(map_z::kRetreatingMonster);
    monster->run(sequence(moveTo(2, monsterStand().position), call([this] { monsterMoveEndCallback(); })));
}

void WorldScene::monsterMoveEndCallback() {
    monsterMoving = false;
    app().monsterGroup = app().monsterTargetGroup;
}

void WorldScene::changeMonsterAction(bool speaking, bool fade) {
    // The old figure may still be fading when its successor takes kMonster, so it gives up that
    // tag first.
    monster->setTag(map_tag::kFadingMonster);
    if (fade) {
        monster->run(fadeOutAndRemove(1));
    } else {
        monster->removeFromParent();
    }
    // Until a direction has been worked out, the picture for LeftUp serves.
    const std::string name = fmt::format("monster_{}", static_cast<int>(monsterFacing.value_or(Facing::LeftUp)));
    monster = mapNode->add(figure(name, 1, speaking ? "say" : "default"), {.at = monsterStand().position,
                                                                           .z = map_z::kMonster,
                                                                           .tag = map_tag::kMonster,
                                                                           .scale = kFigureScale,
                                                                           .opacity = fade ? 0 : kMonsterOpacity});
    if (fade) monster->run(sequence(delay(0.01), fadeTo(0.2, kMonsterOpacity)));
}

void WorldScene::changeMonsterDirection(bool fade) {
    const std::optional<Facing> facing = facingToward(avatar->position() - monster->position());
    // Keeps the present figure when there is no clear diagonal or no change. Without this,
    // update() would build a new figure on each frame.
    if (!facing || facing == monsterFacing) return;
    monsterFacing = facing;
    changeMonsterAction(false, fade);
}

void WorldScene::errorWay() {
    changeKingAction(avatarFacing, AvatarAction::Idle);
    showSurprise();
    changeMonsterAction(true, true);
    showMonsterSpeech(kWarnings[errorWayStep]);
    // Goes 0, 1, 2 and back to 0. A retreat, a stumble or a poem starts the round again.
    errorWayStep = (errorWayStep + 1) % kWarnings.size();
}

void WorldScene::showMonsterSpeech(Messages pages) {
    add(NpcLayer::create(), popup::kStory)->NpcLayerLayer(std::move(pages));
    lockMap();
}

}  // namespace veloria
