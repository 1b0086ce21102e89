#pragma once

#include <string>

#include "game/stage/Popup.h"

namespace veloria {

/// Shows one notice of the operator: a picture, downloaded anew each time. Posts "ExitMailBoxNoticeLayerCall" when
/// it has faded out.
class NoticeLayer : public Popup {
public:
    static NoticeLayer* create() { return make<NoticeLayer>(); }

    static constexpr int kPanelTag = 10;
    static constexpr int kCloseMenuTag = 27;
    static constexpr int kCloseButtonTag = 1;
    static constexpr int kPictureTag = 4096;
    /// The largest side of a notice picture that is shown, in pixels: above the 930 that its 413 units take at the
    /// largest content scale, and as tall as a poster for a 640 x 960 screen. The worst such file that a download can
    /// hold, a PNG of 16-bit channels, interlaced and filtered by the Paeth predictor, takes the main thread about
    /// 110 ms in the release build (95 to 140 over runs), a JPEG about 85; a JPEG of 1024 took 106. The operator's
    /// posters are 530 x 826.
    static constexpr int kLargestPicturePixels = 960;

    void show(std::string url);

private:
    void runTick();
    void NoticeOnNewHttpRequestCompleted(bool downloaded);
    void touchCloseButton();
    void runEndTick() { post(notification::kExitMailBoxNoticeLayerCall); }

    std::string noticeUrl;
    Sprite* panel = nullptr;
    MenuItem* closeButton = nullptr;
    Sprite* loadingSpinner = nullptr;
    Sprite* picture = nullptr;
    bool closeEnabled = false;
};

}  // namespace veloria
