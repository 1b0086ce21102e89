// A monkey is let loose in bursts, and after each a calm player must find the way back to the map.
// VELORIA_MONKEY_SEED=n in the environment gives other monkeys than the usual ones, or brings one back.
#include <algorithm>
#include <cstdlib>

#include "game/play/FailPopup.h"
#include "game/play/ItemPanel.h"
#include "game/play/PauseLayer.h"
#include "game/shop/ChargeCrystalLayer.h"
#include "game/shop/ChargeHeartLayer.h"
#include "game/shop/buyItemLayer.h"
#include "game/social/AccountDialogs.h"
#include "game/social/CouponDialog.h"
#include "game/social/CreditsDialog.h"
#include "game/social/GiftHeartLayer.h"
#include "game/social/GiveMeHeartLayer.h"
#include "game/social/InviteLayer.h"
#include "game/social/MailBoxLayer.h"
#include "game/social/NoticeLayer.h"
#include "game/social/SetupLayer.h"
#include "game/social/StarRankingLayer.h"
#include "game/stage/CardView.h"
#include "game/stage/CutScene.h"
#include "game/stage/NpcStartMsgLayer.h"
#include "game/stage/ReadyLayer.h"
#include "game/stage/ResultLayer.h"
#include "game/stage/SpStageLayer.h"
#include "game/stage/StoryOverlays.h"
#include "game/title/StartScene.h"
#include "game/world/WorldMiniRanking.h"
#include "journeys/Monkey.h"
#include "journeys/Provocations.h"

namespace veloria {
namespace {

using Login = Journey::Login;
using Classes = std::vector<std::type_index>;

constexpr int kActsPerBurst = 40;
constexpr int kFewestBursts = 12;
/// A monkey goes on until it has seen all that it should, but no longer than this.
constexpr int kMostBursts = 80;
constexpr int kSecondsPerDay = 24 * 60 * 60;

template <class... T>
Classes classes() {
    return {typeid(T)...};
}

struct Purse {
    int hearts;
    int crystals;
    int hammers;
};
constexpr Purse kEmpty{0, 0, 0};
constexpr Purse kThin{1, 3, 0};
constexpr Purse kUsual{5, 30, 3};
constexpr Purse kFull{99, 9999, 50};

struct Outing {
    const char* name;
    Login login;
    int cleared;  ///< 0 is a new account
    int cardsFound;
    Purse purse;
    float replySeconds;
    /// Takes the monkey from the map to where most bursts begin.
    std::function<void(Journey&)> leadIn;
    Classes mustSee;
    /// Garbles the next reply to some of the requests in every burst.
    bool noisyLine = false;
};

auto pressing(std::string_view button) {
    return [=](Journey& game) {
        if (!Journey::findSprite(button)) game.press("up_gux.png", 1);  // the bottom bar is put away
        game.press(button, 1);
    };
}

auto walkingTo(int stage) {
    return [=](Journey& game) {
        if (Journey::layout().clampStage(stage) == stage) game.walkToStage(stage);
    };
}

/// Her next stage in the world she is in, or else its last: a monkey who has flown to another world plays there.
/// The stage she stands on may be one that a lesson bars.
int nextStage() {
    const WorldLayout& layout = Journey::layout();
    int stage = layout.firstButton + 1;
    while (stage < layout.gateButton() && app().stages[stage].state == StageState::Cleared) ++stage;
    return stage;
}

void startingAStage(Journey& game) {
    game.walkToStage(nextStage());
    game.runFor(6);
    if (const Label* start = Journey::findLabel("시작하기")) game.tap(start);
    game.runFor(6);
}

void clearingAStage(Journey& game) {
    game.returnFromPlay(nextStage(), 3);
    game.runFor(2);
}

const Outing kOutings[] = {
    {"NewGuest", Login::Guest, 0, 0, kUsual, 0, startingAStage,
     classes<StartScene, NextStageLayer, NpcLayer, CutScene, ReadyLayer, NpcStartMsgLayer, PauseLayer, ResultLayer>()},
    {"NewKakaoUser", Login::Kakao, 0, 0, kThin, 0.6, startingAStage, classes<PlayLayer>()},
    {"PoorGuestInPlay", Login::Guest, 33, 10, kThin, 0.4, startingAStage,
     classes<FailPopup, buyItemLayer, ChargeCrystalLayer>()},
    {"RichKakaoUserInPlay", Login::Kakao, 188, 10, kFull, 0, startingAStage, classes<FailPopup, ItemPanel>()},
    {"RichGuestOnASlowLine", Login::Guest, 131, 10, kFull, 1.5, startingAStage, classes<ItemPanel, ResultLayer>()},
    {"PennilessKakaoUser", Login::Kakao, 72, 10, kEmpty, 0.8, pressing("gui_heart.png"),
     classes<ChargeHeartLayer, ChargeCrystalLayer, GiveMeHeartLayer, StarRankingLayer>()},
    {"Collector", Login::Guest, 104, 10, kUsual, 0.3, pressing("ss_icon.png"),
     classes<SpStageLayer, CardView, ReadyLayer>()},
    {"Champion", Login::Kakao, 17, 10, kThin, 0.5, clearingAStage, classes<ResultLayer, CutScene>()},
    {"KakaoUserOnANoisyLine", Login::Kakao, 60, 10, kUsual, 0.5, startingAStage, classes<PlayLayer>(), true},
    {"Wanderer", Login::Guest, 20, 0, kUsual, 0.5, walkingTo(2), classes<newSpStageOpenLayer, WorldMiniRanking>()},
    {"Veteran", Login::Kakao, 270, 10, kFull, 0, walkingTo(271),
     classes<NextStageLayer, GiftHeartLayer, InviteLayer>()},
    {"Correspondent", Login::Kakao, 12, 10, kThin, 1, pressing("mail_btn.png"), classes<MailBoxLayer, NoticeLayer>()},
    {"Tinkerer", Login::Kakao, 50, 10, kUsual, 0.7, pressing("bottom_setup_btn.png"),
     classes<SetupLayer, CreditsDialog, CouponDialog, LogOutDialog, WithdrawalDialog>()},
};

std::uint64_t seed() {
    const char* given = std::getenv("VELORIA_MONKEY_SEED");
    return given ? std::strtoull(given, nullptr, 10) : 1;
}

/// Whether some monkey has to come upon that kind of node.
bool isOnSomeList(const std::type_index& kind) {
    return std::ranges::any_of(kOutings,
                               [&](const Outing& outing) { return std::ranges::count(outing.mustSee, kind); });
}

class Monkeys : public Journey, public testing::WithParamInterface<Outing> {
protected:
    Monkeys() : Journey({.seed = seed()}) {}

