/*
 * Builds a panel that drops in, laid out in shares of the screen's height, and turns presses into
 * notifications. The question about giving up waits beside the screen until showQuestion slides it
 * in and the give-up button out. Both ways of leaving meet in closeWith, which lifts the panel off
 * the top and then posts what was chosen. Two flags guard these paths: `closing` lets one closing
 * through, and `menuMovingFlg` holds answers back while the slide runs.
 */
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

// The move is relative, so a slide must run its full length: one cut short or doubled would leave
// its node off its place.
ActionPtr slideBy(float x) { return easeInOut(moveBy(kSlideSeconds, {x, 0}), 2); }

// The sound is asked for by notification, and the play layer, which observes it, plays it with its
// own melody.
void playButtonSound() { post(notification::kPlayLayerUISoundCall); }

MenuItem* smallButton(std::string_view picture, std::function<void()> onPress) {
    MenuItem* item = button(picture, std::move(onPress));
    // Both states are scaled, or the button would change its size when pressed.
    for (Node* image : {item->normalImage(), item->pressedImage()}) image->setScale(0.8);
    return item;
}

}  // namespace

struct PauseLayer::Switch {
    // A pointer to member, so that one addSwitch can read either setting from the app's state.
    bool GameState::*isOn;
    void (*set)(bool on);
    std::string_view pictures;
    std::string_view caption;
    float x;
    int onMenuTag;  ///< the menu of the "off" picture has the next tag
};

void PauseLayer::PauseLayerLayer() {
    panel = add(popupPanel(230));
    panel->setTag(PauseTag::kPanel);
    panel->run(quickDrop());

    Label* title = label("일시정지", 24);
    // The title's top edge lies one gap above the first divider. On a screen 900 high the dividers
    // are at 675, 500 and 225, and the gap is 87.5.
    panel->add(title, {.at = spot(0, 0.75) + Vec2{0, gap() - title->height() / 2}, .z = 1});
    for (const float share : {0.75f, 1 / 1.8f, 0.25f}) panel->add(divider(), {.at = spot(0, share), .z = 1});
    addSwitch({&GameState::musicOn, switchMusic, "music", "배경음", -57, PauseTag::kMusicOn});
    addSwitch({&GameState::effectsOn, switchEffects, "sound", "효과음", 57, PauseTag::kEffectsOn});
    addChoices();
    addQuestion();
    addCloseButtons();
}

/// Two menus in one place, of which the one that shows the setting is shown. Pressing it shows the other.
void PauseLayer::addSwitch(const Switch& setting) {
    // One gap below the first divider is the middle between it and the second.
    const Vec2 place = spot(setting.x, 0.75) - Vec2{0, gap()};
    Menu* onMenu = panel->add(Menu::create(), {.z = 1, .tag = setting.onMenuTag});
    Menu* offMenu = panel->add(Menu::create(), {.z = 1, .tag = setting.onMenuTag + 1});
    const auto addButton = [&](Menu* menu, Menu* other, bool on) {
        // Captures by copy, `setting` included, because the caller's Switch is a temporary that is
        // gone when a press comes.
        const auto press = [=, this] {
            if (closing) return;
            playButtonSound();
            menu->setVisible(false);
            other->setVisible(true);
            // A button sets the opposite of what it shows: pressing the "on" picture hides it,
            // shows "off" and calls set(false).
            setting.set(!on);
        };
        // Compared with the live setting, this leaves one of the two menus visible.
        menu->setVisible(app().*setting.isOn == on);
        const std::string picture = fmt::format("{}_{}.png", setting.pictures, on ? "on" : "off");
        return menu->add(button(picture, press), {.at = place + Vec2{0, 10}});
    };
    const MenuItem* onButton = addButton(onMenu, offMenu, true);
    addButton(offMenu, onMenu, false);
    Label* caption = label(setting.caption, 14);
    // Puts the caption's top 5 below the picture's bottom. With a picture 60 high and a caption 16
    // high, the picture ends at -20 from `place`, and the caption, centred on -33, begins at -25.
    panel->add(caption, {.at = place + Vec2{0, 5 - (onButton->height() + caption->height()) / 2}, .z = 1});
}

