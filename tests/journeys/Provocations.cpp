#include "journeys/Provocations.h"

#include "engine/ui/TextBox.h"

namespace veloria {
namespace {

using Login = Journey::Login;
using Steps = std::function<void(Journey&)>;

/// Its first clear brings the offer to write a review.
constexpr int kStage = 10;
constexpr int kHeartWait = 20;

template <class... Step>
Steps inTurn(Step... steps) {
    return [=](Journey& game) { ((testing::Test::HasFatalFailure() ? void() : std::invoke(steps, game)), ...); };
}

template <class... Button>
Steps pressing(Button... buttons) {
    return [=](Journey& game) { (game.press(buttons), ...); };
}

/// A row of a list asks first, and acts on the second tap.
Steps confirmingRow(std::string_view text) {
    return [=](Journey& game) {
        const Label* label = Journey::findLabel(text);
        ASSERT_TRUE(label) << text;
        const Vec2 row{screenWidth() / 2, label->toWorld(label->contentCenter()).y};
        game.tap(row);
        game.runFor(0.5);
        game.tap(row);
    };
}

Steps owning(std::function<void(server::Player&)> edit) {
    return [=](Journey& game) { game.server.editPlayer(edit); };
}

void launchAsGuest(Journey& game) { game.launch(Login::Guest); }
void launchWithKakao(Journey& game) { game.launch(Login::Kakao); }
void toPrologue(Journey& game) { game.enter(); }
void toMap(Journey& game) { game.enterWithCleared(kStage - 1, Login::Kakao); }
void walkToStage(Journey& game) { game.walkToStage(kStage); }
void linger(Journey& game) { game.runFor(5); }
void comeBack(Journey& game) { game.leaveAndComeBack(); }
void clearStage(Journey& game) { game.returnFromPlay(kStage, 3); }
void tapHammer(Journey& game) { game.tapHammer(kLightningHammer); }

void toBoard(Journey& game) {
    toMap(game);
    ASSERT_NO_FATAL_FAILURE(game.start(kStage));
    game.awaitBoard();
}

void leavePrologue(Journey& game) {
    game.walkToStage(1);
    game.dismiss(popup::kStory);
}

void toTutorialsEnd(Journey& game) {
    game.server.clearStagesUpTo(2);
    game.server.editPlayer([](server::Player& player) { player.tutorial = kTutorialFarewell; });
    game.logIn();
}

void toMapWithCardsHidden(Journey& game) {
    game.server.clearStagesUpTo(kStage - 1);
    game.enter();
}

void stumbleOnCard(Journey& game) {
    game.walkTo({hiddenSpotTable.front().point});
    game.dismiss(popup::kSpecialStageFound);
}

void awaitHeart(Journey& game) {
    game.serverTime += kHeartWait;
    game.runFor(kHeartWait);
}

void enterCoupon(Journey& game) {
    game.tap(Journey::find<TextBox>());
    game.type(server::kSampleCoupon);
    game.pressKey(Key::Enter);
}

void watchCredits(Journey& game) { game.press("만든 사람들", 34); }

void nextHeartSoon(server::Player& player) { std::tie(player.hearts, player.heartTimer) = std::pair(2, kHeartWait); }
void noHammers(server::Player& player) { player.items = {}; }

bool never() { return false; }
bool isPlaying() { return Journey::play(); }
bool hasMovesAgain() { return Journey::play()->movesLeft > 0; }
bool hasScored() { return Journey::play()->score > 0; }
bool isStageCleared() { return app().stages[kStage].state == StageState::Cleared; }
bool hasLeftPrologue() { return app().tutorialIndex != kTutorialPrologue; }
bool hasLeftMap() { return !Journey::world(); }

const Steps kToSettings = inTurn(toMap, pressing("bottom_setup_btn.png"));

const Provocation kProvocations[] = {
    {"RegisterGuest", "/ssl/api/_guest.php", {}, launchAsGuest, never, Success::DoneCodeAndData},
    {"StartSession", "/ssl/api/_sectionStartNew.php", {}, launchWithKakao},
    {"UserData", "/api/_selectUserDataNew.php", {}, launchWithKakao},
    {"ResourceData", "/api/_selectResourceData.php", {}, launchWithKakao},
    {"FriendAccounts", "/api/_select_friend_accountseq.php", {}, launchWithKakao},
    {"Ranking", "/api/_ranking.php", {}, launchWithKakao},
    {"HeartReleaseTimes", "/api/_select_friend_heart_release_time.php", {}, launchWithKakao},
    {"Notices", "/ssl/api/_select_notice.php", {}, launchWithKakao},
    {"MailCount", "/api/_select_mail_box_heart.php", {}, launchWithKakao},

    {"UserDataOnResume", "/api/_selectUserDataNew.php", toMap, comeBack},
    {"HeartClock", "/api/_setHeartSystem.php", inTurn(owning(nextHeartSoon), toMap), awaitHeart},
    {"OpenWorld", "/api/_open_world.php", toPrologue, leavePrologue, hasLeftPrologue},
    {"ChangeTutorial", "/api/_changeTutorial.php", toTutorialsEnd, &Journey::enterWorldMap},
    {"FindCard", "/api/_openSpStageData.php", toMapWithCardsHidden, stumbleOnCard},
    {"LevelData", "/api/_selecte_level_data.php", toMap, walkToStage},
    {"LevelDataFromAlbum", "/api/_selecte_level_data.php", toMap,
     pressing("ss_icon.png", "sign_star_1.png", "sign_btn_1.png")},
    {"StageRanking", "/api/_select_friend_stage_ranking.php", toMap, walkToStage},
    {"StageRankingOnResult", "/api/_select_friend_stage_ranking.php", toMap, clearStage},
    {"StartPlay", "/api/_startPlay_new.php", inTurn(toMap, walkToStage, linger), pressing("시작하기"), isPlaying,
     Success::CodeAlone},
    {"StartPlayAgain", "/api/_startPlay_new.php", inTurn(toMap, clearStage, linger), pressing("다시하기"), isPlaying,
     Success::CodeAlone},
    {"SavePlay", "/api/_savePlayData.php", toMap, clearStage, isStageCleared},
    {"Review", "/api/_setReviewSystem.php", inTurn(toMap, clearStage, linger), pressing("리뷰 쓰기")},

    {"UseHammer", "/api/_usedItem.php", inTurn(toBoard, tapHammer), pressing("ok_btn.png"), hasScored},
    {"Continue", "/api/_retryGame.php", inTurn(toBoard, &Journey::runOutOfMoves), pressing("이어하기", "네"),
     hasMovesAgain, Success::CodeAlone},
    {"BuyHammers", "/api/_buyItem.php", inTurn(owning(noHammers), toBoard, tapHammer), pressing("19", "확인"), never,
     Success::DoneCodeAndData},
    {"BuyHearts", "/api/_buy_heart.php", toMap, pressing("gui_heart.png", "10", "확인"), never,
     Success::DoneCodeAndData},
    {"BuyCrystals", "/api/_saveBuyDataVeloria.php", toMap, pressing("gui_crystal.png", "2,200원")},
    {"BuyCrystalsInPlay", "/api/_saveBuyDataVeloria.php", inTurn(owning(noHammers), toBoard, tapHammer),
     pressing("gui_crystal_plus_bg.png", "2,200원")},

    {"MailBox", "/api/_select_mail_box_heart.php", toMap, pressing("mail_btn.png")},
    {"CollectHeart", "/api/_heart_get_data.php", inTurn(toMap, pressing("mail_btn.png")), confirmingRow("하트 받기"),
     never, Success::CodeAlone},
    {"SendHeart", "/api/_heart_send_data.php", inTurn(toMap, pressing("heart_send_btn.png")), confirmingRow("달토끼")},
    {"InviteTotals", "/api/_invite_total_count.php", toMap, pressing("friend_btn.png")},
    {"Invite", "/api/_invite_send_data.php", inTurn(toMap, pressing("friend_btn.png")), confirmingRow("초대하기")},
    {"MessageBlock", "/api/_change_message_blocked.php", kToSettings, comeBack},
    {"Coupon", "/api/_coupon.php", inTurn(kToSettings, pressing("쿠폰 입력")), enterCoupon},
    {"CreditsGift", "/api/_get_bonus.php", inTurn(kToSettings, watchCredits), pressing("선물 받기"), never,
     Success::DoneCodeAndData},
    {"Withdraw", "/api/_unregister.php", kToSettings, pressing("게임 탈퇴", "게임탈퇴"), hasLeftMap,
     Success::CodeAlone},
};

}  // namespace

std::span<const Provocation> provocations() { return kProvocations; }

}  // namespace veloria
