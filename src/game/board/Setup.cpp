// Turns the stage document into the starting board.

#include "game/app/Figures.h"
#include "game/app/GameApp.h"
#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

// Bounds hideBeads when the beads run out of places. One candidate is passed over by all 1001
// sweeps only about once in 23,000 boards.
constexpr int kMaxBeadSweeps = 1001;
constexpr int kDisplayZ = 10;

void addMissionMonster(Node& layer, Node& icon) {
    constexpr Vec2 kRoomForMonster{17, 0};
    const Vec2 top{screenWidth() / 2, screenHeight()};
    layer.add(figure(kMonsterFigure, 0.45, "default"),
              {.at = top + Vec2{-25, -34.4}, .z = kDisplayZ, .anchor = {0.5, 1}});
    addParticles(layer, "monster_skill_ptc.plist", top + Vec2{-20, -24.4}, kDisplayZ);

    // The icon and its count move right by the same 17 to clear the figure. Each call shifts them
    // again and adds another monster, so this belongs in a setup that runs once.
    const Vec2 rest = icon.position() + kRoomForMonster;
    icon.setPosition(rest);
    icon.run(repeatForever(sequence(moveTo(0.2, rest - Vec2{0.2, 0}), moveTo(0.2, rest + Vec2{0.2, 0}))));
    if (Node* count = layer.child(BoardTag::kMissionLabel)) count->setPosition(count->position() + kRoomForMonster);
}

// Beads go only under ice. The colour bomb needs its own test because its `SkillKind` is `None`,
// so the last condition alone would let it through.
bool canHideBead(const BlockState& block) {
    return block.geticeFlg() && !block.isFiller() && !block.isColourBomb() && !block.isMissionObject() &&
           block.get_changeSkillBlockIndex() == SkillKind::None;
}

/// The first two stages speak only while their lesson is due.
bool isStartMessageDue() {
    const int stage = app().playStage;
    return (stage != 1 && stage != 2) || app().tutorialIndex == stage;
}

}  // namespace

void BoardLayer::initMatrix() {
    if (app().stageDocument.empty()) app().stageDocument = builtInStageDocument();
    const std::optional<StageDocument> stage = readStageDocument(app().stageDocument);
    // A document that can't be parsed leaves the board without rules or cells, and `boardReadyFlg`
    // is not raised here.
    if (!stage) return;

    // The rules come first: buildCells ends in hideBeads, which reads `beadTarget`, and dressStage
    // shows the moves and the mission set here.
    applyRules(*stage);
    buildCells(*stage);
    dressStage(*stage);
    changeItemMenuReset();
    boardReadyFlg = true;
    settingTile();
}

void BoardLayer::applyRules(const StageDocument& stage) {
    // The board inherits the object quotas, so this assigns just that base part and leaves its
    // other members alone.
    static_cast<MissionObjects&>(*this) = stage.objects;
    objectProbability = stage.objectProbability;
    stageType = stage.stageType;
    movesLeft = stage.moves;
    starScore = stage.starScore;
    maxKeyTotal = stage.maxKeyTotal;
    maxKeyOnBoard = stage.maxKeyOnBoard;
    itemLock = stage.itemLock;
    const Mission mission = stage.mission();
    missionKind = mission.kind;
    missionCount = mission.count;
}

void BoardLayer::buildCells(const StageDocument& stage) {
    for (Cell cell : kCellsByRow) {
        const int index = cell.index();
        // A cell without a code gets neither tile nor block, so its grid entries are not filled
        // here.
        if (!stage.tiles[index]) continue;
        // The tile has to exist before the next three lines write to it through `tiles[cell]`.
        createAndTile(cell, *stage.tiles[index]);
        tiles[cell]->setIsCreateBlockPointFlg(stage.spawnCells[index]);
        tiles[cell]->setm_keyType(stage.keyRoles[index]);
        tiles[cell]->setImgIndex(stage.regions[index]);
        createNewBlock(cell, *stage.tiles[index]);
        setCreateIcePostion(cell, stage.iceLayers[index]);
    }
    // Waits for the whole loop, so that the draw is spread over all cells and canHideBead can see
    // which blocks are iced.
    hideBeads();
}

void BoardLayer::createAndTile(Cell cell, int code) {
    // The last argument alternates like a chessboard: true at row 0, column 0, false at row 0,
    // column 1.
    tileSprite* tile = add(tileSprite::create(cell.row, cell.col, code, (cell.row + cell.col) % 2 == 0),
                           {.at = positionOfItem(cell), .z = BoardZ::kTile, .anchor = kBottomCentre});
    tiles.put(tile);
    if (!tile->getIsNullFlg()) return;

    // A hole holds an unseen block, so that nothing falls into it or through it.
    BlockSprite* filler = addBlock(cell, code, BoardZ::kBlock);
    // The filler counts as created and at rest. shuffle() gives up on any moving block, so a
    // filler marked as moving would hold up every shuffle.
    filler->setIcreated(true);
    filler->setImovingFlg(false);
    filler->setScale(0);
    tile->setScale(0);
}

// Each sweep gives each candidate a chance of 1 in 100, which scatters the beads instead of
// filling the first iced cells. With 10 candidates a bead turns up about every tenth sweep. The
// target is tested before each draw, so a target of 0 hides none and the count never overshoots.
void BoardLayer::hideBeads() {
    for (int sweep = 0; sweep < kMaxBeadSweeps; ++sweep) {
        for (BlockSprite* block : blocks) {
            if (beadsCreated >= beadTarget) return;
            if (!canHideBead(*block) || random_int(0, 99) != 1) continue;
            ++beadsCreated;
            block->setImgIndex(BlockCode::kBead);
            block->setglow_image_type(BlockCode::kBead);
            block->setmatchBonusDisableFlg(true);
            block->setdontMactingFlg(true);
            block->changeBlockImage();
        }
    }
}

void BoardLayer::dressStage(const StageDocument& stage) {
    if (auto* moves = child<Label>(BoardTag::kMovesLabel)) moves->setText(std::to_string(movesLeft));
    if (isUpsideDown()) {
        add(sprite(kShadePicture), {.at = screenCenter(), .z = BoardZ::kVeil, .opacity = 0})->run(fadeTo(3, 210));
        addParticles(*this, "mission_type2_ptc.plist", {screenWidth() / 2, -10}, BoardZ::kVeil)
            ->setTag(BoardTag::kUpsideDownSky);
    }
    showMission();
    if (!stage.startMessage.text.empty() && isStartMessageDue()) {
        showStartMessage(stage.startMessage);
        npcMsgFlg = true;
    }
    if (app().playStage >= kFirstSpecialStage) {
        addParticles(*this, "sp_stage_bg_ptc.plist", screenCenter(), BoardZ::kSky);
        addParticles(*this, "shooting_star2_ptc.plist", {screenWidth(), screenHeight()}, BoardZ::kSky);
    }
}

// The label and the icon may each be missing. Without the icon there is no picture and no monster
// either.
void BoardLayer::showMission() {
    if (auto* count = child<Label>(BoardTag::kMissionLabel)) count->setText(fmt::format("x {}", missionCount));
    auto* icon = child<Sprite>(BoardTag::kMissionIcon);
    if (!icon) return;
    icon->setPicture(missionPicture(missionKind, isUpsideDown()));
    if (missionKind == MissionKind::Keys && isUpsideDown()) {
        icon->add(figure(kHeroineFigure, 0.5, "stand", false), {.at = icon->contentCenter() + Vec2{0, -15}, .z = -1});
    }
    if (showsMonster(missionKind)) addMissionMonster(*this, *icon);
}

}  // namespace veloria
