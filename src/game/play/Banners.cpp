/*
 * Shows the animated banners of a stage: praise for large removals, the clear panel and the
 * bonus-time words. Each is added to the caller's layer and removes itself at the end of its
 * action sequence. The clear and bonus banners then call `onEnd`, so the caller can continue from
 * there.
 */
#include "game/play/Banners.h"

#include "game/app/Figures.h"
#include "game/board/Effects.h"
#include "game/play/PlayTags.h"

namespace veloria {
namespace {

constexpr float kPanelSlideSeconds = 0.5;

struct Praise {
    int blocks;
    std::string_view picture;
    float scale;
};
// Must stay in descending order, since the first entry that fits wins: 35 blocks fail the 40 and
// get "cool.png".
constexpr Praise kPraises[] = {{40, "excellent.png", 1}, {30, "cool.png", 1.1}, {kPraiseworthyBlocks, "good.png", 1.1}};

/// Rushes to `rest`, lingers, and rushes on to `exit`.
ActionPtr sweep(float wait, Vec2 rest, float linger, Vec2 exit) {
    return sequence(delay(wait), easeOut(moveTo(0.6, rest), 6), delay(linger), easeIn(moveTo(0.4, exit), 6));
}

void cheer(Node& layer, std::string_view plist) {
    addParticles(layer, plist, {screenWidth() / 2, -50});
    playSound("good_job");
}

}  // namespace

RisingPanel::RisingPanel() : Sprite(kShadePicture) {
    place({.at = hiddenPlace(), .z = PlayZ::kPanel, .opacity = 200});
    run(moveTo(kPanelSlideSeconds, screenCenter()));
}

void RisingPanel::sink(std::function<void()> onGone) {
    // Ends a rise that is still running, which would otherwise move the panel against the slide
    // down.
    stopAllActions();
    run(sequence(moveTo(kPanelSlideSeconds, hiddenPlace()), removeSelf(), call(std::move(onGone))));
}

void showPraise(Node& layer, int blocksRemoved) {
    const Vec2 centre = screenCenter();
    for (const Praise& praise : kPraises) {
        if (blocksRemoved < praise.blocks) continue;
        // With the centre at (160, 240) and a width of 320, the picture starts at y -560, rests at
        // 240 and leaves for 560.
        const Vec2 start{centre.x, -centre.y - screenWidth()};
        layer.add(sprite(praise.picture), {.at = start, .z = PlayZ::kBanner, .scale = praise.scale})
            ->run(sequence(sweep(0.55, centre, 0.4, centre + Vec2{0, screenWidth()}), removeSelf()));
        // Returning here limits a removal to one praise. Below the smallest threshold nothing is
        // shown.
        return cheer(layer, "five_sp_particle4.plist");
    }
}

void showClearBanner(Node& layer, std::string_view text, std::function<void()> onEnd) {
    RisingPanel* panel = layer.add(make<RisingPanel>());
    const Vec2 centre = panel->contentCenter();
    panel->add(attachedParticles("finsh_bg_ptc.plist"), {.at = {centre.x, panel->height() - 120}, .rotation = 180});
    panel->add(sprite("star_title1_2.png"), {.at = centre, .opacity = 180});
    panel->add(label(fmt::format("★ {} ★", text), 16), {.at = centre - Vec2{0, 18}});
    panel->add(figure(kHeroineFigure, 0.75, "fire"), {.at = centre});
    // Sinking starts after 3 seconds, 0.5 for the rise and 2.5 at rest, and `onEnd` follows
    // another 0.5 later. The lambda holds a plain pointer, so the panel must not be removed before
    // then.
    layer.run(after(kPanelSlideSeconds + 2.5, [=] { panel->sink(onEnd); }));
}

void showBonusTimeBanners(Node& layer, std::function<void()> onEnd) {
    // `side` 1 runs to the right above the middle, -1 to the left below it.
    const auto cross = [&](std::string_view picture, float side, ActionPtr last) {
        Sprite* word = sprite(picture);
        // The words rest half a picture height from the middle: one 40 high sits 20 above or below
        // it.
        const Vec2 rest = screenCenter() + Vec2{0, side * word->height() / 2};
        const Vec2 way{side * screenWidth(), 0};
        layer.add(word, {.at = rest - way, .z = PlayZ::kBanner, .scale = 1.1})
            ->run(sequence(sweep(0.2, rest, 0.6, rest + way), removeSelf(), std::move(last)));
    };
    // Both words start together and take 1.8 seconds. The first ends in an empty delay, so that
    // `onEnd` runs once, from the second.
    cross("bonus.png", 1, delay(0));
    cross("time.png", -1, call(std::move(onEnd)));
    cheer(layer, "five_sp_particle3.plist");
}

}  // namespace veloria
