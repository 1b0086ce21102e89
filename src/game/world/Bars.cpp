// The two bars over the map, and the world strip.
#include "game/app/GameApp.h"
#include "game/stage/Effects.h"
#include "game/stage/TopBar.h"
#include "game/world/StageButtons.h"
#include "game/world/WorldMiniRanking.h"
#include "game/world/WorldScene.h"

namespace veloria {
namespace {

// Besides naming the outline, this tag tells dressAlbumButton that the button has already been
// dressed.
constexpr int kCardLineTag = 17;
constexpr int kBarButtonOpacity = 200;

bool tutorialHidesBars() { return app().tutorialIndex < kTutorialFarewell; }

}  // namespace

void WorldScene::addBars() {
    bottomBar = add(make<BottomBar>([this](BottomBar::Button pressed) { onBottomButton(pressed); }),
                    {.z = map_z::kBars, .tag = map_tag::kBottomBar});

    // Builds the press handler for one pop-up. Whether the scene takes input is asked at the
    // press, not when the handler is made.
    const auto opener = [this](TopPopup which) {
        return [this, which] {
            if (!takesInput()) return;
            melody.EchoUiSound();
            openFromTopBar(which);
        };
    };
    topBar = add(make<TopBar>(TopBar::Handlers{opener(TopPopup::HeartShop), opener(TopPopup::CrystalShop),
                                               opener(TopPopup::StarRanking)}),
                 {.z = map_z::kBars, .tag = map_tag::kTopBar});
    // A child of the top bar, like the community button below, so setBarsVisible hides and shows
    // both along with it.
    albumButton = topBar->add(button("ss_icon_disable.png", opener(TopPopup::Album), kMapButtonPressedOpacity),
                              {.tag = map_tag::kAlbumButton, .opacity = kBarButtonOpacity});
    // Taking off half the button's size turns a corner into a centre: the right edge ends 14 from
    // the screen's side and the top 20 below boxY.
    albumButton->setPosition(Vec2{screenWidth() - 14, topBar->boxY() - 20} - albumButton->contentCenter());
    dressAlbumButton(1);

    // The community page opens outside the game, so the map stays as it is. The button goes with the bottom bar,
    // since a pop-up's close button stands in its place.
    const auto openCommunity = [this] {
        if (!takesInput()) return;
        melody.EchoUiSound();
        app().KakaoManager_cafe_url(app().installation.communityUrl);
    };
    communityButton = topBar->add(button("community_btn.png", openCommunity, kMapButtonPressedOpacity),
                                  {.opacity = kBarButtonOpacity});
    const Vec2 centre = communityButton->contentCenter();
    communityButton->setPosition(Vec2{14 + centre.x, topBar->boxY() - 20 - centre.y});
    setBarsVisible(!tutorialHidesBars());
}

void WorldScene::setBarsVisible(bool visible) {
    bottomBar->setVisible(visible);
    topBar->setVisible(visible);
}

// Can be called again at any time: it does nothing while no card has been found or once the
// outline is there.
void WorldScene::dressAlbumButton(float pulseScale) {
    if (app().itemCounts[kCardsFoundSlot] == 0 || albumButton->child(kCardLineTag)) return;
    setPictures(*albumButton, "ss_icon.png", "ss_icon.png");
    Sprite* outline = albumButton->add(
        sprite("ss_icon_card_line.png"),
        {.at = albumButton->contentCenter(), .z = 1, .tag = kCardLineTag, .scale = pulseScale, .opacity = 0});
    pulse(outline, {1.25, 1.25}, 1.6, 0);
}

void WorldScene::GUI_SHOW(bool show, bool collapsed, bool arrowVisible) {
    if (tutorialHidesBars()) return;
    // The bars may still be hidden from the tutorial, when addBars left them so.
    if (show) setBarsVisible(true);
    guiCollapsed = collapsed;
    // The arrow is set even if the bar itself does not move, so this stands before the early
    // return.
    bottomBar->setArrow(collapsed, arrowVisible);
    // Stores the new state and compares the old one. Asking for a bar that is already shown ends
    // here, and no slide or fade is started a second time.
    if (std::exchange(guiShown, show) == show) return;
    bottomBar->slide(show);
    fadeStarMarks(mapNode, layout, show);
    fadeCommunityButton(show);
}

void WorldScene::fadeCommunityButton(bool in) {
    constexpr float kSeconds = 0.3f;
    // An unfinished fade-out would otherwise reach its last step and hide the button after it had
    // been brought back.
    communityButton->stopAllActions();
    if (in) {
        communityButton->setVisible(true);
        communityButton->run(fadeTo(kSeconds, kBarButtonOpacity));
    } else {
        communityButton->run(sequence(fadeTo(kSeconds, 0), call([this] { communityButton->setVisible(false); })));
    }
}

// Reacts only to a change of direction. Outside kPitWorld, the swipes Down, Down, Up put the bars
// away at the first, do nothing at the second and bring them back at the third.
void WorldScene::onSwipe(Swipe swipe) {
    const Swipe onwards = worldIndex == kPitWorld ? Swipe::Up : Swipe::Down;
    const Swipe before = std::exchange(lastSwipe, swipe);
    if (swipe == onwards && before != onwards) GUI_SHOW(false, true, true);
    if (swipe != onwards && before == onwards) GUI_SHOW(true, false, true);
}

void WorldScene::onBottomButton(BottomBar::Button pressed) {
    if (!takesInput()) return;
    melody.EchoUiSound();
    if (pressed == BottomBar::Button::Location) return LocationBtn();
    // Must come before showGUIBtn, because the echo works out its rotation from the arrow's
    // present one, which GUI_SHOW then changes.
    bottomBar->showMenuRing(pressed);
    if (pressed == BottomBar::Button::Arrow) return showGUIBtn();
    lockMap();
    addBottomPopup(pressed);
}

void WorldScene::showGUIBtn() {
    // Forgets the last swipe, so that the next one onwards counts as a change. Otherwise, after
    // Down had put the bar away and the arrow had brought it back, another Down would do nothing.
    lastSwipe = Swipe::None;
    GUI_SHOW(guiCollapsed, !guiCollapsed, true);
}

void WorldScene::LocationBtn() {
    lockMap();
    // The map can still be looked over above the strip.
    container->panLocked = false;
    container->bottomTouchLocked = true;
    WorldMiniRanking* strip = add(WorldMiniRanking::create(), popup::kWorldStrip);
    strip->setPosition({screenWidth() / 2, 0});
    strip->show(kStageCount + 2);
}

void WorldScene::unlockAfterStrip() {
    container->bottomTouchLocked = false;
    unlockMap();
    ignoreNextTouch = true;
}

void WorldScene::doWorldMiniRankingFinishiNotion() {
    removeChild(popup::kWorldStrip.tag);
    unlockAfterStrip();
}

void WorldScene::doWorldMiniRankingReplaceCallNotion(int world) {
    // For another world the strip and the locks are left as they are, since the journey takes
    // over. For the present world the strip stays until its slide is over, while the map is
    // unlocked at once.
    if (world != worldIndex) return travelTo(world);
    if (Node* strip = child(popup::kWorldStrip.tag)) {
        strip->run(sequence(delay(WorldMiniRanking::kSlideAwaySeconds), removeSelf()));
    }
    unlockAfterStrip();
}

}  // namespace veloria
