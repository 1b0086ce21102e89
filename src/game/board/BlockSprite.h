#pragma once

#include "game/app/Ui.h"
#include "game/board/BlockState.h"
#include "game/board/BoardTags.h"

namespace veloria {

/// Blocks, tiles and markers stand on their cell point.
constexpr Vec2 kBottomCentre{0.5, 0};

/// One block on the board: its state, its picture and what it wears (count badge, figure, ice, glow).
class BlockSprite : public Sprite, public BlockState {
public:
    BlockSprite(Cell cell, int code, bool noBonus, int variant);

    /// A block of an input code, neither placed nor added. `variant` 1 shows a key as a soul in a bubble.
    static BlockSprite* create(int row, int col, int code, bool noBonus, int variant) {
        return make<BlockSprite>(Cell{row, col}, code, noBonus, variant);
    }

    /// The width of a cell: that of a block's picture, less the gap of one unit.
    static float getContentWidth();

    /// The middle of the picture where it is now, in the layer's space: the point of its beams and effects.
    Vec2 centre() const { return position() + Vec2{0, height() / 2}; }

    /// Turns the block into `code` in place.
    void changeBlockStype(int code);
    /// Shows the picture of the face code.
    void changeBlockImage();
    /// Adds the animated overlay, if the block is a colour bomb.
    void set5SPBlock();

    /// Turns a block of a colour into that colour's special. Blocks of any other code have none, and stay as they are.
    void changeStyle(SkillKind kind);

    /// Puts the block under that many layers, in place of any it had. A time bomb becomes a plain block of colour 0.
    void freeze(int layers);
    /// Changes the cover's picture alone; 0 layers show none.
    void showIceCover(int layers);

    /// Adds a glowing copy of the picture behind the block.
    void addGlowEffect(Color colour);
    void removeGlowEffect() { removeChild(BlockTag::kGlow); }

    /// The puff of darkness that spreads under it.
    void addDarkEffect();

    /// Replaces the figure of a boss with `name` playing `animation`.
    Skeleton* showBossFigure(std::string_view name, std::string_view animation, bool loop = true);

    /// Has a mini monster hop (0 and 2 to the left, 1 and 3 to the right) and idle again 1.4 s later.
    void runMiniMonAction(int direction);

    /// Stops every hop and jolt. Moves add up with them, so a move that must end on a cell point calls this first.
    void stopJumps();

private:
    void dress(int code);
    void addCountBadge(int count);
    Skeleton* showMiniMonster();
    void showIdleMiniMonster();
};

}  // namespace veloria
