/*
 * Slides a panel up over the bottom of the screen and leaves the decisions to its owner, whose two
 * callbacks go to the OK and close buttons. Once the hammer is being paid for, showCasting takes
 * those buttons away, charge animates the picture, and close ends the panel's life by sliding it
 * down and removing it.
 */
#include "game/play/ItemPanel.h"

#include "game/board/BlockSprite.h"
#include "game/board/BoardState.h"
#include "game/stage/Effects.h"

namespace veloria {
namespace {

constexpr int kRingTag = 4;
constexpr int kPictureTag = 9;
constexpr int kMenuTag = 10;
constexpr int kInstructionTag = 40;
constexpr int kCloseTag = 1;
constexpr int kOkTag = 2;

}  // namespace

ItemPanel::ItemPanel(int item, std::function<void()> onOk, std::function<void()> onClose) : Sprite("item_use_bg.png") {
    // The extra 80 in hiddenY leaves room below the screen for the picture, which sticks out above
    // the panel's top edge.
    place({.at = {screenWidth() / 2, hiddenY()}, .anchor = kBottomCentre, .opacity = 240});
    // slideTo keeps the current x, so the panel has to be placed first.
    run(slideTo(0));

    hammer = sprite(fmt::format("item_{}_image.png", item + 1));
    add(hammer, {.at = {width() / 2, height() - hammer->height() / 2 + 15}, .z = 10, .tag = kPictureTag, .scale = 1.2});
    const std::string_view text = item == kShuffleItem ? "블록을 재배치 하려면\n'ⓥ' 버튼을 누르세요."
                                                       : "제거 할 블록 선택 후,\n'ⓥ' 버튼을 누르세요.";
    instruction = add(label(text, 14, {.letterSpacing = 3}), {.at = contentCenter(), .z = 40, .tag = kInstructionTag});

    const Vec2 okPlace{width() - 45, height() / 2};
    menu = add(Menu::create(), {.z = 1, .tag = kMenuTag});
    menu->add(button("close_s.png", std::move(onClose)), {.at = {20, height() - 20}, .tag = kCloseTag});
    menu->add(button("ok_btn.png", std::move(onOk)), {.at = okPlace, .tag = kOkTag});
    okRing = add(sprite(kRingPicture), {.at = okPlace, .z = 2, .tag = kRingTag, .opacity = 0});
    pulse(okRing, kRingPulse);
}

void ItemPanel::showCasting() {
    menu->setEnabled(false);
    menu->setVisible(false);
    okRing->stopAllActions();
    okRing->setVisible(false);
    instruction->setText("아이템을 사용하여 마법 시전 중!");
}

Vec2 ItemPanel::charge() {
    hammer->run(repeatForever(sequence(scaleTo(0.1, 1.1), scaleTo(0.1, 1))));
    addRays(hammer, 0.2)->setPosition(hammer->contentCenter() + Vec2{2, 2});
    // The hammer's y counts from the panel's bottom, so it is a screen height once the panel rests
    // at 0.
    return {x(), hammer->y()};
}

void ItemPanel::close() {
    menu->setEnabled(false);
    // Ends a rise still under way, which would pull against the way down.
    stopAllActions();
    run(sequence(slideTo(hiddenY()), removeSelf()));
}

}  // namespace veloria
