// What the result pop-up shows.

#include <algorithm>

#include "game/app/Figures.h"
#include "game/app/GameApp.h"
#include "game/stage/Effects.h"
#include "game/stage/RankingRow.h"
#include "game/stage/ResultLayer.h"
#include "game/stage/TopBar.h"

namespace veloria {
namespace {

constexpr TextStyle kScoreStyle{.color = {224, 198, 47}, .outline = 1, .outlineColor = Color{37, 67, 98}};

/// Where "score" and its value stand, from the middle, for up to two digits, three, four, five, and more.
struct ScorePlaces {
    // Horizontal offsets from the screen's middle.
    float caption, value;
};
// Indexed by digit count less two, clamped at both ends by addScore().
constexpr ScorePlaces kScorePlaces[] = {{-14, 27}, {-21, 25}, {-28, 28}, {-35, 27}, {-37, 29}};

// Shared by the box and the star row, so that they move together.
Vec2 boxPlace() { return screenCenter() - Vec2{0, 25}; }

std::string titleText(const StageResult& result) {
    // Special stages are named without a number, so `result.stage` appears only in the ordinary
    // titles.
    if (app().specialStageMode)
        return result.cleared ? "룰루♬~ 시공간을 초월한 시련 극복" : "시공간을 초월한 시련 실패";
    return result.cleared ? fmt::format("룰루♬~ {}번째 시련 극복!", result.stage)
                          : fmt::format("{}번째 시련 실패!", result.stage);
}

// `offset` moves the icon sideways from the panel's middle. An amount of zero is still written, as
// "x 0", but gets no rays.
void addReward(Node* panel, std::string_view picture, float offset, int amount) {
    Sprite* icon = panel->add(sprite(picture), {.at = panel->contentCenter() + Vec2{offset, 20}, .scale = 0.8});
    panel->add(label(fmt::format("x {}", amount), 14),
               {.at = icon->position() + Vec2{icon->width() / 2 + 15, 0}, .anchor = {1, 0.5}});
    if (amount != 0) addRays(icon);
}

void addRewardCaption(Node* panel, std::string_view text) {
    panel->add(label(text, 15), {.at = {panel->width() / 2, 50}});
}

}  // namespace

// Builds everything at the layer's resting place, then drops the layer one screen lower and lets
// it rise. The wait of 0.6 seconds and the rise of 0.5 bring it home after 1.1.
void ResultLayer::runTick() {
    addTopBar();
    addHeadings();
    const Sprite* box = add(sprite("result_bg_block.png"), {.at = boxPlace(), .z = 1, .scaleX = 1.2});
    addFigure();
    addScore();
    // Centres the buttons between the box's lower edge and the footer's line. The call to
    // addFooter() also shuts the input through `closing` until the friends' strip reports.
    addButtons((box->boundingBox().minY() + addFooter().line->y()) / 2);

    const Vec2 home = position();
    setY(home.y - screenHeight());
    run(sequence(after(0.6, [this] { resultSoundCallBack(); }), moveTo(0.5, home)));

    // After a failure only `closing` still holds the input back. After a win celebrate() sets
    // this, once the stars have been counted.
    inputReady = !result.cleared;
    if (!result.cleared) return;
    scheduleOnce(&ResultLayer::_star_Count_Tick, 1);
    scheduleOnce(&ResultLayer::_particle_Tick, 1);
}

void ResultLayer::addTopBar() {
    const auto posts = [this](std::string_view name) {
        // The inner handler outlives this call, so it copies the name and the layer's pointer. A
        // press posts its notification without setting `closing`.
        return [=, this] {
            if (takePress()) post(name);
        };
    };
    using namespace notification;
    const TopBar::Handlers handlers{posts(kResultLayerRetry), posts(kResultLayerRetryCrystal),
                                    posts(kResultLayerRetryStar)};
    // Equals the layer's 0.6 seconds of waiting plus 0.5 of rising. Shown earlier, the bar would
    // ride up in view, since its place above the screen only holds once the layer is home.
    constexpr float kWait = 1.1f;
    TopBar* topBar = add(make<TopBar>(handlers, kHiddenTopBarGap), {.z = 10, .visible = false});
    topBar->run(after(kWait, [topBar] { topBar->setVisible(true); }));
    topBar->slideTo(kTopBarGap, kWait);
}

void ResultLayer::addHeadings() {
    const Vec2 title = screenCenter() + Vec2{0, 20};
    const Vec2 image = screenCenter() + Vec2{0, screenHeight() / 3 - 5};
    add(label(titleText(result), 18), {.at = title, .z = 2});
    add(sprite(result.cleared ? "t_clear.png" : "t_fail.png"), {.at = image, .z = 2});
    // On a screen 480 high the title stands 20 above the middle and the image 155, so the subtitle
    // comes to 87.5 + 45 = 132.5.
    add(label(subtitleText(), 14), {.at = midpoint(title, image) + Vec2{0, 45}, .z = 2});
}

void ResultLayer::addFigure() {
    const Vec2 place = screenCenter() + Vec2{0, screenHeight() / 6.4 - 17};
    // `npcIndex` counts only after a failure; a win shows the dancing heroine whatever it holds.
    const bool sad = !result.cleared && result.npcIndex == 0;
    Skeleton* shown = result.cleared ? figure(kHeroineFigure, 0.75, "dance")
                                     : figure(npcFigure(result.npcIndex), 0.75, sad ? "finsh2" : "say");
    // Kept because celebrate() places the floating heart beside this figure.
    speaker = add(shown, {.at = place, .z = 1});
    if (sad) add(particles("sad_ptc.plist"), {.at = place + Vec2{0, 23}, .z = 33});
}

void ResultLayer::addScore() {
    float column = -1;
    // Fills the array from left to right, with `column` running through -1, 0 and 1, so the middle
    // star stands on the box's centre. _star_Count_Tick() lights them in the same order.
    for (Sprite*& star : stars) {
        star = add(sprite("star_o_l.png"), {.z = 1});
        star->setPosition(boxPlace() + Vec2{column++ * (star->width() + 20), 0});
    }

    const std::string value = shownScore(result.score);
    // Commas don't count as digits: "12,345" has six characters but five digits, which picks index
    // 3, {-35, 27}. A single digit gives -1 and is clamped to 0; seven digits give 5 and are
    // clamped to 4.
    const auto digits = std::ssize(value) - std::ranges::count(value, ',');
    const ScorePlaces& places = kScorePlaces[std::clamp<std::ptrdiff_t>(digits - 2, 0, std::ssize(kScorePlaces) - 1)];
    add(label("score", 18), {.at = screenCenter() + Vec2{places.caption, -74}, .z = 2});
    add(label(value, 20, kScoreStyle), {.at = screenCenter() + Vec2{places.value, -74}, .z = 2});
}

// `y` is the common height of the two wide buttons, which stand 65 to either side of the middle.
// Only the one back to the map glows.
void ResultLayer::addButtons(float y) {
    Menu* menu = add(Menu::create(), {.z = 2});
    closeButton = menu->add(button(
        "close.png", [this] { Exit(); }, 120));
    closeButton->setPosition({closeButton->width() * 1.1, screenHeight() - closeButton->height() - 45});
    addGlow(menu->add(wideButton("돌아가기", 18, 0, [this] { ReadyGame(); }), {.at = {screenWidth() / 2 + 65, y}}));
    // RetryGame() needs its position for the flash.
    retryButton =
        menu->add(wideButton("다시하기", 18, 0, [this] { RetryGame(); }), {.at = {screenWidth() / 2 - 65, y}});
}

void ResultLayer::_particle_Tick() { addConfetti(this, 10000); }

void ResultLayer::_star_Count_Tick() {
    if (starCount >= result.stars || starCount == std::ssize(stars)) return celebrate();
    Sprite* star = stars[starCount++];
    star->setPicture("star_v_l.png");
    add(particles("getStar.plist"), {.at = star->position(), .z = 33});
    scheduleOnce(&ResultLayer::_star_Count_Tick, 0.2);
}

void ResultLayer::celebrate() {
    Sprite* heart = floatingHeart("+1");
    add(heart, {.at = speaker->position() + Vec2{heart->width() / 2 + 12, 25}, .z = 33});
    // Opens the input after a win, although `closing` may still hold it until the friends' strip
    // has reported.
    inputReady = true;
    if (result.specialReward) showSpecialReward();
    if (result.reviewOffer && app().giftEnabled && !app().guestMode) showReviewPrompt();
}

// The panel starts with no height, so it stays unseen until the caller unfolds or scales it.
Sprite* ResultLayer::addRewardPanel() {
    return add(sprite("result_bg_block2.png"),
               {.at = screenCenter() - Vec2{0, 23}, .z = 1000, .scaleY = 0, .opacity = 240});
}

void ResultLayer::showSpecialReward() {
    Sprite* panel = addRewardPanel();
    addReward(panel, "crystal_item_1.png", -60, result.rewardCrystals);
    addReward(panel, "heart_item_1.png", 30, result.rewardHearts);
    addRewardCaption(panel, "룰루♬~ 스페셜 보상 획득!");
    unfold(panel, {.wait = 0.5, .open = 0.4, .hold = 4, .close = 0.2});
}

// Unlike the reward panels this one doesn't fold up by itself; it stays until ReviewGame() removes
// it.
void ResultLayer::showReviewPrompt() {
    reviewPrompt = addRewardPanel();
    const Vec2 middle = reviewPrompt->contentCenter();
    reviewPrompt->add(
        label("즐겁게 게임을 즐기고 계신가요?\n\n리뷰를 남겨 주시고\n크리스탈 +5 개 선물을 받으세요.", 14),
        {.at = middle + Vec2{0, 25}});
    reviewPrompt->add(sprite("gui_crystal.png"), {.at = middle - Vec2{100, 0}, .scale = 0.65});
    reviewButton = button(
        "btn_bg4.png", [this] { ReviewGame(); }, 100);
    reviewButton->add(label("리뷰 쓰기", 14), {.at = reviewButton->contentCenter()});
    reviewPrompt->add(Menu::create())->add(reviewButton, {.at = middle - Vec2{0, 40}});
    reviewPrompt->run(scaleTo(0.1, 1));
}

void ResultLayer::showReviewReward() {
    // Only the number shown. The balance itself was already taken from the server's reply in
    // ReviewGame().
    constexpr int kReviewCrystals = 5;
    Sprite* panel = addRewardPanel();
    addReward(panel, "crystal_item_1.png", -20, kReviewCrystals);
    addRewardCaption(panel, "룰루♬~ 리뷰 보상 획득!");
    unfold(panel, {.wait = 1.5, .open = 0.1, .hold = 4, .close = 0.2});
    playSound("wow");
}

}  // namespace veloria
