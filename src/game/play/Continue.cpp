// A lost stage, and buying it back.

#include "game/board/Effects.h"
#include "game/net/Endpoints.h"
#include "game/net/UserData.h"
#include "game/play/FailPopup.h"
#include "game/play/PlayEffects.h"
#include "game/play/PlayLayer.h"
#include "game/play/PlayTags.h"

namespace veloria {
namespace {

constexpr int kContinueMoves = 5;

void rewindTimeBombs(const BlockGrid& blocks) {
    for (BlockSprite* bomb : blocks) {
        if (!bomb->get_bumbBlockFlg()) continue;
        bomb->set_BumbCount(bomb->get_BumbMaxCount());
        showCount(*bomb, bomb->get_BumbCount());
    }
}

void addFountain(Node& layer) { addParticles(layer, "five_sp_particle3.plist", {screenWidth() / 2, -100}); }

}  // namespace

void PlayLayer::FailGame() {
    // Stays up until the player has bought the stage back or `dropFailPopup` takes the pop-up
    // away.
    failPopupFlg = true;
    const FailPopup::Handlers handlers{.giveUp = [this] { touchFailMenuCloseBtnCallback(); },
                                       .tooFewCrystals = [this] { openCrystalShop(PopupEntryMode::DropInPlay); },
                                       .confirmed = [this] { okUseCrystalBtn(); }};
    failPopup = add(make<FailPopup>(*this, bombOverFlg, handlers), {.tag = PlayTag::kFailPopup});
}

void PlayLayer::touchFailMenuCloseBtnCallback() {
    // The pointer is cleared before the panel sinks. From then on a null `failPopup` tells the
    // other methods that there is nothing left to continue.
    std::exchange(failPopup, nullptr)->sink();
    giveUp();
}

void PlayLayer::okUseCrystalBtn() {
    // For a reply that can't be read: the press switched the buttons off, so they must come back
    // for another try. The pop-up may be gone by then, because a clear can remove it while the
    // request is under way.
    const auto offerAgain = [this] {
        removeChild(PlayTag::kContinueSpinner);
        if (failPopup) failPopup->enableButtons();
    };
    add(spinner(), {.at = screenCenter(), .z = PlayZ::kPanel, .tag = PlayTag::kContinueSpinner, .scale = 0.5});
    sendRequest(this, api::retryGame(),
                {.onReply = [this](const Reply& reply) { reTryGameHttpRequestCompleted(reply); },
                 .onUnreadable = offerAgain,
                 .onGiveUp = [this] { ConnectInternetError(); }});
}

void PlayLayer::reTryGameHttpRequestCompleted(const Reply& reply) {
    if (reply.resultCode == kResultMissing) return ConnectInternetError();
    // The totals are taken over before the check below, so the wallet is up to date even if the
    // pop-up has gone and nothing is continued.
    readWalletTotals(reply["userData"]);
    if (!failPopup) return;  // the stage was cleared meanwhile

    removeChild(PlayTag::kContinueSpinner);
    if (bombOverFlg) {
        rewindTimeBombs(blocks);
    } else {
        movesLeft = kContinueMoves;
    }
    playSound("wow_retry");
    playSound("wow");
    std::exchange(failPopup, nullptr)->sink();
    showReTryGameAni();
}

void PlayLayer::showReTryGameAni() {
    addFountain(*this);
    // `bombOverFlg` has to keep its value during this wait, because the callback still reads it to
    // decide whether the number of moves is shown anew.
    scheduleOnce(&PlayLayer::showReTryGameAniCallback, 0.2);
}

void PlayLayer::showReTryGameAniCallback() {
    addFountain(*this);
    if (!std::exchange(bombOverFlg, false)) {
        hud.showMoves(movesLeft);
        hud.sparkleMoves("change_block_stype_5.plist")->recipe().duration = 1.5;
    }
    // A clear may have come within the 0.2 s. Its end flags must then stand, or the won stage
    // would be open for play again.
    if (clearFlg) return;
    runTurnIngFlg = gameEndFlg = failPopupFlg = gameOverFlg = false;
    reshuffleCount = 0;
    if (shuffleIngFlg) finishShuffle();
}

// Takes the pop-up away at once, without the sinking. `ClearGame` calls this whether or not one is
// open. The pointer must become null, since a reply to a pending retry tests it.
void PlayLayer::dropFailPopup() {
    removeChild(PlayTag::kFailPopup);
    removeChild(PlayTag::kContinueSpinner);
    failPopup = nullptr;
    failPopupFlg = false;
}

}  // namespace veloria
