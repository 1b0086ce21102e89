#pragma once

#include "game/social/SetupSubDialog.h"

namespace veloria {

struct Reply;

/// The credits, line by line. A player who watches to the end is offered the makers' gift, once.
class CreditsDialog : public SetupSubDialog {
public:
    CreditsDialog();

private:
    void addLine(int line, std::string_view role, std::string_view names);
    void addClosingRule(float depth, float wait);
    void offerGift();
    void getBonus();
    void getBonus_HttpRequestCompleted(const Reply& reply);
    void celebrate();

    Menu* giftMenu = nullptr;
};

}  // namespace veloria
