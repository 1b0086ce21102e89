#pragma once

#include <string_view>

#include "game/stage/Popup.h"
#include "game/stage/TopBar.h"

namespace veloria {

/// A pop-up on a sliding panel, with a top bar that keeps itself current, close buttons and the back key.
/// Its content goes on `panel`, in screen coordinates.
class FramedPopup : public Popup {
public:
    static Vec2 topCloseButtonPlace();
    static Vec2 bottomCloseButtonPlace();

protected:
    enum class Side { Left = -1, Right = 1 };

    struct Frame {
        PopupEntryMode entry = PopupEntryMode::Drop;
        int panelOpacity = 200;
        int topBarZ = 20;
    };

    explicit FramedPopup(std::string_view closingNotification) : closingNotification(closingNotification) {}

    /// Builds the panel and the top bar, and starts the entry.
    void buildFrame(const Frame& frame);
    /// The button at the top left and, unless left out, the one at the bottom. More items may join their menu.
    Menu* addCloseButtons(bool withBottomButton = true);

    /// Whether the close buttons, the top bar and the back key answer.
    virtual bool acceptsInput() const { return !closing; }
    virtual void playButtonSound() { postButtonSound(); }
    /// A close or a switch has begun; `exitCode` says which, and may be changed.
    virtual void onLeaving() {}

    /// The top-left close button.
    virtual void Exit() { closeFrom(topCloseButtonPlace()); }
    /// The bottom close button, and the back key.
    virtual void ExitNow() { closeFrom(bottomCloseButtonPlace()); }
    void onBackKey() override { ExitNow(); }
    /// Tells the opener that the pop-up has gone.
    virtual void ExitCallBack() { post(closingNotification, exitCode); }

    // Unless overridden, these switch as the social pop-ups do.
    virtual void topHeartBtn() { switchTo(notification::kReOpenHeartLayerCall, kReopenFromRight, Side::Right); }
    virtual void topCrystalBtn() { switchTo(notification::kReOpenCrystalLayerCall, kReopenFromLeft, Side::Right); }
    virtual void topStarBtn() { switchTo(notification::kReOpenStarRankingLayerCall, kReopenFromRight, Side::Left); }

    /// Leaves for the list that asks friends for hearts.
    void topGiveMeHeartBtn();

    /// Slides out to `side` while the next pop-up comes in. False, and nothing happens, if input is not accepted.
    bool switchTo(std::string_view reopenNotification, int payload, Side side);
    /// The first steps of every way out: the guard, the button sound, `closing` and `exitCode`.
    bool beginLeaving(PopupExitCode code);
    /// Lifts the panel off the screen, then reports.
    void slideUpAndExit();
    static constexpr float kSlideUpSeconds = 0.5f;

    virtual void _heart_Tick();

    Sprite* panel = nullptr;
    TopBar* topBar = nullptr;
    int exitCode = 0;

private:
    void closeFrom(Vec2 button);

    std::string_view closingNotification;
};

}  // namespace veloria
