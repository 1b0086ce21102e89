// What the ready pop-up shows.

#include "game/app/Figures.h"
#include "game/app/GameApp.h"
#include "game/stage/Effects.h"
#include "game/stage/ReadyLayer.h"

namespace veloria {
namespace {

constexpr float kRevealWait = 1;

/// Everything appears together, a second after the build.
template <class T>
T* reveal(T* node, int opacity = kOpaque) {
    // The node starts unseen and is handed back, so a call can be wrapped in add() or go into a
    // list.
    node->setOpacity(0);
    node->run(sequence(delay(kRevealWait), fadeTo(0.5, opacity)));
    return node;
}

/// What stands in place of the mission's description during the tutorial; empty afterwards.
std::string_view tutorialHint() {
    // An empty result also serves as the sign that no lesson is on: it decides whether the top bar
    // is visible and whether the description blinks.
    switch (app().tutorialIndex) {
        case kTutorialFirstStage: return "화면에 반짝이는 시작하기 버튼을 터치하시면,\n게임 플레이를 시작할 수 있어요!";
        case kTutorialItems:
            return "이번 스테이지에서는 아이템 사용법을 알아볼께요.\n화면에 반짝이는 시작하기 버튼을 터치해주세요!";
        default: return {};
    }
}

}  // namespace

// The order matters, as later parts are placed by earlier ones: the buttons need the top bar, the
// frame and the mission box, the description needs the box and the start button, and the heart
// question needs the start button and its menu.
void ReadyLayer::runTick() {
    const MissionBriefing briefing = briefingFor(goal);
    addTopBar();
    addHeadings();
    addMission(briefing);
    const Footer footer = addFooter();
    reveal(footer.band, 150);
    reveal(footer.line);
    addButtons();
    addDescription(briefing.description);
    addHeartQuestion();
    // The first tick comes a second after the build, just as the reveal begins, and opens the
    // pop-up to input.
    schedule(&ReadyLayer::_heart_Tick, 1);
}

void ReadyLayer::addTopBar() {
    // Makes the handler for one destination. The destination is captured by copy, because the
    // handler outlives this call.
    const auto leavesFor = [this](Destination destination) {
        return [=, this] {
            postButtonSound();
            leaveFor(destination);
        };
    };
    using enum Destination;
    const TopBar::Handlers handlers{leavesFor(HeartShop), leavesFor(CrystalShop), leavesFor(StarRanking)};
    // During a lesson the bar is hidden but still made, since the close button is placed by it and
    // the heart tick refreshes it.
    topBar = add(make<TopBar>(handlers, kHiddenTopBarGap), {.z = 10, .visible = tutorialHint().empty()});
    topBar->slideTo(kTopBarGap, kRevealWait);
}

void ReadyLayer::addHeadings() {
    const std::string text = app().specialStageMode ? "시공간을 초월한 시련" : fmt::format("{}번째 시련", stage);
    Label* title =
        add(label(text, 24, kHeadingStyle), {.at = screenCenter() + Vec2{0, screenHeight() / 4 + 10}, .z = 2});
    Label* subtitle = add(label(subtitleText(), 11, {.glow = kWhite}),
                          {.at = title->position() - Vec2{0, title->height() / 2 + 10}, .z = 2});
    frame = add(sprite("gui_frame2.png"), {.at = screenCenter() + Vec2{0, screenHeight() / 3 + 5}, .z = 2});
    // This assignment replaces the whole list, so it has to come before addDescription() appends
    // its figure.
    firstToGo = {reveal(title), reveal(subtitle), reveal(frame)};
}

void ReadyLayer::addMission(const MissionBriefing& briefing) {
    const Vec2 box = screenCenter() + Vec2{0, 35};
    missionBox = add(reveal(sprite("star_title3.png")), {.at = box, .z = 1, .scaleX = 1.2});
    add(reveal(label(briefing.name, 15, {.color = kOrange, .outline = 1, .glow = kOrange})),
        {.at = box + Vec2{0, 20}, .z = 2});
    add(reveal(label(fmt::format("x  {}개", goal.goalCount), 15, {.color = kOrange})),
        {.at = box + Vec2{3, -23}, .z = 2, .anchor = {0, 0.5}});
    // The icon ends 5 units left of the middle and the count starts 3 units right of it, so the
    // gap stays 8 whatever their widths.
    addMissionIcon(briefing, box + Vec2{-5, -23});
}

void ReadyLayer::addMissionIcon(const MissionBriefing& briefing, Vec2 place) {
    Sprite* icon = add(sprite(briefing.icon), {.at = place, .z = 1, .anchor = {1, 0.5}, .opacity = 0});
    const Vec2 middle = icon->contentCenter();
    if (briefing.figure == MissionBriefing::Figure::Reaper) {
        const auto addReaper = [=] {
            icon->add(figure(kReaperFigure, 0.45, "default"), {.at = middle - Vec2{0, 10}, .z = 9});
        };
        // The icon shows faintly first, the reaper lands on it at 1.15 seconds, and it reaches
        // full strength at 1.4.
        icon->run(sequence(delay(kRevealWait), fadeTo(0.15, 80), call(addReaper), fadeIn(0.25)));
    } else {
        reveal(icon);
    }
    if (briefing.figure == MissionBriefing::Figure::Heroine) {
        // The negative z draws her behind the icon's own picture.
        icon->add(reveal(figure(kHeroineFigure, 0.5, "stand", false)), {.at = middle - Vec2{0, 15}, .z = -1});
    }
    // Moods count from 1 and the array from 0, so mood 1 takes the first figure; 0 or a mood past
    // the end shows none.
    if (goal.miniMonsterMood >= 1 && goal.miniMonsterMood <= std::ssize(kMiniMonsterFigures)) {
        icon->run(after(kRevealWait, [=, monster = kMiniMonsterFigures[goal.miniMonsterMood - 1]] {
            icon->add(figure(monster, 0.55, "world_4"), {.at = {icon->width() + 59, middle.y - 7}, .z = 9});
        }));
    }
}

void ReadyLayer::addButtons() {
    buttons = add(reveal(Menu::create()), {.z = 2});

    closeButton = buttons->add(button(
        "close_m.png", [this] { Exit(); }, 120));
    // Reads the height off the bar's first child, so the bar must have one and its order of
    // children matters here.
    const float topBarY = topBar->children().front()->y();
    // Halfway between the frame and the bar, then 23 down: heights of 400 and 460 give 407.
    closeButton->setPosition({closeButton->width(), (frame->y() + topBarY) / 2 - 23});

    // Centred between the lower edge of the mission box and the bottom of the layer: an edge at
    // 200 puts it at 100.
    startButton = buttons->add(wideButton("시작하기", 20, 2, [this] { ReadyGame(); }),
                               {.at = {missionBox->x(), missionBox->boundingBox().minY() / 2}});
    // The menu's fade does not reach the caption, which needs its own.
    reveal(startButton->child(kCaptionTag));
    startGlow = addGlow(startButton);
}

void ReadyLayer::addDescription(std::string_view text) {
    const std::string_view hint = tutorialHint();
    // Midway between the box and the start button: edges at 200 and 120 give 160.
    const float y = (missionBox->boundingBox().minY() + startButton->boundingBox().maxY()) / 2;
    Label* description = add(label(hint.empty() ? text : hint, 12, {.align = Align::Left, .letterSpacing = -1}),
                             {.at = {startButton->x() + 15, y}, .z = 2, .opacity = 0});
    if (hint.empty()) {
        reveal(description);
    } else {
        blinkHint(description, kRevealWait);
    }
    // Measured from the finished label, so the figure keeps its distance of 20 whether the text is
    // the mission's or a hint.
    const Vec2 beside{description->boundingBox().minX() - 20, y - 13};
    firstToGo.push_back(add(reveal(figure(kHeroineFigure, 0.6, "say")), {.at = beside, .z = 2}));
}

void ReadyLayer::addHeartQuestion() {
    // Shared by the worded button and the small cross above it.
    const auto no = [this] {
        postButtonSound();
        slideHeartQuestion(false);
    };
    const auto yes = [this] {
        postButtonSound();
        leaveFor(Destination::HeartShop);
    };
    // Places a part one screen width to the right of where it will be shown and notes the shown x
    // for slideHeartQuestion(). The offset counts from the start button's resting place, so this
    // has to run before that button slides away. With the button at 160 and an offset of -40, the
    // part is shown at 120 and waits at 440 on a screen 320 wide.
    const auto addPart = [this](Node* parent, Node* node, Vec2 offset) {
        const Vec2 shown = startButton->position() + offset;
        heartQuestion.push_back({parent->add(node, {.at = shown + Vec2{screenWidth(), 0}, .z = 2}), shown.x});
    };
    // The label goes on the layer itself, while the four buttons have to be in the menu.
    addPart(this, label("하트가 부족해요. 하트를 충전할까요?", 14), {0, 17});
    addPart(buttons, textButton("아니오", 16, no), {-40, -40});
    addPart(buttons, textButton("네", 16, yes), {40, -40});
    addPart(buttons, button("close_s.png", no, 100), {-40, -18});
    addPart(buttons, button("ok_btn_s.png", yes, 100), {40, -18});
}

}  // namespace veloria
