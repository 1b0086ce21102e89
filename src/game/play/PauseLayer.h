#pragma once

#include <vector>

#include "game/stage/Popup.h"

namespace veloria {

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
    Menu* menu = nullptr;
    Menu* textMenu = nullptr;  ///< off while the question slides
    MenuItem* giveUpItem = nullptr;
    std::vector<Node*> question;
    bool menuMovingFlg = false;
    bool giveUpShownFlg = false;
};

}  // namespace veloria
