#include "game/play/PauseLayer.h"

#include "game/app/GameApp.h"
#include "game/app/SoundSwitches.h"
#include "game/stage/Effects.h"

namespace veloria {
namespace {

constexpr float kSlideSeconds = 0.3;

/// A height on the screen, as a share of its own, and an offset from the middle.
Vec2 spot(float x, float heightShare) { return {screenWidth() / 2 + x, screenHeight() * heightShare}; }

/// Half the distance between the first two dividers.
float gap() { return (spot(0, 0.75).y - spot(0, 1 / 1.8).y) / 2; }

ActionPtr slideBy(float x) { return easeInOut(moveBy(kSlideSeconds, {x, 0}), 2); }

void playButtonSound() { post(notification::kPlayLayerUISoundCall); }

MenuItem* smallButton(std::string_view picture, std::function<void()> onPress) {
    MenuItem* item = button(picture, std::move(onPress));
    for (Node* image : {item->normalImage(), item->pressedImage()}) image->setScale(0.8);
    return item;
}

}  // namespace

struct PauseLayer::Switch {
    bool GameState::*isOn;
    void (*set)(bool on);
    std::string_view pictures;
    std::string_view caption;
    float x;
};

void PauseLayer::PauseLayerLayer() {
    panel = add(popupPanel(230));
    panel->run(quickDrop());
    menu = panel->add(Menu::create(), {.z = 1});
    textMenu = panel->add(Menu::create(), {.z = 1});

    Label* title = label("일시정지", 24);
    panel->add(title, {.at = spot(0, 0.75) + Vec2{0, gap() - title->height() / 2}});
    for (const float share : {0.75f, 1 / 1.8f, 0.25f}) panel->add(divider(), {.at = spot(0, share)});
    addSwitch({&GameState::musicOn, switchMusic, "music", "배경음", -57});
    addSwitch({&GameState::effectsOn, switchEffects, "sound", "효과음", 57});
    addChoices();
    addQuestion();
    addCloseButtons();
}

void PauseLayer::addSwitch(const Switch& setting) {
    const auto picture = [setting] {
        return fmt::format("{}_{}.png", setting.pictures, app().*setting.isOn ? "on" : "off");
    };
    const Vec2 place = spot(setting.x, 0.75) - Vec2{0, gap()};
    MenuItem* item = menu->add(button(picture(), {}), {.at = place + Vec2{0, 10}});
    item->setCallback([=, this] {
        if (closing) return;
        playButtonSound();
        setting.set(!(app().*setting.isOn));
        setPictures(*item, picture(), picture());
    });
    Label* caption = label(setting.caption, 14);
    panel->add(caption, {.at = place + Vec2{0, 5 - (item->height() + caption->height()) / 2}});
}

void PauseLayer::addChoices() {
    giveUpItem = textMenu->add(textButton("그만하기   /   다시하기", 20, [this] { btnGive(); }),
                               {.at = spot(0, 0.5) - Vec2{0, gap()}});
    textMenu->add(textButton("계속하기", 20, [this] { Exit(); }), {.at = spot(0, 0.25) + Vec2{0, 10 - gap()}});
}

/// It waits one screen to the right.
void PauseLayer::addQuestion() {
    const Vec2 middle = spot(screenWidth(), 0.5) - Vec2{0, gap()};
    Label* text = label("정말 이번 스테이지를 포기할까요?", 14);
    question.push_back(panel->add(text, {.at = middle + Vec2{0, text->height() * 2.5 - 10}}));

    const auto addAnswer = [&](std::string_view word, float wordX, std::string_view picture, float pictureX,
                               const std::function<void()>& onPress) {
        MenuItem* wordItem = textButton(word, 20, onPress);
        MenuItem* pictureItem = smallButton(picture, onPress);
        const float y = 5 - wordItem->height() * 2.5;
        question.push_back(textMenu->add(wordItem, {.at = middle + Vec2{wordX, y}}));
        question.push_back(menu->add(pictureItem, {.at = middle + Vec2{pictureX, y + pictureItem->height()}}));
    };
    addAnswer("아니오", -45, "close.png", -45, [this] { giveUpCancelBtn(); });
    addAnswer("네", 41, "ok_btn.png", 45, [this] { giveUpOkBtn(); });
}

void PauseLayer::addCloseButtons() {
    MenuItem* arrow = button("up_close.png", [this] { Exit(); });
    menu->add(arrow, {.at = {screenWidth() / 2, arrow->height()}});
    panel->add(divider(), {.at = arrow->position() + Vec2{0, arrow->height()}});
    MenuItem* cross = smallButton("close.png", [this] { Exit(); });
    menu->add(cross, {.at = {cross->width() * 1.1, screenHeight() - cross->height()}});
}

void PauseLayer::showQuestion(bool shown) {
    if (closing || menuMovingFlg || shown == giveUpShownFlg) return;
    giveUpShownFlg = shown;
    playButtonSound();
    const float way = shown ? -screenWidth() : screenWidth();
    giveUpItem->run(slideBy(way));
    for (Node* node : question) node->run(slideBy(way));

    menuMovingFlg = true;
    textMenu->setEnabled(false);
    run(after(kSlideSeconds, [this] {
        menuMovingFlg = false;
        textMenu->setEnabled(true);
    }));
}

void PauseLayer::giveUpOkBtn() {
    if (!menuMovingFlg) closeWith(notification::kPauseLayerReplaceMainLayer);
}

void PauseLayer::Exit() {
    if (giveUpShownFlg) giveUpItem->setVisible(false);
    closeWith(notification::kPauseLayer);
}

void PauseLayer::closeWith(std::string_view closingNotification) {
    if (std::exchange(closing, true)) return;
    playButtonSound();
    post(notification::kPauseLayerRemoveBlurScreen);
    panel->stopAllActions();
    panel->run(sequence(easeInOut(moveTo(kSlideSeconds, spot(0, 1.5)), 2), call([=] { post(closingNotification); })));
}

}  // namespace veloria
