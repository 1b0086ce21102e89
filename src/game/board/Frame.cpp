// What lies under and around the blocks: the board's frame, its markers and the darkness.

#include "game/app/GameApp.h"
#include "game/board/BoardLayer.h"
#include "game/board/Effects.h"

namespace veloria {
namespace {

/// The corners of a cell in the order of their pictures, 1 to 4.
constexpr Cell kCorners[] = {kDown + kLeft, kUp + kLeft, kDown + kRight, kUp + kRight};

/// A bobbing arrow. Its heights are above the middle of the cell.
struct Marker {
    std::string_view picture;
    float height;
    float upsideDownHeight;
    int opacity;
    float scale;
    float hopSeconds;
};

bool isPresent(const tileSprite* tile) { return tile && !tile->getIsNullFlg(); }

/// Draws a cell as four quarters, rounded where the board's outline turns outward.
void addFramePieces(Node& layer, const TileGrid& tiles, const tileSprite& tile, int artSet) {
    const Cell cell = tile.cell();
    for (int i = 0; i < std::ssize(kCorners); ++i) {
        const Cell corner = kCorners[i];
        const bool rounded = !isPresent(tiles[cell + corner]) && !isPresent(tiles[cell + Cell{corner.row, 0}]) &&
                             !isPresent(tiles[cell + Cell{0, corner.col}]);
        Sprite* piece =
            sprite(fmt::format("png/tile_{}{}_{}.png", artSet, tile.getm_type() ? 2 : 1, rounded ? i + 1 : 0));
        const Vec2 offset{corner.col * piece->width() / 4, corner.row > 0 ? piece->height() / 2 : 0};
        layer.add(piece, {.at = tile.position() + offset,
                          .z = BoardZ::kFrame,
                          .anchor = kBottomCentre,
                          .scale = 0.5,
                          .opacity = tile.getm_type() ? 110 : 160});
    }
}

/// A marker that bobs forever, `height` above the middle of the tile (`upsideDownHeight` and flipped upside down).
void addMarker(Node& layer, const tileSprite& tile, const Marker& marker, bool upsideDown) {
    const float cellHeight = pictureSize("104.png").height;
    const float height = cellHeight / 2 + (upsideDown ? marker.upsideDownHeight : marker.height);
    Sprite* arrow = layer.add(sprite(marker.picture), {.at = tile.position() + Vec2{0, height},
                                                       .z = BoardZ::kTile,
                                                       .anchor = kBottomCentre,
                                                       .scale = marker.scale,
                                                       .opacity = marker.opacity});
    arrow->setFlippedY(upsideDown);
    arrow->run(repeatForever(jumpBy(marker.hopSeconds, {}, 2)));
}

}  // namespace

void BoardLayer::settingTile() {
    const bool upsideDown = isUpsideDown();
    // Spawn cells, holes included, row by row; then the frame and the rest column by column, as they overlap.
    for (tileSprite* tile : tiles) {
        if (tile->getIsCreateBlockPointFlg())
            addMarker(*this, *tile, {"drop_start.png", 15, -26, 130, 0.6, 2}, upsideDown);
    }
    const int artSet = app().specialStageMode || upsideDown ? 1 : 0;
    for (Cell cell : kCellsByColumn) {
        if (isPresent(tiles[cell])) addFramePieces(*this, tiles, *tiles[cell], artSet);
    }
    for (Cell cell : kCellsByColumn) {
        tileSprite* tile = tiles[cell];
        if (!isPresent(tile)) continue;
        if (tile->getm_keyType() == KeyRole::Entry) {
            addMarker(*this, *tile, {"key_start.png", 20, -31, 200, 0.6, 2}, upsideDown);
        } else if (tile->getm_keyType() == KeyRole::Exit) {
            const float cellHeight = pictureSize("104.png").height;
            addMarker(*this, *tile, {"key_end.png", 11 - cellHeight, 16, 200, 0.8, 1.5}, upsideDown);
        }
        if (tile->getImgIndex() == TileKind::Darkness) {
            ++darkTileCount;
            tile->showDarkness();
        } else if (tile->getImgIndex() == TileKind::DirtyDarkness) {
            createDarkTile(tile);
        }
    }
}

void BoardLayer::addSelectionMarkers() {
    add(selectionMarker(), {.at = kParkingPlace, .z = BoardZ::kSelectionMarker, .tag = BoardTag::kSelectionMarker});

    Sprite* ring =
        add(sprite("in_circle_eff.png"),
            {.at = kParkingPlace, .z = BoardZ::kSelectionRing, .tag = BoardTag::kSelectionRing, .scale = 0.7});
    ring->run(repeatForever(sequence(together(scaleTo(0.5, 1.8), fadeOut(0.5)), scaleTo(0.001, 0), delay(0.2),
                                     together(scaleTo(0.001, 0.7), fadeIn(0.001)))));
}

}  // namespace veloria
