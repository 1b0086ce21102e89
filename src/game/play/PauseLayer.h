#pragma once

#include <vector>

#include "game/stage/Popup.h"

namespace veloria {

/// The tags of the pause pop-up's panel, and of the menus and the question on it.
namespace PauseTag {
constexpr int kMusicOn = 1;  ///< then the music's "off", and the effects' "on" and "off"
constexpr int kEffectsOn = 3;
constexpr int kPanel = 10;
constexpr int kChoices = 11;  ///< give up, and play on
constexpr int kAnswers = 12;  ///< "아니오" and "네"
constexpr int kQuestion = 13;
constexpr int kAnswerPictures = 14;
constexpr int kCloseButtons = 16;
}  // namespace PauseTag

/// The pause pop-up: switches for music and effects, and the choice between playing on ("PauseLayer") and giving up
/// ("PauseLayerReplaceMainLayer"). The play layer removes it on either notification.
class PauseLayer : public Popup {
public:
    static PauseLayer* create() { return make<PauseLayer>(); }
    void PauseLayerLayer();

private:
    struct Switch;

    void addSwitch(const Switch& setting);
    void addChoices();
    void addQuestion();
    void addCloseButtons();

    void onBackKey() override { Exit(); }
    void showQuestion(bool shown);
    void btnGive() { showQuestion(true); }
    void giveUpCancelBtn() { showQuestion(false); }
    void giveUpOkBtn();
    void Exit();
    void closeWith(std::string_view closingNotification);

    Sprite* panel = nullptr;
    Menu* choiceMenu = nullptr;  ///< off while the question slides, like the next
    Menu* answerMenu = nullptr;
    MenuItem* giveUpItem = nullptr;
    std::vector<Node*> question;
    bool menuMovingFlg = false;
    bool giveUpShownFlg = false;
};

}  // namespace veloria
