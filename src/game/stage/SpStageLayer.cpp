/*
 * Shows the constellation cards in a table and opens one at a time above it. A touch in the list
 * leads through touchCard() to a CardView, whose handlers either ask for a stage's ready pop-up or
 * shrink the card back into its place. The card's number, its place and the list's offset are kept
 * in app(), so a newly built album can open the same card again. `openCard` blocks the list and
 * the exit until the card is gone, while `closing` and `stagePending` shut the input as a whole.
 */
#include "game/stage/SpStageLayer.h"

#include "game/app/GameApp.h"
#include "game/stage/CardView.h"
#include "game/stage/Effects.h"
#include "game/stage/ZodiacCards.h"

namespace veloria {
namespace {

constexpr int kCardRows = 8;
constexpr int kCardsPerRow = 3;
constexpr int kFirstCardTag = 456;
constexpr float kCardMotionSeconds = 0.3f;

/// Row 0 is the header.
int cardAt(int row, int column) { return (row - 1) * kCardsPerRow + column + 1; }

// A complete card gets a badge at its upper right corner, an incomplete one a pulsing outline that
// starts out transparent.
void addBadge(Sprite* back, const CardProgress& progress) {
    if (progress.isComplete()) {
        Sprite* badge = back->add(sprite("sp_clear_card.png"));
        badge->setPosition({back->width() - 15, back->height() - badge->height() / 2});
        return;
    }
    pulse(back->add(sprite("sp_card_line.png"), {.at = back->contentCenter(), .opacity = 0}), {1.2, 1.1}, 1.6, 0.001);
}

void addListedCard(TableCell& cell, int column) {
    // The third card row's middle column is card (3 - 1) * 3 + 1 + 1 = 8; the last cell of the
    // table ends with card 24.
    const int card = cardAt(cell.index(), column);
    const int x = 75 + 85 * column;
    // The tag tells the column, and tableCellTouched() finds the card by it. A card not yet found
    // gets its back and nothing else.
    Sprite* back = cell.add(sprite(isCardFound(card) ? "card_back_open.png" : "card_back.png"),
                            {.at = {x, 65}, .z = 1, .tag = kFirstCardTag + column});
    if (!isCardFound(card)) return;

    const CardProgress progress = cardProgress(card);
    back->add(sprite(signPicture(card)), {.at = back->contentCenter(), .scale = kListedCardScale});
    addBadge(back, progress);
    cell.add(label(fmt::format("{}/{}", progress.cleared, progress.opened), 11),
             {.at = {x - 5, 3}, .anchor = {0, 0.5}});
    cell.add(sprite("star_y.png"), {.at = {x - 11.5, 4.5}, .scale = 0.8});
}

// Used for opening and for closing, so both take as long as the fading of `dim`.
ActionPtr zoomCard(float scale, Vec2 place) {
    return together(scaleTo(kCardMotionSeconds, scale), easeOut(moveTo(kCardMotionSeconds, place), 1.3));
}

}  // namespace

void SpStageLayer::SpStageLayerLayer(PopupEntryMode mode) {
    observeReadyPopup();
    buildFrame({.entry = mode, .topBarZ = 200});

    Sprite* title = panel->add(sprite("special_title.png"), {.z = 2});
    title->setPosition({screenWidth() / 2, screenHeight() * 0.75 + title->height() / 2 - 17});
    // The list reaches 15 above the title's lower edge, so the title must have its position before
    // this is measured.
    const Size listSize{320, title->boundingBox().minY() + 15};
    list = panel->add(TableView::create(*this, listSize, TableView::Direction::Vertical), {.z = 10});
    addCloseButtons(false);
    // Comes last because it may open a card at once, which needs both the panel and the list.
    checkOpenSPStageLayer();
}

void SpStageLayer::observeReadyPopup() {
    using namespace notification;
    const auto whenReadyPopupPosts = [this](std::string_view name, std::function<void()> then) {
        observeSignal(this, name, [this, then] {
            // Must come before `then`: acceptsInput() is false while this is set, and the
            // follow-up may be a way out of the album.
            stagePending = false;
            then();
        });
    };
    whenReadyPopupPosts(kSpStageReadyLayer, [] {});
    whenReadyPopupPosts(kSpStageHeartReadyLayer, [this] { topHeartBtn(); });
    whenReadyPopupPosts(kSpStageCrystalReadyLayer, [this] { topCrystalBtn(); });
    whenReadyPopupPosts(kSpStageRankingReadyLayer, [this] { topStarBtn(); });
    whenReadyPopupPosts(kReadySpStageStarBGLayer, [this] {
        closing = true;  // the album stays until the play scene comes, and must not pick another stage meanwhile
        exitCode = kExitSpecialStage;
        ExitCallBack();
    });
}

void SpStageLayer::checkOpenSPStageLayer() {
    if (!app().specialStageMode) return;
    // Cuts the entry short and puts the panel at its resting place, since the album should look as
    // if it had never left.
    panel->stopAllActions();
    panel->setPosition(screenCenter());
    // Restored before the card opens, because touchCard() saves the list's current offset and
    // would otherwise overwrite the kept one with that of a fresh list.
    list->setContentOffset(app().specialCardListOffset);
    touchCard(app().specialCardNumber, nullptr);
}

void SpStageLayer::Exit() {
    // An open card must be closed first. `openCard` stays set while the card shrinks, so the album
    // can't leave in the middle of that either.
    if (!openCard) FramedPopup::Exit();
}

void SpStageLayer::liftAndReopen(std::string_view reopenNotification) {
    if (!beginLeaving(kExitSwitched)) return;
    // Posted when the slide's time is over, so the other pop-up drops in after this one has gone
    // up.
    run(after(kSlideUpSeconds, [=] { post(reopenNotification, kReopenDropping); }));
    slideUpAndExit();
}

int SpStageLayer::numberOfCellsInTableView() const { return 1 + kCardRows; }

void SpStageLayer::tableCellAtIndex(TableCell& cell, int index) {
    // Cleared first, so that filling a cell again doesn't pile new cards onto old ones.
    cell.removeAllChildren();
    if (index == 0) {
        cell.add(label("별자리를 완성하면 보상을 받을 수 있어요.", 11), {.at = {160, 22}});
        cell.add(label("숨겨진 별자리 컬랙션을 모두 수집해 볼까요?", 11), {.at = {160, 7}});
        return;
    }
    for (int column = 0; column < kCardsPerRow; ++column) addListedCard(cell, column);
}

void SpStageLayer::tableCellTouched(TableCell& cell, Vec2 location) {
    if (openCard || closing) return;
    for (int column = 0; column < kCardsPerRow; ++column) {
        Node* card = cell.child(kFirstCardTag + column);
        // The header row holds no card tags, so a touch there finds nothing.
        if (card && card->containsWorldPoint(location)) return touchCard(cardAt(cell.index(), column), card);
    }
}

void SpStageLayer::touchCard(int card, Node* cardInList) {
    if (!isCardFound(card)) return showNotFound();

    GameApp& state = app();
    state.specialCardNumber = card;
    state.specialCardListOffset = list->contentOffset();
    list->setTouchEnabled(false);
    // Without a card from the list, the place saved when it was last touched still serves as start
    // and end of the zoom.
    if (cardInList) state.specialCardOrigin = cardInList->toWorld(cardInList->contentCenter());
    // Around a special stage the card is simply there again, without a sound.
    const bool unveils = !state.specialStageMode;
    if (unveils) postButtonSound();
    // Hides the list's copy while the open card seems to lift off it. The reload in
    // CardExitCallBack() builds it anew.
    if (unveils && cardInList) cardInList->setVisible(false);

    dim = panel->add(screenFilling(sprite("dark_bg.png")), {.z = 100, .opacity = 0});
    dim->run(fadeTo(kCardMotionSeconds, 160));

    const CardView::Handlers handlers{[this] { CardExit(); }, [this](int stage) { return CardBtn(stage); }};
    // Starts at the list card's place and scale, one level above `dim`, and grows to full size
    // from there.
    openCard = panel->add(make<CardView>(card, unveils, handlers),
                          {.at = state.specialCardOrigin, .z = 101, .scale = kListedCardScale});
    openCard->run(zoomCard(1, panel->contentCenter() - Vec2{0, 60}));
}

void SpStageLayer::showNotFound() {
    postButtonSound();
    showMessageStrip(this, "아직 발견하지 못한 카드에요", {.z = 1, .textSize = 16, .hold = 0.7f});
}

bool SpStageLayer::CardBtn(int stage) {
    // `dim` is null once the card has begun to close, so a late press on a stage is refused; false
    // tells the CardView so.
    if (!acceptsInput() || !dim) return false;
    postButtonSound();
    // Shuts the input through the 0.3 seconds before the call is posted, and until the ready
    // pop-up reports back.
    stagePending = true;
    app().specialStageMode = true;
    // The notification counts stages from zero: stage 12 is posted as 11.
    run(after(0.3, [stage] { post(notification::kSpStageLayerOpenReadyLayerCall, stage - 1); }));
    return true;
}

void SpStageLayer::CardExit() {
    if (!acceptsInput() || !dim) return;
    postButtonSound();
    dim->stopAllActions();
    // Setting `dim` to null marks the card as closing, which turns away a second CardExit() while
    // `openCard` is still shrinking.
    std::exchange(dim, nullptr)->run(fadeOutAndRemove(kCardMotionSeconds));
    openCard->fadeOutDetails(kCardMotionSeconds);
    openCard->stopAllActions();
    openCard->run(sequence(zoomCard(kListedCardScale, app().specialCardOrigin), call([this] { CardExitCallBack(); })));
}

void SpStageLayer::CardExitCallBack() {
    std::exchange(openCard, nullptr)->removeFromParent();
    list->setTouchEnabled(true);
    list->reloadData();
    // Set after the reload, so that the list stands where it was when the card was touched.
    list->setContentOffset(app().specialCardListOffset);
}

}  // namespace veloria
