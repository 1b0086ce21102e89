/*
 * Shows the progress towards the invitation rewards and grants them. kMilestones drives both
 * halves: the constructor places a box for each entry along the bar, and grantInviteReward looks
 * up the entry for a new total. The marks and the bar are updated by separate calls, so the owner
 * can tick a box first and let the bar follow later.
 */
#include "game/social/InviteRewardTrack.h"

#include <algorithm>

#include "game/app/GameApp.h"
#include "game/app/Totals.h"
#include "game/net/HeartClock.h"
#include "game/social/Widgets.h"

namespace veloria {
namespace {

struct Milestone {
    int invitations;
    int amount;
    void (*grant)(int amount);
    std::string_view picture;
    float scaleInBox;
    float scaleOnCard;
    float captionY;
};

void add(int& total, int amount) { total = addHeld(total, amount); }

// paidMarks follows the order of this table, index by index. The last entry's invitations equal
// kFullTrack, which puts its box at the end of the bar. The lambdas must capture nothing, since
// `grant` is a plain function pointer.
constexpr Milestone kMilestones[] = {
    {10, 5, gainHearts, "heart_item_1.png", 0.7f, 0.8f, 20},
    {20, 3, [](int amount) { add(app().itemCounts[0], amount); }, "item_1_image.png", 0.65f, 0.8f, 25},
    {30, 3, [](int amount) { add(app().itemCounts[1], amount); }, "item_2_image.png", 0.65f, 0.8f, 25},
    {40, 30, [](int amount) { add(app().crystalCount, amount); }, "crystal_item_4.png", 0.55f, 0.65f, 25},
};
constexpr int kFullTrack = 40;

/// Returns the box's "paid" mark, which is hidden.
Node* addRewardBox(Node* track, const Milestone& milestone, Vec2 place) {
    Sprite* box = track->add(sprite("invite_bonus_bg.png"), {.at = place});
    const Vec2 middle = box->contentCenter();
    box->add(sprite(milestone.picture), {.at = middle + Vec2{0, 5}, .scale = milestone.scaleInBox});
    box->add(label(fmt::format("x{}", milestone.amount), 9), {.at = middle - Vec2{0, 9}});

    Node* mark = box->add(Node::create(), {.at = middle, .visible = false});
    mark->add(sprite("check_yellow.png"), {.at = {0, 4}, .scale = 0.8});
    mark->add(label("지급완료", 9), {.at = {0, middle.y + 6}});
    return mark;
}

}  // namespace

InviteRewardTrack::InviteRewardTrack() {
    const float top = upperRuleY();
    const Vec2 middle{screenWidth() / 2 - 20, top - 93};
    add(heading("친구를 초대하고 초대보상을 받으세요.", 11), {.at = {18, top - 23}, .anchor = kLeftMiddle});
    add(sprite("invite_bonus_line_bg.png"), {.at = middle});
    bar = add(ProgressBar::create("invite_bonus_line.png"), {.at = middle});

    const Rect span = bar->boundingBox();
    add(sprite("invite_bonus_bg0.png"), {.at = {span.minX(), top - 74}});
    for (const Milestone& milestone : kMilestones) {
        // 10 of 40 invitations gives 0.25, a quarter of the way along the bar. Without the cast,
        // integer division would put the first three boxes at its start.
        const float x = mix(span.minX(), span.maxX(), static_cast<float>(milestone.invitations) / kFullTrack);
        paidMarks.push_back(addRewardBox(this, milestone, {x, top - 73}));
        add(heading(std::to_string(milestone.invitations), 10), {.at = {x, middle.y - 12}});
    }
    count = add(label("", 11), {.at = {span.maxX() + 11, middle.y - 1}, .anchor = kLeftMiddle});
    moveInviteCountMark(0);
}

void InviteRewardTrack::showPaidMarks(int total) {
    // A total of 25 shows the marks at 10 and 20 and hides those at 30 and 40.
    for (std::size_t i = 0; i < paidMarks.size(); ++i) paidMarks[i]->setVisible(total >= kMilestones[i].invitations);
}

void InviteRewardTrack::moveInviteCountMark(int total) {
    count->setText(fmt::format("{}/{}", total, kFullTrack));
    // The clamp holds the bar alone: a total of 45 is written as 45/40 while the bar stops at 100.
    // The division drops fractions, so 7 invitations give 700 / 40 = 17.
    const int percent = std::clamp(total, 0, kFullTrack) * 100 / kFullTrack;
    // An earlier run may still be going and would compete with the new one for the bar.
    bar->stopAllActions();
    bar->run(progressTo(0.5, static_cast<float>(percent)));
}

bool grantInviteReward(Node* layer, int total, std::function<void()> onEnd) {
    // The total must match exactly: 20 grants the second reward, while 21 grants nothing, so a
    // reward is not paid again by later invitations.
    const auto reached = std::ranges::find(kMilestones, total, &Milestone::invitations);
    if (reached == std::end(kMilestones)) return false;
    // The reward is credited before its card appears and does not depend on the card being closed.
    reached->grant(reached->amount);
    const RewardCard card{.picture = reached->picture,
                          .pictureScale = reached->scaleOnCard,
                          .amount = reached->amount,
                          .caption = "룰루♬~ 초대 보상 획득!",
                          .captionY = reached->captionY,
                          .rise = -23};
    showRewardCard(layer, card, std::move(onEnd));
    return true;
}

}  // namespace veloria
