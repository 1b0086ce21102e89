#pragma once

#include <string>

#include "game/stage/Popup.h"

namespace veloria {

/// Shows one notice of the operator: a picture, downloaded anew each time. Posts "ExitMailBoxNoticeLayerCall" when
/// it has faded out.
class NoticeLayer : public Popup {
public:
    static NoticeLayer* create() { return make<NoticeLayer>(); }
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
