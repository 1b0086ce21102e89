/*
 * Gives a block its looks and keeps them in step with the rule state that it inherits.
 * Construction picks the picture from the input code, lets the state decode that code, then adds
 * figures and badges according to the decoded flags. Later changes write the state first and
 * redraw from it, through the face code or the glow code. Overlays are children found by tag, so
 * replacing one means removing its tag before adding the new node.
 */
#include "game/board/BlockSprite.h"
#include "game/app/Figures.h"

namespace veloria {
namespace {

constexpr std::string_view kBubblePicture = "bubble_block.png";
constexpr int kBehindZ = -1;
constexpr int kFigureZ = 2;
constexpr int kBadgeZ = 3;
constexpr int kOverlayZ = 10;
constexpr int kIceZ = 20;

// Code 116 gives index 1; a code outside 115 to 117 falls back to index 0, which keeps the lookup
// inside the table.
std::string miniMonsterLook(int code) {
    return fmt::format("spine/{}", kMiniMonsterFigures[isMiniMonsterCode(code) ? code - BlockCode::kMiniMonster : 0]);
}

}  // namespace

BlockSprite::BlockSprite(Cell cell, int code, bool noBonus, int variant)
    : Sprite(blockFrameName(code)), BlockState(cell, code, noBonus, variant) {
    // Runs last because it reads the flags and counts that the BlockState constructor has just
    // decoded.
    dress(code);
}

float BlockSprite::getContentWidth() { return pictureSize(blockFrameName(0)).width - 1; }

void BlockSprite::dress(int code) {
    if (get_missionType() == 1) {
        setPicture(kBubblePicture);
        add(figure(kHeroineFigure, 0.5, "say"), {.at = contentCenter() + Vec2{0, -15}, .z = kBehindZ});
    } else if (isMiniMonsterCode(code)) {
        showIdleMiniMonster();
    } else if (getMonsterFlg()) {
        // Boss codes have only the blank picture, so this figure is what shows; pharaohs, time
        // bombs and cats have pictures of their own and need just the badge.
        Skeleton* monster = showBossFigure(kMonsterFigure, "block");
        if (getMonsterType() == 2) monster->setScaleX(-monster->scaleX());
        addCountBadge(getMonsterNowCount());
    } else if (getNightKingFlg()) {
        showBossFigure(kNightKingFigure, "block");
        addCountBadge(getNightKingNowCount());
    } else if (getPharaohFlg()) {
        addCountBadge(getPharaohNowCount());
    } else if (get_bumbBlockFlg()) {
        addCountBadge(get_BumbMaxCount());
    } else if (get_catBlockFlg()) {
        addCountBadge(get_catMaxCount());
    }
    set5SPBlock();
}

void BlockSprite::addCountBadge(int count) {
    const Vec2 corner = contentCenter() + Vec2{11, 11};
    add(sprite("monster_count_bg.png"), {.at = corner, .z = kBadgeZ, .tag = BlockTag::kCountBadge});
    add(label(std::to_string(count), 9, {.verticalAlign = VerticalAlign::Middle}),
        {.at = corner, .z = kBadgeZ, .tag = BlockTag::kCountLabel});
}

// Stores `code` as the face code without decoding it: 80 would stay 80 and not become a bomb of
// colour 0. Flags of an earlier special stay set, and a colour bomb's overlay has to be added
// separately with set5SPBlock.
void BlockSprite::changeBlockStype(int code) {
    setmatchBonusDisableFlg(false);
    setImgIndex(code);
    setdontShuffleFlg(true);
    for (int tag : BlockTag::kStyleOverlays) removeChild(tag);
    setglow_image_type(code);
    changeBlockImage();
}

void BlockSprite::changeBlockImage() { setPicture(blockFrameName(getImgIndex())); }

void BlockSprite::set5SPBlock() {
    if (!isColourBomb()) return;
    add(sprite("10000_1.png"), {.at = contentCenter(), .z = kOverlayZ, .tag = BlockTag::kColourBombOverlay})
        ->run(repeatForever(animate(numbered("10000_{}.png", 1, 5), 0.1)));
}

void BlockSprite::changeStyle(SkillKind kind) {
    // setKind adds an offset to the face code, which works only from a plain colour. Colour 2 made
    // a row line gets glow code 72 and so the picture "10003_2.png".
    if (!isColour(getImgIndex())) return;
    setKind(kind);
    setPicture(blockFrameName(getglow_image_type()));
}

void BlockSprite::freeze(int layers) {
    showIceCover(layers);
    seticeFlg(true);
    set_iceHp(layers);
    // Other blocks keep their face under the ice. A time bomb must lose each flag that its
    // decoding set, or it would still refuse matches and skills after becoming colour 0.
    if (!get_bumbBlockFlg()) return;

    set_bumbBlockFlg(false);
    set_dontKillUnableFlg(false);
    setmatchBonusDisableFlg(false);
    setdontMactingFlg(false);
    setroundMatchingFlg(false);
    setdontShuffleFlg(false);
    setImgIndex(0);
    setglow_image_type(0);
    changeBlockImage();
    removeChild(BlockTag::kCountLabel);
    removeChild(BlockTag::kCountBadge);
}

// Leaves iceFlg and _iceHp alone, so the caller keeps them in step with the picture.
void BlockSprite::showIceCover(int layers) {
    removeChild(BlockTag::kIceCover);
    if (layers <= 0) return;
    add(sprite(fmt::format("102_{}.png", layers)), {.at = contentCenter(), .z = kIceZ, .tag = BlockTag::kIceCover});
}

void BlockSprite::addGlowEffect(Color colour) {
    removeGlowEffect();
    // The glow code still names the special's picture where the face code holds only its colour,
    // so a line block glows in the shape of a line.
    Sprite* glow = sprite(get_missionType() == 1 ? kBubblePicture : blockFrameName(getglow_image_type()));
    glow->setBlend(Blend::Additive);
    add(glow, {.at = contentCenter(), .z = kBehindZ, .tag = BlockTag::kGlow, .scale = 1.1, .color = colour});
}

void BlockSprite::addDarkEffect() {
    // Lasts 1.5 s in all: half a second at full strength, then one second of fading while it
    // shrinks, after which the node removes itself.
    add(sprite("103.png"), {.at = contentCenter(), .scale = 1.2})
        ->run(sequence(delay(0.5), together(fadeOut(1), scaleTo(1, 1)), removeSelf()));
}

// Bosses and mini monsters share one tag, so a block has one figure at a time. The mirroring of a
// type 2 monster goes with the old figure; the returned one has to be flipped again, as dress
// does.
Skeleton* BlockSprite::showBossFigure(std::string_view name, std::string_view animation, bool loop) {
    removeChild(BlockTag::kSkeleton);
    return add(figure(name, 0.55, animation, loop),
               {.at = contentCenter() + Vec2{-2, -14}, .z = kFigureZ, .tag = BlockTag::kSkeleton});
}

Skeleton* BlockSprite::showMiniMonster() {
    removeChild(BlockTag::kSkeleton);
    const std::string look = miniMonsterLook(getImgIndex());
    return add(Skeleton::create(look + ".json", look + ".atlas"),
               {.at = contentCenter() + Vec2{-1, -14}, .z = kFigureZ, .tag = BlockTag::kSkeleton, .scale = 0.75});
}

void BlockSprite::showIdleMiniMonster() {
    constexpr const char* kIdleAnimations[] = {"block", "block2", "block3", "block4"};
    showMiniMonster()->setAnimation(kIdleAnimations[random_int(0, 3)], true);
}

void BlockSprite::runMiniMonAction(int direction) {
    if (!child(BlockTag::kSkeleton)) return;
    Skeleton* monster = showMiniMonster();
    if (direction >= 0 && direction <= 3) {
        monster->setAnimation(direction % 2 == 0 ? "block_left_bing" : "block_right_bing", false);
    }
    // The idle loop comes back even for a direction outside 0 to 3, which starts no hop.
    monster->run(after(1.4, [this] { showIdleMiniMonster(); }));
}

void BlockSprite::stopJumps() {
    // Several actions can run under one tag, so stopping repeats until none is left.
    for (int tag : {ActionTag::kJolt, ActionTag::kHintHop}) {
        while (hasAction(tag)) stopAction(tag);
    }
}

}  // namespace veloria
