/*
 * Gives pop-ups a shared frame and a shared way out. buildFrame() creates the panel and top bar
 * and has to run before addCloseButtons(), which hangs its menu on the panel. Closing and
 * switching both pass through beginLeaving(), which lets just the first one through, then slide
 * the panel off and report through ExitCallBack(). Subclasses change the behaviour by overriding
 * the virtual handlers that the buttons call.
 */
#include "game/stage/FramedPopup.h"

#include "game/stage/Effects.h"

namespace veloria {
namespace {

constexpr std::string_view kTopClosePicture = "close_m.png";
constexpr std::string_view kBottomClosePicture = "up_close.png";
constexpr float kSidewaysSeconds = 0.2f;

// The side counts as -1 or 1, so the panel's centre lies one full screen width to the left or
// right of the middle.
Vec2 besideScreen(auto side) { return screenCenter() + Vec2{static_cast<float>(side) * screenWidth(), 0}; }

}  // namespace

void FramedPopup::buildFrame(const Frame& frame) {
    using enum PopupEntryMode;
    panel = add(popupPanel(frame.panelOpacity));
    if (frame.entry == FromRight || frame.entry == FromLeft) {
        panel->setPosition(besideScreen(frame.entry == FromRight ? Side::Right : Side::Left));
        panel->run(moveTo(kSidewaysSeconds, screenCenter()));
    } else {
        // The hop starts and ends at the centre: after the drop the panel bounces once, 20 high,
        // in 0.3 s.
        panel->run(sequence(easeIn(moveTo(0.5, screenCenter()), 2), jumpTo(0.3, screenCenter(), 20)));
    }

    const TopBar::Handlers handlers{[this] { topHeartBtn(); }, [this] { topCrystalBtn(); }, [this] { topStarBtn(); }};
    topBar = panel->add(make<TopBar>(handlers), {.z = frame.topBarZ});
    if (frame.entry == DropInPlay || frame.entry == DropFromItemShop) topBar->allowCrystalsOnly();
    // The member is virtual, so an override in a subclass is what runs each second.
    schedule(&FramedPopup::_heart_Tick, 1);
}

void FramedPopup::_heart_Tick() {
    topBar->refreshHearts();
    topBar->refreshCrystals();
}

Vec2 FramedPopup::topCloseButtonPlace() {
    const Size size = pictureSize(kTopClosePicture);
    return {size.width, screenHeight() - size.height - 50};
}

Vec2 FramedPopup::bottomCloseButtonPlace() { return {screenWidth() / 2, pictureSize(kBottomClosePicture).height}; }

Menu* FramedPopup::addCloseButtons(bool withBottomButton) {
    Menu* menu = panel->add(Menu::create(), {.z = 1});
    if (withBottomButton)
        menu->add(button(kBottomClosePicture, [this] { ExitNow(); }), {.at = bottomCloseButtonPlace()});
    menu->add(button(kTopClosePicture, [this] { Exit(); }), {.at = topCloseButtonPlace()});
    return menu;
}

bool FramedPopup::beginLeaving(PopupExitCode code) {
    if (!acceptsInput()) return false;  // the back key and a button can land in one frame
    playButtonSound();
    closing = true;
    // Set before onLeaving(), so that an override can see the code and replace it; ExitCallBack()
    // reads it only once the panel has gone.
    exitCode = code;
    panel->stopAllActions();  // what is left of the entry would add to the way out
    onLeaving();
    return true;
}

void FramedPopup::closeFrom(Vec2 button) {
    if (!beginLeaving(kExitClosed)) return;
    // Added to the pop-up rather than the panel, so the flash stays where the button was while the
    // panel lifts away.
    add(ringFlash(0.7), {.at = button, .z = 1});
    slideUpAndExit();
}

void FramedPopup::slideUpAndExit() {
    // The report comes 0.8 s after the press: 0.5 s of sliding and 0.3 s of pause.
    panel->run(sequence(easeInOut(moveTo(kSlideUpSeconds, screenCenter() + Vec2{0, screenHeight()}), 2),
                        after(0.3, [this] { ExitCallBack(); })));
}

bool FramedPopup::switchTo(std::string_view reopenNotification, int payload, Side side) {
    if (!beginLeaving(kExitSwitched)) return false;
    panel->run(sequence(moveTo(kSidewaysSeconds, besideScreen(side)), call([this] { ExitCallBack(); })));
    // Posted at once, not after the slide, so the next pop-up can come in during the 0.2 s in
    // which this one leaves.
    post(reopenNotification, payload);
    return true;
}

void FramedPopup::topGiveMeHeartBtn() {
    if (!beginLeaving(kExitSwitched)) return;
    slideUpAndExit();
    post(notification::kOpenGeveMeHeartLayerCall);
}

}  // namespace veloria
