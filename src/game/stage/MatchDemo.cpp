#include "game/stage/MatchDemo.h"
#include "game/board/Effects.h"

namespace veloria {

/// Places are in blocks, from the first block of the first shape.
struct MatchDemo::Shape {
    std::string_view picture;
    std::vector<Vec2> resting;
    Vec2 moveFrom;
    Vec2 moveTo;
    /// What the moved block turns into; empty if it just vanishes.
    std::string_view special;
    /// The blocks that slide under the special one stay there.
    bool pilesUp = false;
};

namespace {

constexpr float kMoveSeconds = 0.5f;
constexpr float kMergeSeconds = 0.1f;
constexpr float kFirstMatchAt = 1.5f;
constexpr float kSecondsPerShape = 3;
constexpr float kLastLookSeconds = 2;

}  // namespace

MatchDemo::MatchDemo(float wait, std::function<void()> onPassEnded)
    : onPassEnded(std::move(onPassEnded)), blocks(add(Node::create())) {
    scheduleOnce(&MatchDemo::TutorialCallBack, wait);
}

void MatchDemo::TutorialCallBack() {
    static const Shape shapes[] = {
        {"10001.png", {{0, 0}, {1, 0}}, {2, 1}, {2, 0}, ""},
        {"10003.png", {{0, -2}, {0, -3}, {0, -5}}, {1, -4}, {0, -4}, "10003_2.png", true},
        {"10001.png", {{2, -5}, {2, -4}, {3, -4}}, {4, -5}, {3, -5}, "10001_3.png"},
        {"10002.png", {{4, -3}, {4, -2}, {3, -1}, {2, -1}}, {5, -1}, {4, -1}, "10002_4.png"},
        {"10001.png", {{6, -1}, {6, 0}, {6, -3}, {6, -4}}, {5, -2}, {6, -2}, "10000.png"},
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
    for (const Vec2 cell : shape.resting) others.push_back(addBlock(cell, 1));
    Sprite* mover = addBlock(shape.moveFrom, 2);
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

// The effects go beside the demo, so that they play out when it is taken away.
void MatchDemo::normalParticle(Vec2 place) { addBurst(*parent(), place, place, 0); }

}  // namespace veloria
