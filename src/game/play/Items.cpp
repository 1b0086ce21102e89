// The hammers: aiming, paying the server, and the blow. A hammer spends no move and ends no turn.

#include <algorithm>
#include <span>

#include "game/app/GameApp.h"
#include "game/board/Effects.h"
#include "game/net/Endpoints.h"
#include "game/net/UserData.h"
#include "game/play/ItemPanel.h"
#include "game/play/PlayEffects.h"
#include "game/play/PlayLayer.h"
#include "game/play/PlayTags.h"
#include "game/play/Targets.h"

namespace veloria {
namespace {

constexpr float kBeamSeconds = 1.7;

bool takesTarget(int item) { return item >= kLightningHammer && item <= kGiantHammer; }

/// The start of a list from the server, as many as there are items.
std::span<const Json> firstForEachItem(const std::vector<Json>& list) {
    return std::span(list).first(std::min(list.size(), static_cast<std::size_t>(kHammerKinds)));
}

/// The giant hammer's marks are named by their way from the target, the cross hammer's by their cells.
int markTag(int item, const BlockState& target, const BlockState& block) {
    constexpr Cell kWays[] = {kUp + kLeft, kUp + kRight, kDown + kLeft, kDown + kRight, kUp, kDown, kLeft, kRight};
    if (item != kGiantHammer) return PlayTag::kFirstItemHighlight + block.cell().index();
    const auto way = std::ranges::find(kWays, block.cell() - target.cell());
    return PlayTag::kFirstItemHighlight + static_cast<int>(way - std::begin(kWays));
}

}  // namespace

bool PlayLayer::mayUseItems() const {
    return mayPause() && touchEnableFlg && !runTurnIngFlg && !shuffleIngFlg && !app().colourBombInputLock;
}

void PlayLayer::touchItem(int item) {
    if (!mayUseItems()) return;
    idleSeconds = 0;
    if (!isSettled()) return;
    melody.EchoUiSound();
    itemBar.setAllMenuButtonSet(false);
    selectedItem = item;
    if (!isInStock(item)) return openItemShop();
    itemModeFlg = true;
    touchRealItem(item);
}

void PlayLayer::touchRealItem(int item) {
    removeM_srcBlock();
    if (takesTarget(item)) {
        BlockSprite* target = drawItemTarget(blocks);
        if (!target) return closeItemMenu();
        selectBlock(target);
        selectItemBlock(target);
    }
    itemPanel = add(make<ItemPanel>(
                        item, [this] { touchItemRun(); }, [this] { closeItemMenu(); }),
                    {.z = PlayZ::kPanel, .tag = PlayTag::kItemPanel});
}

void PlayLayer::selectItemBlock(BlockSprite* target) {
    for (int tag : {BoardTag::kSelectionRing, BoardTag::kSelectionMarker}) child(tag)->setPosition(cellCentre(*target));
    target->setScale(1.1);
    highlightBlocks(*this, itemArea(blocks, selectedItem, *target),
                    [this, target](const BlockState& block) { return markTag(selectedItem, *target, block); });
}

void PlayLayer::touchItemRun() {
    if (takesTarget(selectedItem) && !itemTargetBlock) return closeItemMenu();
    itemPanel->showCasting();
    itemRequestFlg = true;
    add(spinner(), {.at = screenCenter(), .z = PlayZ::kItemSpinner, .tag = kSpinnerTag, .scale = 0.5});
    sendRequest(this, api::usedItem(selectedItem, app().tutorialIndex),
                {.onReply = [this](const Reply& reply) { http_useItem_RequestCompleted(reply); },
                 .onUnreadable = [this] { closeItemMenu(); },
                 .onGiveUp =
                     [this] {
                         removeChild(kSpinnerTag);
                         ConnectInternetError();
                     }});
}

/// The effect is the one that the server names.
void PlayLayer::http_useItem_RequestCompleted(const Reply& reply) {
    removeChild(kSpinnerTag);
    // Each wallet of the list is news for the item buttons, which costs them a refresh; like the effects, no more
    // are taken than there are items.
    const std::vector<Json> wallets = reply["itemData"].objects();
    for (const Json& totals : firstForEachItem(wallets)) {
        readWallet(totals);
        post(notification::kBuyItemCall);
    }
    const std::vector<Json> effects = reply["item"].objects();
    if (effects.empty() || gameEndFlg) return closeItemMenu();
    // Each effect costs a beam and its particles; more than there are items would be for no hammer at all.
    for (const Json& effect : firstForEachItem(effects)) startItemEffect(effect["item_index"].number(selectedItem));
}

void PlayLayer::startItemEffect(int item) {
    if (!takesTarget(item)) {
        closeItemMenu();
        if (!shuffleIngFlg) gatherForShuffle();
        return;
    }
    if (!itemTargetBlock) return closeItemMenu();
    const Vec2 source = itemPanel->charge();
    playSound("five_match_connect_line");
    addBeam(*this, source, itemTargetBlock->centre(), distance(source, itemTargetBlock->position()));
    addParticles(*this, "change_block_stype_5.plist", itemTargetBlock->centre(), BoardZ::kSparkle)->recipe().duration =
        kBeamSeconds;
    run(after(kBeamSeconds, [=, this] {  // on the layer, for the target may leave meanwhile
        if (itemTargetBlock && !itemTargetBlock->isTaken()) hitWithItem(item);
        closeItemMenu();
    }));
}

void PlayLayer::hitWithItem(int item) {
    BlockSprite* target = itemTargetBlock;
    UnSelectedBlock();
    if (item == kCrossHammer) {
        SP_Up_Down_Left_Right_bumb_Block_Skill(target);
    } else {
        playSound("block_left_right_up_down");
    }
    if (item == kGiantHammer) {
        target->set_Big_bum_4G_Bumb_change_TypeFlg(true);
        SP_Tambo_bumb_and_bumb_run_Block_Skill(target);
    }
    target->setIgnoreCheck(true);
    target->setItemIgnoreCheck(true);
    addParticles(*this, "five_sp_particle.plist", target->centre());
    removeBlock();
}

void PlayLayer::removeM_srcBlock() {
    UnSelectedBlock();
    m_srcBlock = m_destBlock = itemTargetBlock = nullptr;
}

void PlayLayer::closeItemMenu() {
    removeM_srcBlock();
    highlightBlocks(*this, {});
    removeChild(kSpinnerTag);
    if (itemPanel) std::exchange(itemPanel, nullptr)->close();
    itemModeFlg = itemRequestFlg = false;
    itemBar.setAllMenuButtonSet(true);
    changeItemMenuReset();
}

}  // namespace veloria
