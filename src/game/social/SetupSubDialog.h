#pragma once

#include <functional>
#include <string_view>

#include "game/social/Widgets.h"

namespace veloria {

/// A dark sheet that fades in over the settings, with a title and a close button. It removes itself once closed.
class SetupSubDialog : public Sprite {
public:
    /// The close button and the back key.
    void close();

    /// Called when the dialog has gone.
    std::function<void()> onClosed;

protected:
    explicit SetupSubDialog(std::string_view title);

    /// The pop-up that the dialog stands in: what is shown there lies above the dialog and may outlast it.
    Node* popupLayer() const { return parent()->parent(); }
    /// Hides `node`, and lets it fade in when the sheet has.
    static void reveal(Node* node, float seconds = 0.5f);
    /// Has the content fade out, at the start of the close.
    virtual void fadeContent();

    void showSpinner(float rise) { addFaintSpinner(this, rise)->setTag(kSpinnerTag); }
    void removeSpinner() { removeChild(kSpinnerTag); }

    Menu* menu;
    bool closing = false;
    bool busy = false;  ///< an answer or a celebration is awaited, and the dialog cannot be closed
};

}  // namespace veloria
