#pragma once

#include <functional>
#include <string>

#include "game/stage/Popup.h"

namespace veloria {

/// What the ready and result pop-ups share: content that lies directly on the layer, the friends' strip that they
/// wait for, and the request that spends a heart on a stage.
class StagePopup : public Popup {
protected:
    /// Where their top bar rests, and where it waits above the screen.
    static constexpr float kTopBarGap = 13;
    static constexpr float kHiddenTopBarGap = -23;
    static constexpr std::string_view kWideButton = "btn_bg5.png";

    struct Footer {
        Sprite* band;
        Sprite* line;
    };

    bool acceptsInput() const { return inputReady && !closing; }

    /// "- STAGE 12 -"
    std::string subtitleText() const;
    /// Adds the band along the bottom and the friends' strip on it, and holds the input until the strip reports.
    Footer addFooter();
    /// A wide button with `text` on it; the label is its child kCaptionTag.
    static MenuItem* wideButton(std::string_view text, float textSize, float textDrop, std::function<void()> onPress);
    static constexpr int kCaptionTag = 12;
    /// Has a wide button shine every two seconds, starting in one.
    static Sprite* addGlow(MenuItem* button);

    /// Asks the server to start `stage`, and keeps the play token and the hearts of its answer. Any failure ends in
    /// the network-error pop-up.
    void requestStart(std::function<void()> onStarted, std::function<void()> onNoHearts);

    int stage = 0;
    bool inputReady = false;
};

}  // namespace veloria
