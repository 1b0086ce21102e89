/*
 * Fills the world map's story pagers with their texts. Each entry method dims the screen, adds its
 * content, and then adds and shows the button. NpcLayer can show a world's title card in place of
 * messages, with texts from the table here.
 */
#include "game/stage/StoryOverlays.h"

#include "game/stage/Effects.h"

namespace veloria {
namespace {

struct WorldTitle {
    std::string_view title;
    std::string_view poem;
};

constexpr std::string_view kUnwrittenPoem = "이곳에서 새로운 모험\n벨로리아가 시작되고 있다";

// Ordered by world number, starting at 1: world 3 reads index 2. A new world must be added in its
// place, since the number is the only key.
constexpr WorldTitle WorldTitleTable[] = {
    {"침묵의 탑", "여신 벨로리아를 찾아\n\n떠나는 모험을 시작한다"},
    {"하염없는 폭포", "성가신 일에 말려들어\n\n새로운 경험을 하게 된다"},
    {"아래로 아래로", "지금까지 알 수 없었던\n\n어둠의 무서움을 깨닫게 된다"},
    {"벨로리아의 추위", "벨로리아가 남겨놓은\n\n조그마한 흔적을 발견한다"},
    {"음악의 무덤", "계속되는 모험속에서\n\n침묵의 고요를 느껴 본다"},
    {"파도와 바람의 섬", "사신의 도발은 시작되고\n\n오를렌는 그림자를 빼앗기게 되는데.."},
    {"파라오의 모래바람", "사신의 도발을 이겨낸 오를렌\n\n그런 오를렌 앞에 강활한\n\n사막이 펼쳐지게 되는데.."},
    // Worlds that are yet to be made.
    {"\n\n\n\n\n-     제 8 장     -\n\n\n\n\n하염없는 폭포\n\n\n\n\n", kUnwrittenPoem},
    {"\n\n\n\n\n-     제 9 장     -\n\n\n\n\n하염없는 폭포\n\n\n\n\n", kUnwrittenPoem},
    {"\n\n\n\n\n-     제 10 장     -\n\n\n\n\n하염없는 폭포\n\n\n\n\n", kUnwrittenPoem},
};

}  // namespace

void NpcLayer::NpcLayerLayer(Messages texts, Mode overlayMode, int worldNumber) {
    addDim(0);
    if (overlayMode == Mode::TitleCard) {
        addTitleCard(worldNumber);
    } else {
        addMessages(std::move(texts), 18, 0.75, {0.5}, kHeadingStyle);
    }
    addButton();
    showButton(0.5);
}

void NpcLayer::addTitleCard(int worldNumber) {
    // A number outside the table falls back to the first world's title and poem, though the label
    // still shows the number given: 11 reads "11 월드" above the first poem.
    const bool known = worldNumber >= 1 && worldNumber <= std::ssize(WorldTitleTable);
    const WorldTitle& world = WorldTitleTable[known ? worldNumber - 1 : 0];
    // Heights are measured downwards from 190 above the screen's middle, so 0 lies at +190 and 300
    // at -110.
    const auto addAt = [this](float belowTop, Node* node) {
        addDecoration(node, screenCenter() + Vec2{0, 190 - belowTop}, {0.5});
    };

    Sprite* line = sprite("popup_line.png");
    line->setScaleX(0.2);
    Sprite* lowerFrame = sprite("gui_frame.png");
    lowerFrame->setFlippedY(true);

    addAt(0, sprite("gui_frame.png"));
    addAt(55, label(world.title, 24, kHeadingStyle));
    addAt(90, label(fmt::format("{} 월드", worldNumber), 14, kHeadingStyle));
    addAt(125, line);
    addAt(160, label("오를렌 기억의 한 조각", 14, kHeadingStyle));
    addAt(240, label(world.poem, 16, kHeadingStyle));
    addAt(300, lowerFrame);
}

void newSpStageOpenLayer::newSpStageOpenLayerLayer(Messages texts) {
    addDim(0);
    addMessages(std::move(texts), 18, 0.75, {0.5});
    // This button's place depends on the ring picture: at a height of 50 the value passed would be
    // 130.
    addButton(pictureSize(kRingPicture).height * 2.6f);
    showButton(0.5);
}

void NextStageLayer::NextStageLayerLayer(Messages texts) {
    addDim(0.5);
    addMessages(std::move(texts), 15, 0.625, {1, 1});
    addButton();
    showButton(1);
}

}  // namespace veloria
