// Opening the pop-ups, and giving the map back when they close.
#include "game/app/GameApp.h"
#include "game/app/SoundSwitches.h"
#include "game/app/VolumeFade.h"
#include "game/shop/ChargeCrystalLayer.h"
#include "game/shop/ChargeHeartLayer.h"
#include "game/social/GiftHeartLayer.h"
#include "game/social/GiveMeHeartLayer.h"
#include "game/social/InviteLayer.h"
#include "game/social/MailBoxLayer.h"
#include "game/social/SetupLayer.h"
#include "game/social/StarRankingLayer.h"
#include "game/stage/SpStageLayer.h"
#include "game/world/Decor.h"
#include "game/world/WorldScene.h"

namespace veloria {
namespace {

using namespace notification;

/// Which exits of a pop-up end the special-stage mode.
enum class EndsSpecialMode { Never, WhenSwitched, Always };

// Each rule ties a closing notification to the tag its pop-up is removed by and to what that exit
// does to app().specialStageMode. observePopupExits turns each into one observer, so a pop-up that
// closes this way needs a row here and no handler of its own.
struct CloseRule {
    std::string_view notification;
    PopupTag popup;
    EndsSpecialMode endsSpecialMode;
};

// The shops can open over the album through leaveReadyLayerFor, so their rows say Never: the mode
// must still be on when the player is back at the album beneath. The observers keep references to
// these rows, so the table needs static storage, which a constant at namespace scope has.
constexpr CloseRule kCloseRules[] = {
    {kChargeHeartLayerCall, popup::kHeartShop, EndsSpecialMode::Never},
    {kChargeCrystalLayerCall, popup::kCrystalShop, EndsSpecialMode::Never},
    {kStarRankingLayerCall, popup::kStarRanking, EndsSpecialMode::Never},
    {kMailBoxLayerCall, popup::kMailBox, EndsSpecialMode::WhenSwitched},
    {kInviteLayerCall, popup::kInvite, EndsSpecialMode::WhenSwitched},
    {kGiftHeartLayerCall, popup::kGiftHeart, EndsSpecialMode::WhenSwitched},
    {kGiveMeHeartLayerCall, popup::kAskHeart, EndsSpecialMode::WhenSwitched},
    {kSetupLayerCall, popup::kSetup, EndsSpecialMode::WhenSwitched},
    {kSpStageLayerCall, popup::kAlbum, EndsSpecialMode::Always},
};

// Under WhenSwitched a plain close leaves the mode as it was. For the mail box, kExitSwitched
// gives true and kExitClosed false; for the album both give true.
bool endsSpecialMode(const CloseRule& rule, int exitCode) {
    return rule.endsSpecialMode == EndsSpecialMode::Always ||
           (rule.endsSpecialMode == EndsSpecialMode::WhenSwitched && exitCode == kExitSwitched);
}

/// After a quick switch there and back, the last pop-up of the kind is still sliding out. It goes at once, since its
/// closing notification and the host's answers could not tell the two apart.
template <class T>
T* addAnew(Node& map, PopupTag place) {
    map.removeChild(place.tag);
    return map.add(T::create(), place);
}

}  // namespace

void WorldScene::observePopups() {
    observePopupExits();
    observeReopenCalls();
    observeLaunch();
    observeSignal(this, kNpcLayer, [this] { doNpcLayer(); });
    observeSignal(this, kNextStageLayer, [this] { doNextStageLayer(); });
    observeSignal(this, kNewSpStageOpenLayer, [this] { doNewSpStageOpenLayer(); });
    observeSignal(this, kWorldMiniRankingFinishiNotion, [this] { doWorldMiniRankingFinishiNotion(); });
    observe(kWorldMiniRankingReplaceCallNotion, [this](int world) { doWorldMiniRankingReplaceCallNotion(world); });
}

void WorldScene::observePopupExits() {
    for (const CloseRule& rule : kCloseRules) {
        // The row is captured by reference, which holds because the table outlives every observer;
        // a rule copied into a local variable of the loop would not.
        observe(rule.notification, [this, &rule](int exitCode) {
            // Any other exit code changes nothing: the pop-up stays and so does the lock on the
            // map.
            if (exitCode != kExitClosed && exitCode != kExitSwitched) return;
            // This has to come before restoreWithMonster, which looks for the album by its tag.
            // Were the album still a child when its own closing is handled, the map would stay
            // locked.
            removeChild(rule.popup.tag);
            if (endsSpecialMode(rule, exitCode)) app().specialStageMode = false;
            // A switch hands over to another pop-up, so only a real close gives the map back;
            // after kExitSwitched the map is still locked.
            if (exitCode == kExitClosed) restoreWithMonster();
        });
    }
}

// These calls add a pop-up without locking the map, unlike openFromTopBar: they rely on the lock
// that a switched exit leaves in place. An entry number that matches none of the cases opens
// nothing, and kReopenFromLeft counts for the crystal shop alone.
void WorldScene::observeReopenCalls() {
    const auto observeReopen = [this](std::string_view name, TopPopup which) {
        observe(name, [this, which](int entry) {
            if (entry == kReopenFromRight) addTopPopup(which, PopupEntryMode::FromRight);
            if (entry == kReopenDropping) addTopPopup(which, PopupEntryMode::Drop);
            if (entry == kReopenFromLeft && which == TopPopup::CrystalShop) {
                addTopPopup(which, PopupEntryMode::FromLeft);
            }
        });
    };
    observeReopen(kReOpenHeartLayerCall, TopPopup::HeartShop);
    observeReopen(kReOpenCrystalLayerCall, TopPopup::CrystalShop);
    observeReopen(kReOpenStarRankingLayerCall, TopPopup::StarRanking);
    observeSignal(this, kOpenGeveMeHeartLayerCall,
                  [this] { addAnew<GiveMeHeartLayer>(*this, popup::kAskHeart)->GiveMeHeartLayerLayer(); });
}

void WorldScene::observeLaunch() {
    observe(kSpStageLayerOpenReadyLayerCall, [this](int button) { selectStageBtn(button); });
    observeSignal(this, kCutSceneStart, [this] { doCutSceneStart(); });
    observeSignal(this, kReadyLayer, [this] { doReadyLayer(); });
    observeSignal(this, kReadyLayerHeartCall, [this] { leaveReadyLayerFor(TopPopup::HeartShop); });
    observeSignal(this, kReadyLayerCrystalCall, [this] { leaveReadyLayerFor(TopPopup::CrystalShop); });
    observeSignal(this, kReadyLayerWorld6ReadyCall, [this] { stillTheSea(mapNode); });
    observeSignal(this, kReadyBGLayer, [this] { doReadyBGLayer(); });
    observeSignal(this, kReadyLayerStartGameCall, [this] { doReadyLayerStartGameCall(); });
}

// Sets two locks together: inputLocked, which also halts the heroine at the end of her current
// step, and the container's lock on panning.
void WorldScene::setLocked(bool locked) { inputLocked = container->panLocked = locked; }

void WorldScene::lockMap() {
    setLocked(true);
    // Kept for unlockMap, which hands it to GUI_SHOW in two opposite forms: a saved false gives
    // (true, false, true), a saved true gives (false, true, true).
    savedGuiCollapsed = guiCollapsed;
    GUI_SHOW(false, false, false);
}

void WorldScene::unlockMap() {
    setLocked(false);
    GUI_SHOW(!savedGuiCollapsed, savedGuiCollapsed, true);
}

void WorldScene::restoreWithMonster() {
    // The new skeleton stands at the end of a retreat that may still be under way.
    monsterMoveEndCallback();
    // The monster is restored even when the map then stays locked under the ready pop-up or the
    // album.
    changeMonsterAction(false, false);
    // A pop-up that dropped over the ready pop-up or the album leaves the map to it.
    if (child(popup::kReady.tag) || child(popup::kAlbum.tag)) return;
    unlockMap();
}

void WorldScene::openFromTopBar(TopPopup which) {
    lockMap();
    // The album leaves the monster as it is; the other pop-ups of the top bar change it until
    // restoreWithMonster sets it back.
    if (which != TopPopup::Album) changeMonsterAction(true, true);
    addTopPopup(which, PopupEntryMode::Drop);
}

// The pop-up joins the map first and is then laid out by its own method, which takes the way it
// enters. The album alone goes through plain add, since no reopen call leads to it.
void WorldScene::addTopPopup(TopPopup which, PopupEntryMode mode) {
    switch (which) {
        case TopPopup::HeartShop:
            return addAnew<ChargeHeartLayer>(*this, popup::kHeartShop)->ChargeHeartLayerLayer(mode);
        case TopPopup::CrystalShop:
            return addAnew<ChargeCrystalLayer>(*this, popup::kCrystalShop)->ChargeCrystalLayerLayer(mode);
        case TopPopup::StarRanking:
            return addAnew<StarRankingLayer>(*this, popup::kStarRanking)->StarRankingLayerLayer(mode);
        case TopPopup::Album: return add(SpStageLayer::create(), popup::kAlbum)->SpStageLayerLayer(mode);
    }
}

void WorldScene::addBottomPopup(BottomBar::Button pressed) {
    using enum BottomBar::Button;
    if (pressed == Mail) add(MailBoxLayer::create(), popup::kMailBox)->MailBoxLayerLayer();
    if (pressed == Friend) add(InviteLayer::create(), popup::kInvite)->InviteLayerLayer();
    if (pressed == Heart) add(GiftHeartLayer::create(), popup::kGiftHeart)->GiftHeartLayerLayer();
    if (pressed == Setup) {
        finishMusicFade(*this, kMenuMusicVolume);
        add(SetupLayer::create(), popup::kSetup)->SetupLayerLayer();
    }
}

void WorldScene::doNpcLayer() {
    removeChild(popup::kStory.tag);
    restoreWithMonster();
    if (app().tutorialIndex == kTutorialFirstStage) addHint();
}

void WorldScene::doReadyLayer() {
    removeChild(popup::kReady.tag);
    if (app().specialStageMode) return;  // the album is still open
    // changeKingAction does not store the facing it is given, so the field is set here; otherwise
    // her next change of action would use the old one.
    avatarFacing = Facing::Viewer;
    changeKingAction(avatarFacing, AvatarAction::Idle);
    unlockMap();
}

// With the ready pop-up gone before the shop opens, closing the shop finds only the album, if it
// is there, to leave the map to. Without an album, restoreWithMonster unlocks the map.
void WorldScene::leaveReadyLayerFor(TopPopup shop) {
    removeChild(popup::kReady.tag);
    changeKingAction(avatarFacing, AvatarAction::Idle);
    openFromTopBar(shop);
}

}  // namespace veloria
