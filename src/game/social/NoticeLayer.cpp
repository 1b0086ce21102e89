#include "game/social/NoticeLayer.h"

#include <algorithm>

#include "game/net/NewHttpRequest.h"
#include "game/social/Widgets.h"
#include "game/stage/FramedPopup.h"
#include "game/stage/RankingRow.h"

namespace veloria {
namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr Size kNoticeSize{265, 413};
/// Shorter than the pop-ups' ring, and gone only a moment after it has faded.
constexpr float kRingSeconds = 0.6f;
constexpr float kRingLinger = 0.1f;

}  // namespace

void NoticeLayer::show(std::string url) {
    noticeUrl = std::move(url);
    panel = add(screenFilling(sprite("dark_bg.png")), {.z = 1, .tag = kPanelTag});
    // The picture reaches over the button's corner of the screen, the more so the shorter the screen: the button, the
    // only way out, stands above both rather than on the panel.
    closeButton = add(Menu::create(), {.z = 2, .tag = kCloseMenuTag})
                      ->add(button("close_m.png", [this] { touchCloseButton(); }),
                            {.at = FramedPopup::topCloseButtonPlace(), .tag = kCloseButtonTag});
    loadingSpinner = addFaintSpinner(panel, 0, 0.5);
    loadingSpinner->setTag(kSpinnerTag);
    for (Node* part : std::initializer_list<Node*>{panel, closeButton, loadingSpinner}) {
        part->setOpacity(0);
        part->run(fadeIn(kFadeSeconds));
    }
    scheduleOnce(&NoticeLayer::runTick, kFadeSeconds);
}

void NoticeLayer::runTick() {
    NewHttpRequest::sharedHttpRequest_new().addDownloadTask_new(
        {noticeUrl}, this,
        [this](const HttpResponsePacketNew& response) { NoticeOnNewHttpRequestCompleted(response.succeed); },
        kLargestPictureBytes);
}

void NoticeLayer::NoticeOnNewHttpRequestCompleted(bool downloaded) {
    closeEnabled = true;
    loadingSpinner->removeFromParent();
    if (downloaded)
        picture = downloadedPicture(noticeUrl, kNoticeSize, std::max(kNoticeSize.width, kNoticeSize.height),
                                    kLargestPicturePixels);
    if (picture)
        add(picture, {.at = screenCenter(), .z = 1, .tag = kPictureTag, .opacity = 0})->run(fadeIn(kFadeSeconds));
}

void NoticeLayer::touchCloseButton() {
    if (!closeEnabled) return;
    postButtonSound();
    panel->run(sequence(delay(0.4), fadeOut(kFadeSeconds)));
    closeButton->run(fadeOut(kFadeSeconds));
    if (picture) picture->run(fadeOut(kFadeSeconds));
    add(ringFlash(kRingSeconds, kRingLinger), {.at = closeButton->position(), .z = 2});
    scheduleOnce(&NoticeLayer::runEndTick, 0.8);
}

}  // namespace veloria
