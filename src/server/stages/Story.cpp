/*
 * Chooses what the heroine and the reaper say before, over and after a stage. The three public
 * functions change no state: they compare the stage's plan or world with those of other stages and
 * return copies from fixed tables. startMessage() explains a goal or a twist only on the first
 * stage that has it, which isFirstWith() finds by walking the stages in order. The two scene
 * functions return a chapter's lines at the edges of a world and an empty vector elsewhere.
 */
#include "server/stages/Story.h"

#include <map>

#include "server/stages/Catalogue.h"

namespace server {
namespace {

// A start message has room for 16 syllables a line (12 on stage 1), a speech bubble for three lines of 18.

const std::map<Goal, Line> kGoalLessons = {
    {Goal::Dark, {kHeroine, "같은 블록을 맞춰 보세요!"}},
    {Goal::Ice, {kHeroine, "블록이 꽁꽁 얼어 버렸어요!<p>얼음 속 블록과 같은 색을<p>맞추면 얼음이 깨져요."}},
    {Goal::Stones, {kHeroine, "돌은 움직일 수 없어요.<p>바로 옆에서 블록을 맞춰<p>모두 부숴 주세요!"}},
    {Goal::Keys, {kHeroine, "열쇠 아래의 블록을 없애서<p>열쇠를 맨 아래 출구까지<p>내려 주세요!"}},
    {Goal::Beads, {kHeroine, "얼음 속 구슬은 맞출 수 없어요.<p>특수 블록을 터뜨려서<p>구슬을 꺼내 주세요!"}},
    {Goal::Blizzard, {kReaper, "깨뜨려 보시지!<p>몇 번 움직일 때마다<p>내가 다시 얼려 줄 테니."}},
    {Goal::Quarry, {kReaper, "돌은 얼마든지 있다.<p>꾸물거리면 하나씩<p>더 쌓아 주마!"}},
    {Goal::Blight, {kReaper, "이 어둠은 살아 있지.<p>한 번이라도 내버려 두면<p>옆 칸으로 번져 간다!"}},
    {Goal::Souls, {kHeroine, "방울에 갇힌 영혼이에요.<p>위쪽 블록을 없애서<p>맨 위 출구로 올려 주세요!"}},
};

// None, FourHues, Rocks and Frost have no entry, so startMessage() asks contains() before at(),
// which throws on a missing key. kGoalLessons covers every Goal and is read without that check, so
// a new Goal needs a line there.
const std::map<Twist, Line> kTwistLessons = {
    {Twist::SixHues, {kReaper, "여섯 가지 색이라면 어떠냐?<p>눈을 크게 뜨는 게 좋을 거다."}},
    {Twist::Lines, {kHeroine, "4개를 한 줄로 맞추면<p>줄무늬 블록이 생겨요.<p>터뜨리면 한 줄이 사라져요!"}},
    {Twist::Flyers, {kHeroine, "4개를 네모로 맞추면<p>목표를 찾아 날아가는<p>별똥별 블록이 생겨요!"}},
    {Twist::Blasts, {kHeroine, "ㄱ자나 T자로 맞추면<p>주변을 한꺼번에 날리는<p>폭탄 블록이 생겨요!"}},
    {Twist::Rainbow, {kHeroine, "5개를 맞추면 무지개 블록!<p>옆 블록과 바꾸면<p>그 색이 모두 사라져요."}},
    {Twist::Imp, {kReaper, "내 꼬마 부하들을 소개하지.<p>이리저리 돌아다니며<p>네 길을 막을 거다!"}},
    {Twist::StoneImp, {kReaper, "이 녀석은 지나간 자리마다<p>돌을 남기지.<p>서두르는 게 좋을걸?"}},
    {Twist::IceImp, {kReaper, "이 녀석의 발자국은<p>꽁꽁 얼어붙는다.<p>감기 조심하라고!"}},
    {Twist::Whirl, {kReaper, "머리 위 숫자가 0이 되면<p>주변 블록을 빙글빙글<p>돌려 버리겠다!"}},
    {Twist::Whirls, {kReaper, "이번엔 둘이다!<p>서로 반대로 돌려 주마."}},
    {Twist::Fuses, {kHeroine, "시한폭탄이에요!<p>숫자가 0이 되기 전에<p>바로 옆에서 블록을 맞춰요."}},
    {Twist::Upturned, {kHeroine, "세상이 뒤집혔어요!<p>여기서는 블록이<p>아래에서 위로 올라가요."}},
    {Twist::King, {kHeroine, "빼앗긴 제 그림자예요!<p>특수 블록의 힘을 훔쳐 가니<p>아끼지 말고 바로 쓰세요."}},
    {Twist::Cat, {kHeroine, "고양이가 길을 막았어요.<p>숫자가 0이 될 때에만<p>새 블록이 내려와요."}},
    {Twist::Pharaoh, {kReaper, "파라오가 깨어났다!<p>저주받은 회색 블록은<p>한동안 맞출 수 없지."}},
};

// The first stage for which hammers() in Document.cpp writes a 1.
constexpr int kHammerStage = 2;
constexpr Line kHammerLesson{kHeroine, "막힐 땐 별망치를 써 보세요.<p>이번에는 마음껏<p>쓸 수 있어요!"};

// What is said on entering a world and on finishing it.
struct Chapter {
    std::vector<Line> opening;
    std::vector<Line> closing;
};

// World w is at index w - 1, so the order has to follow kLastStageOfWorld. That array also sets
// the size: a chapter too many would not compile, but one too few would quietly leave the last
// world without scenes.
const Chapter kChapters[kLastStageOfWorld.size()] = {
    {{{kHeroine, "탑이 너무 조용해..<p>여신님의 노래가 들리지 않아."},
      {kReaper, "벨로리아의 노래는 내가 거두었다.<p>돌아가라, 꼬마야!", kSpirited},
      {kHeroine, "싫어! 이 어둠을 걷어 내고<p>꼭 여신님을 찾을 거야.", kSpirited}},
     {{kHeroine, "들린다! 아주 작은 노랫소리..<p>폭포 쪽이야!", kSpirited},
      {kReaper, "흥, 겨우 탑 하나일 뿐이다.", kSpirited}}},
    {{{kHeroine, "물소리가 너무 커서<p>노래를 놓쳐 버렸어.", kDowncast},
      {kReaper, "심심할까 봐 부하들을 풀어 두었지.<p>실컷 놀다 가거라!", kSpirited}},
     {{kHeroine, "폭포 뒤에 길이 있었네!<p>저 아래로 이어져 있어.", kSpirited},
      {kReaper, "내려가 봐라.<p>거기엔 별빛도 닿지 않으니.", kSpirited}}},
    {{{kHeroine, "한 치 앞도 안 보여..<p>조금 무서운걸.", kAfraid},
      {kReaper, "여기서는 어둠이 자란다.<p>위도 아래도 내 마음대로지!", kSpirited},
      {kHeroine, "그럼 내가 빛이 되면 돼!", kSpirited}},
     {{kHeroine, "풀려난 영혼들이 알려 줬어.<p>여신님은 눈 내리는 곳으로 가셨대.", kSpirited},
      {kReaper, "수다스러운 것들 같으니.."}}},
    {{{kHeroine, "눈 위에 작은 발자국..<p>여신님이 지나가신 거야!", kSpirited},
      {kReaper, "눈보라가 곧 지워 줄 거다.<p>너도 함께 말이지!", kSpirited}},
     {{kHeroine, "얼음 속에 악보 한 장이 있어.<p>아직 따뜻해."}, {kReaper, "그 노래만은.. 부르지 마라."}}},
    {{{kHeroine, "부서진 악기가 가득해.<p>모두 잠들어 있나 봐.", kDowncast},
      {kReaper, "아무도 듣지 않는 노래는<p>여기에 묻힌다. 내 노래처럼."}},
     {{kHeroine, "이 악보, 네가 쓴 거지?<p>정말 아름다운 곡이야.", kSpirited},
      {kReaper, "시끄럽다! 바다에서<p>그 말을 후회하게 해 주마.", kSpirited}}},
    {{{kHeroine, "어? 내 그림자가 없어!", kAfraid},
      {kReaper, "네 그림자는 이제 내 편이다.<p>너 자신과 싸워 보시지!", kSpirited}},
     {{kHeroine, "어서 와, 내 그림자.<p>너도 나의 일부인걸.", kSpirited}, {kReaper, "어둠을.. 끌어안는다고?"}}},
    {{{kHeroine, "모래바람 너머로 노래가 들려.<p>이제 정말 가까워!", kSpirited},
      {kReaper, "파라오여, 깨어나라!<p>이것이 마지막 시험이다.", kSpirited}},
     {{kHeroine, "하늘이 열리고 있어!<p>여신님이 네 곡을 부르고 계셔.", kSpirited},
      {kReaper, "..아직 기억하고 있었나."},
      {kHeroine, "같이 가자.<p>노래는 함께 들어야 하니까!", kSpirited}}},
};

/// Whether no stage before this one has the same `feature`.
template <class Feature>
bool isFirstWith(int stage, Feature Plan::*feature) {
    // Stops at the first stage with the same value. If stages 8 and 12 share a goal that no
    // earlier stage has, 8 gets true, and 12 gets false because the walk already ends at 8.
    for (const int earlier : stageNumbers()) {
        if (planOf(earlier).*feature == planOf(stage).*feature) return earlier == stage;
    }
    // Reached only if `stage` is not in stageNumbers(); otherwise the walk ends at `stage` itself
    // at the latest.
    return false;
}

}  // namespace

Line startMessage(int stage) {
    const Plan& plan = planOf(stage);
    // The order of these checks is their priority: the hammer lesson displaces any other, and a
    // goal's lesson displaces a twist's. A twist that first appears together with a new goal goes
    // unexplained, since no later stage is the first with it.
    if (stage == kHammerStage) return kHammerLesson;
    if (isFirstWith(stage, &Plan::goal)) return kGoalLessons.at(plan.goal);
    if (isFirstWith(stage, &Plan::twist) && kTwistLessons.contains(plan.twist)) return kTwistLessons.at(plan.twist);
    return {};
}

std::vector<Line> openingScene(int stage) {
    // Special stages are turned away first because worldOf() does not take them, and `stage > 1`
    // keeps it from being asked about stage 0. World 1 ends at 20, so stage 21 opens with
    // kChapters[1] and stage 22 gets nothing.
    if (stage > kLastStage || (stage > 1 && worldOf(stage - 1) == worldOf(stage))) return {};
    return kChapters[worldOf(stage) - 1].opening;
}

std::vector<Line> closingScene(int stage) {
    // Looks ahead instead of back: 20 and 21 lie in different worlds, so stage 20 closes world 1.
    // Stage 270 asks about 271, so the last closing scene relies on worldOf(271) not being 7.
    if (stage > kLastStage || worldOf(stage + 1) == worldOf(stage)) return {};
    return kChapters[worldOf(stage) - 1].closing;
}

}  // namespace server