void PauseLayer::addChoices() {
    choiceMenu = panel->add(Menu::create(), {.z = 1, .tag = PauseTag::kChoices});
    // Half the height less one gap is the middle between the second and third dividers: 450 - 87.5
    // = 362.5 on a screen 900 high.
    giveUpItem = choiceMenu->add(textButton("그만하기   /   다시하기", 20, [this] { btnGive(); }),
                                 {.at = spot(0, 0.5) - Vec2{0, gap()}, .tag = 1});
    choiceMenu->add(textButton("계속하기", 20, [this] { Exit(); }),
                    {.at = spot(0, 0.25) + Vec2{0, 10 - gap()}, .tag = 2});
}

/// It waits one screen to the right.
void PauseLayer::addQuestion() {
    const Vec2 middle = spot(screenWidth(), 0.5) - Vec2{0, gap()};
    answerMenu = panel->add(Menu::create(), {.z = 1, .tag = PauseTag::kAnswers});
    Label* text = label("정말 이번 스테이지를 포기할까요?", 14);
    // `question` holds the nodes that showQuestion moves; a part left out of it would stay beyond
    // the right edge.
    question.push_back(
        panel->add(text, {.at = middle + Vec2{0, text->height() * 2.5 - 10}, .z = 1, .tag = PauseTag::kQuestion}));
    Menu* pictures = panel->add(Menu::create(), {.z = 1, .tag = PauseTag::kAnswerPictures});

    // Each answer is a word and a picture in separate menus with the same action. The picture's
    // tag is the word's plus 2, which gives 5 and 6.
    const auto addAnswer = [&](std::string_view word, float wordX, std::string_view picture, float pictureX, int tag,
                               const std::function<void()>& onPress) {
        MenuItem* wordItem = textButton(word, 20, onPress);
        MenuItem* pictureItem = smallButton(picture, onPress);
        const float y = 5 - wordItem->height() * 2.5;
        question.push_back(answerMenu->add(wordItem, {.at = middle + Vec2{wordX, y}, .tag = tag}));
        question.push_back(
            pictures->add(pictureItem, {.at = middle + Vec2{pictureX, y + pictureItem->height()}, .tag = tag + 2}));
    };
    addAnswer("아니오", -45, "close.png", -45, 3, [this] { giveUpCancelBtn(); });
    addAnswer("네", 41, "ok_btn.png", 45, 4, [this] { giveUpOkBtn(); });
}

void PauseLayer::addCloseButtons() {
    Menu* menu = panel->add(Menu::create(), {.z = 1, .tag = PauseTag::kCloseButtons});
    MenuItem* arrow = button("up_close.png", [this] { Exit(); });
    menu->add(arrow, {.at = {screenWidth() / 2, arrow->height()}});
    MenuItem* cross = smallButton("close.png", [this] { Exit(); });
    menu->add(cross, {.at = {cross->width() * 1.1, screenHeight() - cross->height()}});
    panel->add(divider(), {.at = arrow->position() + Vec2{0, arrow->height()}, .z = 1});
}

void PauseLayer::showQuestion(bool shown) {
    // A request for the state already shown is dropped, since another relative slide would carry
    // everything one screen too far.
    if (closing || menuMovingFlg || shown == giveUpShownFlg) return;
    giveUpShownFlg = shown;
    playButtonSound();
    // On a screen 480 wide, showing moves the question's middle from 720 to 240 and the give-up
    // button from 240 to -240.
    const float way = shown ? -screenWidth() : screenWidth();
    giveUpItem->run(slideBy(way));
    for (Node* node : question) node->run(slideBy(way));

    menuMovingFlg = true;
    // The menu of the answer pictures stays enabled, so the checks of menuMovingFlg here and in
    // giveUpOkBtn are what hold back a press on them in mid-slide.
    for (Menu* menu : {choiceMenu, answerMenu}) menu->setEnabled(false);
    run(after(kSlideSeconds, [this] {
        menuMovingFlg = false;
        for (Menu* menu : {choiceMenu, answerMenu}) menu->setEnabled(true);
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
    // The first closing wins; a second press during the way out would otherwise post another
    // notification.
    if (std::exchange(closing, true)) return;
    playButtonSound();
    post(notification::kPauseLayerRemoveBlurScreen);
    // Stops the drop of the entrance if it still runs, for it would compete with the move upwards.
    panel->stopAllActions();
    // The choice is posted after the slide, because the play layer may remove this pop-up in
    // answer. The name is kept as a view, so callers must pass text that outlives the slide.
    panel->run(sequence(easeInOut(moveTo(kSlideSeconds, spot(0, 1.5)), 2), call([=] { post(closingNotification); })));
}

}  // namespace veloria
