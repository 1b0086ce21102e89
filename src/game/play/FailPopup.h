#pragma once

#include <functional>
#include <vector>

#include "game/play/Banners.h"

namespace veloria {

struct BoardState;

inline constexpr int kContinuePrice = 5;  ///< crystals

/// The tags of the fail pop-up's parts: the menu and its items, and the texts beside them.
namespace FailTag {
constexpr int kContinue = 1;
constexpr int kClose = 2;
constexpr int kNo = 3;
constexpr int kYes = 4;
constexpr int kSmallClose = 5;
constexpr int kSmallOk = 6;
constexpr int kGiveUp = 7;
constexpr int kMenu = 10;
constexpr int kReason = 30;
constexpr int kMission = 31;
constexpr int kOffer = 32;
constexpr int kQuestion = 40;
constexpr int kCost = 41;
constexpr int kCrystal = 42;
constexpr int kGlow = 50;
}  // namespace FailTag

/// Says why the stage was lost and offers to continue; a second step, one screen to the right, asks for the crystals.
class FailPopup : public RisingPanel {
public:
    /// The buttons are off from the call of any of these until `enableButtons`.
    struct Handlers {
        std::function<void()> giveUp;
        std::function<void()> tooFewCrystals;
        std::function<void()> confirmed;
    };

    FailPopup(const BoardState& board, bool byTimeBomb, Handlers handlers);

    void enableButtons() { menu->setEnabled(true); }

private:
    void addVerdict(const BoardState& board, bool byTimeBomb);
    void addOffer(bool byTimeBomb);
    void addQuestion(bool byTimeBomb);
    void addReaper();
    /// Adds `node` at an offset from the middle, as a part of what slides between the steps.
    template <class T>
    T* addSliding(Node* parent, T* node, Vec2 offset, int tag);
    std::function<void()> choice(std::function<void()> Handlers::*handler);
    void touchFailMenuOKBtnCallback();

    Handlers handlers;
    Menu* menu;
    MenuItem* continueButton = nullptr;
    std::vector<Node*> sliding;
};

}  // namespace veloria
