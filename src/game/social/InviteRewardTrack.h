#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ProgressBar.h"
#include "game/app/Ui.h"

namespace veloria {

/// The bar that fills with the player's invitations, with a box for each reward along it.
class InviteRewardTrack : public Node {
public:
    InviteRewardTrack();

    /// Ticks off the rewards that `total` invitations have earned.
    void showPaidMarks(int total);
    /// Writes the count and lets the bar run to it.
    void moveInviteCountMark(int total);

private:
    ProgressBar* bar;
    Label* count;
    std::vector<Node*> paidMarks;
};

/// If the invitation that made `total` earns a reward: grants it, shows its card on `layer` and returns true.
/// `onEnd` is called when the card has gone.
bool grantInviteReward(Node* layer, int total, std::function<void()> onEnd);

}  // namespace veloria
