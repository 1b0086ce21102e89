#pragma once

#include "game/social/SetupSubDialog.h"

namespace veloria {

/// Asks before the player leaves the Kakao account. Either way out ends in "KaKaoLogOutCall".
class AccountDialog : public SetupSubDialog {
protected:
    /// The title is also the caption of the button.
    AccountDialog(std::string_view title, std::string_view message, Align align, void (*tellKakao)());

    /// Follows the call to Kakao, which is never answered.
    virtual void finish() = 0;
    static void leaveForTitle();

    bool pending = false;  ///< the button has been pressed

private:
    void SelfTick();
};

class LogOutDialog : public AccountDialog {
public:
    LogOutDialog();

private:
    void finish() override { leaveForTitle(); }
};

/// Also has the server delete the account.
class WithdrawalDialog : public AccountDialog {
public:
    WithdrawalDialog();

private:
    void finish() override;
};

}  // namespace veloria
