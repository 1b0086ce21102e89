/*
 * Builds a cell's ground tile and animates the darkness over it. showDarkness() hangs one overlay
 * on the tile and the puffs on that overlay, each starting a little after the one before. A puff
 * has no endless action: breathe() ends by calling darkCallBack(), which resets the puff and runs
 * breathe() again.
 */
#include "game/board/tileSprite.h"

namespace veloria {
namespace {

constexpr int kDarknessZ = 9;
constexpr float kPuffSeconds = 3;

void darkCallBack(Node* puff);

/// One breath of a puff: it swells to `scale` as it fades, then starts over from nothing.
ActionPtr breathe(Node* puff, float scale) {
    return sequence(together(fadeOut(kPuffSeconds), scaleTo(kPuffSeconds, scale)),
                    after(0.1, [puff] { darkCallBack(puff); }));
}

void darkCallBack(Node* puff) {
    puff->place({.scale = 0, .opacity = kOpaque});
    puff->run(breathe(puff, 1.25));
}

}  // namespace

tileSprite::tileSprite(Cell cell, bool isHole, bool parity) : Sprite("png/default_tile.png") {
    setCell(cell);
    setIsNullFlg(isHole);
    setm_type(parity);
}

void tileSprite::showDarkness() {
    Sprite* darkness =
        add(sprite("103.png"),
            {.at = contentCenter(), .z = kDarknessZ, .tag = TileTag::kDarkness, .scale = 1.2, .opacity = 0});
    darkness->run(fadeIn(5));
    for (int i = 0; i < kDarknessPuffCount; ++i) {
        // The kind must be set before this call, as it is read only here. On a dirty tile puffs 0,
        // 2 and 4 get the other picture.
        const bool dirty = getImgIndex() == TileKind::DirtyDarkness && i % 2 == 0;
        Sprite* puff = darkness->add(sprite(dirty ? "104.png" : "103.png"), {.at = darkness->contentCenter(),
                                                                             .z = kDarknessZ,
                                                                             .tag = TileTag::kFirstPuff + i,
                                                                             .scale = i < 3 ? 0.25 : 1.25,
                                                                             .rotation = 45 * i});
        // Starts are 0.6 seconds apart, from 0 to 2.4, which spreads the puffs over a breath of
        // about 3 seconds.
        puff->run(sequence(delay(0.6 * i), breathe(puff, 1)));
    }
}

}  // namespace veloria
