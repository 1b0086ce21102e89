/*
 * Builds the pop-up for a lost stage as two steps side by side: the verdict with the offer in the
 * middle, and the question about the crystals one screen width to the right. Parts added through
 * `addSliding` are listed in `sliding`, and accepting the offer moves them all left by that width.
 * Buttons made with `choice` switch the whole menu off and then call the owner's handler, so the
 * owner must either call `enableButtons` or take the pop-up down.
 */
#include "game/play/FailPopup.h"

#include "game/app/Figures.h"
#include "game/app/GameApp.h"
#include "game/play/MissionTexts.h"
#include "game/stage/Effects.h"

namespace veloria {
namespace {

constexpr std::string_view kButtonPicture = "btn_bg5.png";
constexpr Color kAmber{216, 133, 60};
constexpr int kPressedOpacity = 130;
constexpr int kNearMiss = 2;

// The time bomb is tested first, so it is named whatever the other counts say. A reshuffle count
// equal to `kMaxReshuffles` is not yet over the limit and still reads as having run out of moves.
std::string_view reason(const BoardState& board, bool byTimeBomb) {
    if (byTimeBomb) return "폭탄을 제거하지 못해서 미션 실패!";
    return board.reshuffleCount > kMaxReshuffles ? "더 이상 매칭할 블록들이 없어요!" : "이동 횟수를 전부 사용했어요.";
}

Label* missionLine(const BoardState& board) {
    // With 1 or 2 left the amber line names the number; from 3 on the stage's own text is shown.
    if (board.missionCount > kNearMiss) return label(missionTexts(board).failed, 14);
    return label(fmt::format("아쉽네요!  {}개 남았는데..", board.missionCount), 14, {.color = kAmber});
}

MenuItem* wideButton(std::string_view text, std::function<void()> onPress) {
    MenuItem* item = button(kButtonPicture, std::move(onPress), kPressedOpacity);
    // The lambda keeps a view and not the characters, so `text` must outlive the button. The
    // callers pass literals.
    decorate(item, {3, -2}, [text] { return label(text, 16); });
    return item;
}

}  // namespace

FailPopup::FailPopup(const BoardState& board, bool byTimeBomb, Handlers handlers)
    : handlers(std::move(handlers)), menu(add(Menu::create(), {.z = 1, .tag = FailTag::kMenu})) {
    add(sprite("star_title2.png"), {.at = contentCenter(), .scaleY = 2, .opacity = 180});
    MenuItem* close = button("close_m_b_btn.png", choice(&Handlers::giveUp), kPressedOpacity);
    menu->add(close, {.at = {close->width() / 2 - 5, height() / 2 + 88}, .tag = FailTag::kClose});
    addVerdict(board, byTimeBomb);
    addOffer(byTimeBomb);
    addQuestion(byTimeBomb);
    addReaper();
}

template <class T>
T* FailPopup::addSliding(Node* parent, T* node, Vec2 offset, int tag) {
    sliding.push_back(node);
    return parent->add(node, {.at = contentCenter() + offset, .z = 1, .tag = tag});
}

void FailPopup::addVerdict(const BoardState& board, bool byTimeBomb) {
    addSliding(this, label(reason(board, byTimeBomb), 16), {0, 50}, FailTag::kReason);
    Label* mission = missionLine(board);
    addSliding(this, mission, {0, mission->height() / 2 - 2}, FailTag::kMission);
}

void FailPopup::addOffer(bool byTimeBomb) {
    addSliding(menu, wideButton("그만하기", choice(&Handlers::giveUp)), {-65, -48}, FailTag::kGiveUp);
    continueButton = addSliding(menu, wideButton("이어하기", [this] { touchFailMenuOKBtnCallback(); }), {65, -48},
                                FailTag::kContinue);
    // The glow is a child of the button and slides along with it. Listed in `sliding` too, it
    // would travel twice as far.
    pulse(continueButton->add(sprite(kButtonPicture),
                              {.at = continueButton->contentCenter(), .z = 2, .tag = FailTag::kGlow, .opacity = 0}),
          kButtonPulse);
    addSliding(this, label(byTimeBomb ? "※ 폭탄 초기화" : "※ +5 이동횟수 추가", 10), {67, -85}, FailTag::kOffer)
        ->setOpacity(120);
}

void FailPopup::addQuestion(bool byTimeBomb) {
    // This must equal the distance of the slide in `touchFailMenuOKBtnCallback`, which brings
    // these parts to the middle.
    const float x = screenWidth();
    const std::string_view question =
        byTimeBomb ? "폭탄을 초기화하고 이어서 할까요?" : "이동횟수를 +5 추가하고 이어서 할까요?";
    addSliding(this, label(question, 18, {.color = kAmber}), {x, 40}, FailTag::kQuestion);
    const Label* cost = addSliding(this, label("크리스탈 5개 사용", 13), {x, 10}, FailTag::kCost);
    addSliding(this, sprite("gui_crystal.png"), {x - cost->width() / 2 - 10, 10}, FailTag::kCrystal)->setScale(0.6);

    addSliding(menu, textButton("아니오", 16, choice(&Handlers::giveUp)), {x - 40, -80}, FailTag::kNo);
    addSliding(menu, textButton("네", 16, choice(&Handlers::confirmed)), {x + 40, -80}, FailTag::kYes);
    addSliding(menu, button("close_s_b_btn.png", choice(&Handlers::giveUp), 100), {x - 40, -50}, FailTag::kSmallClose);
    addSliding(menu, button("ok_s_b_btn.png", choice(&Handlers::confirmed), 100), {x + 40, -50}, FailTag::kSmallOk);
}

// Added without `addSliding`, so the reaper and its particles stay in place while the texts below
// change.
void FailPopup::addReaper() {
    const Node* reaper = add(figure(kReaperFigure, 0.75, "say"), {.at = contentCenter() + Vec2{0, 80}, .z = 2});
    add(attachedParticles("npc_ptc.plist"),
        {.at = reaper->position() + Vec2{0, 10}, .z = 1, .scaleX = 0.4, .scaleY = 0.5});
}

std::function<void()> FailPopup::choice(std::function<void()> Handlers::*handler) {
    return [=, this] {
        // Off before the handler runs, so a second press can't start the same request again, and a
        // handler that switches the menu back on has the last word.
        menu->setEnabled(false);
        (handlers.*handler)();
    };
}

void FailPopup::touchFailMenuOKBtnCallback() {
    // With 4 crystals the shop is called for, with 5 the second step slides in.
    if (app().crystalCount < kContinuePrice) return choice(&Handlers::tooFewCrystals)();
    // Only this button goes off, as another press would slide everything one screen further. The
    // menu itself must stay on for the answers of the second step.
    continueButton->setEnabled(false);
    for (Node* node : sliding) node->run(easeInOut(moveBy(0.3, {-screenWidth(), 0}), 2));
}

}  // namespace veloria
