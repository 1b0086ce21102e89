#pragma once

#include <functional>
#include <string_view>

#include "game/net/ServerRequest.h"
#include "game/social/Widgets.h"
#include "game/stage/FramedPopup.h"

namespace veloria {

/// The handlers of a request that a pop-up waits for. `onUnusable` takes an answer that is not JSON or has no result
/// code; it must unlock and credit nothing. A request that fails brings the world map's network-error pop-up.
ReplyHandlers awaitedReply(std::function<void(const Reply&)> onReply, std::function<void()> onUnusable);

/// A framed pop-up with a title, and its content between two rules.
class SocialPopup : public FramedPopup {
protected:
    using FramedPopup::FramedPopup;

    /// Builds the frame, the title, both rules and the close buttons, and returns the buttons' menu.
    Menu* buildPage(std::string_view title, PopupEntryMode entry = PopupEntryMode::Drop);
    /// The height of the rule above the bottom close button.
    virtual float lowerRuleY() const;

    /// There is one spinner at a time; see addFaintSpinner().
    void showSpinner(Node* parent, float rise, float scale = 0.35f);
    void removeSpinner();

    void Exit() override;

private:
    Node* loadingSpinner = nullptr;
};

}  // namespace veloria
