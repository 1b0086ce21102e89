#pragma once

#include "game/app/Ui.h"
#include "game/board/BoardTags.h"
#include "game/board/Piece.h"
#include "game/board/StageDocument.h"

namespace veloria {

constexpr int kDarknessPuffCount = 5;

/// The ground of one cell. It carries what belongs to the cell and not to the block that stands on it.
class tileSprite : public Sprite, public Piece {
    VELORIA_PROPERTY(TileKind, ImgIndex, TileKind::Plain);
    VELORIA_PROPERTY(bool, IsCreateBlockPointFlg, false);  ///< new blocks enter the board here
    VELORIA_PROPERTY(bool, IsNullFlg, false);              ///< a hole
    VELORIA_PROPERTY(bool, m_type, false);                 ///< its shade on the chequerboard
    VELORIA_PROPERTY(KeyRole, m_keyType, KeyRole::None);
    VELORIA_PROPERTY(bool, m_darkDeleteIngFlg, false);  ///< its darkness is fading and no longer counts

public:
    tileSprite(Cell cell, bool isHole, bool parity);

    /// A tile, neither placed nor added; `BlockCode::kHole` makes it a hole.
    static tileSprite* create(int row, int col, int cellCode, int parity) {
        return make<tileSprite>(Cell{row, col}, cellCode == BlockCode::kHole, parity != 0);
    }

    /// The darkness that still counts: plain once it has begun to fade.
    TileKind liveDarkness() const { return getm_darkDeleteIngFlg() ? TileKind::Plain : getImgIndex(); }

    /// Fades in the overlay of the tile's kind of darkness (`TileTag::kDarkness`), whose puffs
    /// (`TileTag::kFirstPuff` and up) pulse until they are stopped.
    void showDarkness();
};

}  // namespace veloria
