#pragma once

#include "game/social/SocialPopup.h"

namespace veloria {

class SetupSubDialog;

/// The settings: three switches, the account's details, the support mail, and the way to four dialogs.
class SetupLayer : public SocialPopup {
public:
    SetupLayer() : SocialPopup(notification::kSetupLayerCall) {}
    static SetupLayer* create() { return make<SetupLayer>(); }
    void SetupLayerLayer();

private:
    bool acceptsInput() const override { return !closing && inputReady; }
    void onBackKey() override;
    /// It lies on the top edge of the bottom close button, which stands its own height above the bottom.
    float lowerRuleY() const override { return 1.5f * bottomCloseButtonPlace().y; }

    void addSwitches();
    void addCreditsButton();
    void addAccountSection(float top);
    void addSupportRow(float top);
    void addText(std::string_view text, float size, Vec2 leftEnd);

    /// The action of the button that opens a Dialog.
    template <class Dialog>
    std::function<void()> opener();
    void checkHelpBtn();
    /// Tells the server whether the Kakao profile, which may have changed in the background, blocks messages.
    void refirshTick();
    void doresumeSetupLayerCall();
    void change_message_blocked_HttpRequestCompleted(const Json& reply);

    Menu* buttons = nullptr;
    SetupSubDialog* dialog = nullptr;
    bool inputReady = true;  ///< false while a dialog is open or an answer is awaited
};

}  // namespace veloria
