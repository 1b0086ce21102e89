/*
 * Turns the images and decor items of a WorldLayout into nodes on the map and starts their
 * motions. addScenery loads the sheet, lays the picture slices and then builds each decor item,
 * handing it to startMotion, which looks its motion up by name among the frame loops and the coded
 * motions. The sea is the exception: it is recognised by its picture and built as two overlapping
 * layers, which stillTheSea can later exchange for motionless ones. releaseScenery undoes the
 * loading and needs the same layout that was given to addScenery.
 */
#include "game/world/Decor.h"

#include <fmt/core.h>

#include "engine/effect/WaveNode.h"
#include "game/app/Ui.h"
#include "game/world/MapDepths.h"
#include "game/world/MapTags.h"

namespace veloria {
namespace {

constexpr std::string_view kSeaPicture = "png/world/world_6_sea.png";

/// A loop of sheet frames. Each pass plays one of the rare rounds (1 in 20 each) or else the usual one.
struct FrameLoop {
    // The braces take the frame number: "flg_1_{}.png" with 3 gives "flg_1_3.png".
    std::string_view pattern;
    float secondsEach;
    std::vector<int> usual;
    std::vector<std::vector<int>> rare;
};

const std::map<std::string_view, FrameLoop> kFrameLoops = {
    {"light-1", {"light_ani_1_{}.png", 0.07f, {3, 4}, {{2, 3, 4, 1}, {3, 4, 1}, {2, 3, 4}}}},
    {"light-2", {"light_ani_2_{}.png", 0.07f, {3, 4}, {{2, 3, 4, 1}, {3, 4, 1}, {2, 3, 4}}}},
    {"light-3", {"light_ani_3_{}.png", 0.09f, {4, 5}, {{3, 4, 5, 2}, {4, 5, 3}, {3, 4, 5}}}},
    {"torch-1", {"map3_light_ani_1_{}.png", 0.07f, {4, 5}, {{3, 4, 5, 2}, {4, 5, 2}, {3, 4, 5}}}},
    {"torch-2", {"map3_light_ani_2_{}.png", 0.07f, {4, 5}, {{3, 4, 5, 2}, {4, 5, 2}, {3, 4, 5}}}},
    {"flag-1", {"flg_1_{}.png", 0.1f, {1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2}, {}}},
    {"flag-4", {"world_4_flg_{}.png", 0.1f, {1, 2, 3, 4, 5, 4, 3, 2}, {}}},
};

void playFrames(Node* node, const FrameLoop& rounds) {
    // With three rare rounds, draws 0, 1 and 2 pick one of them and the other 17 of 20 the usual
    // one. With none the draw is 0, which is not below a size of 0, so the usual round plays.
    const std::size_t draw = rounds.rare.empty() ? 0 : random_int(0, 19);
    std::vector<std::string> frames;
    for (const int number : draw < rounds.rare.size() ? rounds.rare[draw] : rounds.usual) {
        frames.push_back(fmt::format(fmt::runtime(rounds.pattern), number));
    }
    // Each pass ends by starting the next, because a plain endless repeat would keep the round
    // drawn first. The loop is held by reference, which works because kFrameLoops lives as long as
    // the program.
    node->run(
        sequence(animate(std::move(frames), rounds.secondsEach), call([node, &rounds] { playFrames(node, rounds); })));
}

template <class... Steps>
void loop(Node* node, Steps... steps) {
    node->run(repeatForever(sequence(std::move(steps)...)));
}

void Map3FireCallback(Node* fire, const DecorItem&) {
    // Both loops last 12 seconds, so the drift and the fading stay in step. Change one and the
    // other needs the same total.
    loop(fire, delay(1), easeInOut(moveTo(5, {160, 3}), 2), easeInOut(moveTo(5, {160, -10}), 2), delay(1));
    loop(fire, delay(1), fadeTo(3, 140), delay(4), fadeIn(3), delay(1));
}

void SeaRingCallBack(Node* glow, const DecorItem&) {
    const auto pulse = [glow] { loop(glow, fadeOut(2), delay(1), fadeIn(2), delay(1)); };
    // The loop begins by fading out, so a glow placed invisible is first brought up to full
    // opacity.
    if (glow->opacity() != 0) return pulse();
    glow->run(sequence(fadeIn(0.5), call(pulse)));
}

void swell(Node* glow, const DecorItem&) {
    loop(glow, delay(1), fadeOut(2), delay(1), fadeTo(2, 200), delay(1));
    // Takes 7 seconds like the fade above. The glow sinks while it fades and rises again during
    // the second in which it is invisible; the two moves cancel out, so it does not drift.
    loop(glow, delay(1), moveBy(2, {0, -5}), moveBy(1, {0, 5}), delay(3));
}

void twinkle(Node* stars, const DecorItem& item) {
    loop(stars, fadeTo(item.seconds, item.low), delay(0.5), fadeIn(item.seconds), delay(0.5));
}

void hop(Node* node, const DecorItem&) { loop(node, jumpBy(2.5, {}, 10)); }

const std::map<std::string_view, void (*)(Node*, const DecorItem&)> kMotions = {
    {"fire", Map3FireCallback}, {"sea-glow", SeaRingCallBack}, {"swell", swell}, {"twinkle", twinkle}, {"hop", hop}};

void startMotion(Node* node, const DecorItem& item) {
    // Frame loops start at once; the item's wait applies only to the motions in kMotions.
    if (const auto frames = kFrameLoops.find(item.motion); frames != kFrameLoops.end()) {
        return playFrames(node, frames->second);
    }
    if (const auto motion = kMotions.find(item.motion); motion != kMotions.end()) {
        // The item is copied into the callback, since it may run after the caller's layout is
        // gone.
        return node->run(after(item.wait, [node, item, start = motion->second] { start(node, item); }));
    }
    if (!item.motion.empty()) reportAssetError(item.resource, "has an unknown motion");
}

Node* makeDecor(const DecorItem& item) {
    // A named animation decides before the file type does, and only the plain picture takes notice
    // of the flipped flag.
    if (!item.animation.empty()) return figure(item.resource, 1, item.animation);
    if (item.resource.ends_with(".plist")) return attachedParticles(item.resource);
    Sprite* picture = sprite(item.resource);
    picture->setFlippedX(item.flipped);
    return picture;
}

void addSea(Node* mapNode, bool swaying) {
    const auto addLayer = [&](int tag, int opacity, int waves, float amplitude) {
        // Both kinds of layer get the same tags and positions, so still water can take the place
        // of swaying water.
        Node* grid = swaying ? WaveNode::create(20, waves, amplitude) : Node::create();
        // A little wider than the map, so that its sides never sway into view.
        Sprite* water = grid->add(sprite(kSeaPicture), {.scaleX = 1.1, .opacity = opacity});
        water->setFlippedX(tag == map_tag::kMirroredSea);
        return mapNode->add(grid, {.at = water->contentCenter() - Vec2{0, 20}, .z = map_z::kPainting, .tag = tag});
    };
    addLayer(map_tag::kSea, 200, 2, 10)->add(attachedParticles("aurora_ptc.plist"), {.at = {160, 0}, .z = 2});
    addLayer(map_tag::kMirroredSea, 150, 3, 5);
}

}  // namespace

void addScenery(Node* mapNode, const WorldLayout& layout) {
    // The sheet has to be loaded before the sprites and frame loops that take their frames from
    // it.
    if (!layout.sheetFile.empty()) pictures().loadSheet(layout.sheetFile);
    for (const MapImage& image : layout.images) {
        // Stretched to its area, since whole pixels would leave seams between the slices.
        mapNode->add(sprite(image.file), {.at = image.area.center(), .z = map_z::kPainting})
            ->setContentSize(image.area.size);
    }
    for (const DecorItem& item : layout.decor) {
        if (item.resource == kSeaPicture) {
            addSea(mapNode, true);
        } else {
            startMotion(mapNode->add(makeDecor(item), item.placement), item);
        }
    }
}

void releaseScenery(const WorldLayout& layout) {
    if (!layout.sheetFile.empty()) pictures().unloadSheet(layout.sheetFile);
    for (const MapImage& image : layout.images) pictures().unloadTexture(image.file);
    for (const DecorItem& item : layout.decor) pictures().unloadTexture(item.resource);
}

void stillTheSea(Node* mapNode) {
    // Worlds without a sea end here, so the caller need not know which world is open.
    if (!mapNode->child(map_tag::kSea)) return;
    mapNode->removeChild(map_tag::kSea);
    mapNode->removeChild(map_tag::kMirroredSea);
    addSea(mapNode, false);
}

void RingCallBack(Node* ring, float peak) {
    loop(ring, fadeIn(1.1), fadeOut(1), delay(0.1));
    // Both loops last 2.2 seconds. The ring has faded out by 2.1, and the jump back to scale 1
    // runs from 2.15 to 2.2, so it is not seen.
    loop(ring, delay(0.1), scaleTo(2, peak), delay(0.05), scaleTo(0.05, 1));
}

}  // namespace veloria