    /// Starts the game on the outing's account, which the monkey may have left or deleted.
    void launchAnew() {
        server.clearFaults();
        quit();
        logIn(outing.login);
        if (outing.cleared > 0) server.clearStagesUpTo(outing.cleared);
        server.editPlayer([this](server::Player& player) { player.items[kCardsFoundSlot] = outing.cardsFound; });
        fillPurse();
        quit();
        launch(outing.login);
        NewHttpRequest::sharedHttpRequest_new().pollEvery(outing.replySeconds);
    }

    void fillPurse() {
        server.editPlayer([&purse = outing.purse](server::Player& player) {
            player.hearts = purse.hearts;
            player.crystals = purse.crystals;
            std::fill_n(player.items.begin(), kHammerKinds, purse.hammers);
        });
    }

    void garbleSomeReplies() {
        for (const Provocation& request : provocations()) {
            if (request.approach && dice.between(0, 2) == 0)
                server.injectFault(request.path, {server::Fault::Kind::Garbage});
        }
    }

    /// A garbled reply may still be on its way.
    void calmTheLine() {
        server.clearFaults();
        settle();
        if (!fatalPopupTitle().empty()) launchAnew();
    }

    void burst() {
        if (outing.noisyLine) garbleSomeReplies();
        for (int acts = 0; acts < kActsPerBurst; ++acts) {
            monkey.act();
            if (director().hasEnded() || (outing.noisyLine && !fatalPopupTitle().empty())) return launchAnew();
            ASSERT_NO_FATAL_FAILURE(checkPopups()) << monkey.diary();
        }
        if (outing.noisyLine) calmTheLine();
    }

    static void checkPopups() {
        ASSERT_EQ(fatalPopupTitle(), "");
        std::set<std::type_index> open;
        for (const Popup* popup : findAll<Popup>()) {
            ASSERT_TRUE(open.insert(typeid(*popup)).second) << typeid(*popup).name() << " is open twice";
            ASSERT_TRUE(isOnSomeList(typeid(*popup))) << "no outing is bound to reach " << typeid(*popup).name();
        }
    }

    void checkWallet() {
        settle();
        const server::Player player = server.player();
        ASSERT_EQ(std::tie(game->heartCount, game->crystalCount, game->itemCounts),
                  std::tie(player.hearts, player.crystals, player.items));
    }

    std::vector<std::string> unseen() const {
        std::vector<std::string> names;
        for (const std::type_index& kind : outing.mustSee) {
            if (!monkey.seen().contains(kind)) names.push_back(kind.name());
        }
        return names;
    }

    /// Between bursts a calm player finds the way back and leads on, and may pass a story moment that the monkey
    /// then never comes upon again: what shows meanwhile counts as seen too.
    void beforeFrame() override {
        Journey::beforeFrame();
        if (++frames % kFramesBetweenNotices == 0) monkey.notice();
    }

    static constexpr int kFramesBetweenNotices = 15;
    const Outing& outing = GetParam();
    Random dice{seed()};
    Monkey monkey{*this, seed() * 1000 + outing.cleared};
    int frames = 0;
};

TEST_P(Monkeys, NeverBreakTheGameNorShutThePlayerIn) {
    std::printf("VELORIA_MONKEY_SEED=%s\n", std::to_string(seed()).c_str());
    std::fflush(stdout);  // a crash would lose it
    launchAnew();
    for (int bursts = 1; bursts <= kFewestBursts || (bursts <= kMostBursts && !unseen().empty()); ++bursts) {
        SCOPED_TRACE(fmt::format("seed {}, burst {}", seed(), bursts));
        ASSERT_NO_FATAL_FAILURE(burst());
        if (bursts % 5 == 0) launchAnew();  // the system ends the process, whatever it is doing
        ASSERT_TRUE(findWayBackToMap()) << monkey.diary();
        ASSERT_NO_FATAL_FAILURE(checkWallet()) << monkey.diary();

        if (game->guestMode != (outing.login == Login::Guest)) {
            launchAnew();
            continue;
        }
        fillPurse();
        if (bursts % 4 == 0) serverTime += kSecondsPerDay;
        leaveAndComeBack();  // the game asks for its totals
        settle();
        if (bursts % 3 != 0) outing.leadIn(*this);
    }
    EXPECT_EQ(unseen(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(, Monkeys, testing::ValuesIn(kOutings), [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace veloria
