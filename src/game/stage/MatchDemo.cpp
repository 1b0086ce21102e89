#include "game/stage/MatchDemo.h"
#include "game/board/Effects.h"

namespace veloria {

/// Places are in blocks, from the first block of the first shape.
struct MatchDemo::Shape {
    std::string_view picture;
    /// In the order in which they are laid out: where two meet, the later one covers the earlier.
    std::vector<Vec2> cells;
    std::size_t mover;
    Vec2 moveTo;
    /// What the moved block turns into; empty if it just vanishes.
    std::string_view special;
    /// The moved block passes over the others; otherwise those laid out after it slide over it.
    bool raised = false;
    /// The blocks that slide under the special one stay there.
    bool pilesUp = false;
};

namespace {

constexpr float kMoveSeconds = 0.5f;
constexpr float kMergeSeconds = 0.1f;
constexpr float kFirstMatchAt = 1.5f;
constexpr float kSecondsPerShape = 3;
constexpr float kLastLookSeconds = 2;
constexpr int kBlockZ = 1;
constexpr int kRaisedBlockZ = 2;

}  // namespace

MatchDemo::MatchDemo(float wait, std::function<void()> onPassEnded)
    : onPassEnded(std::move(onPassEnded)), blocks(add(Node::create())) {
    scheduleOnce(&MatchDemo::TutorialCallBack, wait);
}

void MatchDemo::TutorialCallBack() {
    static const Shape shapes[] = {
        {"10001.png", {{0, 0}, {1, 0}, {2, 1}}, 2, {2, 0}, ""},
        {"10003.png", {{0, -2}, {0, -3}, {1, -4}, {0, -5}}, 2, {0, -4}, "10003_2.png", true, true},
        {"10001.png", {{2, -5}, {2, -4}, {3, -4}, {4, -5}}, 3, {3, -5}, "10001_3.png", true},
        {"10002.png", {{4, -3}, {4, -2}, {5, -1}, {3, -1}, {2, -1}}, 2, {4, -1}, "10002_4.png"},
        {"10001.png", {{5, -2}, {6, -1}, {6, 0}, {6, -3}, {6, -4}}, 0, {6, -2}, "10000.png"},
    };
    float matchAt = kFirstMatchAt - kSecondsPerShape;
    for (const Shape& shape : shapes) layOut(shape, matchAt += kSecondsPerShape);

    run(after(matchAt + kLastLookSeconds, [this] {
        blocks->removeAllChildren();
        onPassEnded();
        scheduleOnce(&MatchDemo::TutorialCallBack, 0.5);
    }));
}

void MatchDemo::layOut(const Shape& shape, float matchAt) {
    const float pitch = pictureSize(shape.picture).width;
    const auto pointOf = [=](Vec2 cell) { return screenCenter() + Vec2{-100, 100 - pitch} + cell * pitch; };
    const auto addBlock = [&](Vec2 cell, int z) {
        Sprite* block = blocks->add(sprite(shape.picture), {.at = pointOf(cell), .z = z, .opacity = 0});
        block->run(fadeInAfter(0.5, 0.5));
        return block;
    };

    std::vector<Sprite*> others;
    for (std::size_t i = 0; i < shape.cells.size(); ++i) {
        others.push_back(addBlock(shape.cells[i], i == shape.mover && shape.raised ? kRaisedBlockZ : kBlockZ));
    }
    Sprite* mover = others[shape.mover];
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(shape.mover));
    mover->run(sequence(delay(matchAt - kMoveSeconds), moveTo(kMoveSeconds, pointOf(shape.moveTo)),
                        call([=, this, &shape] { match(shape, mover, others); })));
}

void MatchDemo::match(const Shape& shape, Sprite* mover, const std::vector<Sprite*>& others) {
    const bool merges = !shape.special.empty();
    const Vec2 place = mover->position();
    for (Sprite* block : others) {
        normalParticle(block->position());
        if (merges) block->run(moveTo(kMergeSeconds, place));
        if (!shape.pilesUp) block->run(sequence(delay(merges ? kMergeSeconds : 0), removeSelf()));
    }
    normalParticle(place);
    playSound("match_chain_01");
    if (!merges) return mover->removeFromParent();

    mover->setPicture(shape.special);
    mover->run(sequence(delay(0.05), jumpBy(0.4, {}, 5), jumpBy(0.2, {}, 1)));
    addParticles(*parent(), "change_block_1.plist", place, BoardZ::kFlash);
    playSound("change_block0");
}

// The effects go beside the demo, so that they play out when it is taken away; half of each burst rises above the dim
// and all that is on it.
void MatchDemo::normalParticle(Vec2 place) {
    Node& dim = *parent();
    addBurstRing(dim, place, place, 0);
    addBurstSprays(*dim.parent(), dim.parent()->toLocal(dim.toWorld(place)), 0);
}

}  // namespace veloria
