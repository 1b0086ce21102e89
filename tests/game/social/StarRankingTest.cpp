#include "game/social/SocialTest.h"
#include "game/social/StarRankingLayer.h"

namespace veloria {
namespace {

constexpr Color kOwnRow{0, 255, 0};

class StarRanking : public SocialTest {
protected:
    void openRanking() {
        openPopup<StarRankingLayer>([](auto* layer) { layer->StarRankingLayerLayer(PopupEntryMode::FromRight); },
                                    popup::kStarRanking);
    }
};

TEST_F(StarRanking, RanksByTotalScore) {
    start(Login::Kakao);
    openRanking();
    screenshot("social_ranking");

    app().friends.resize(5);
    for (int i = 0; const int score : {5, 0, 100, 70, 1}) app().friends[i++].sumScore = score;
    app().friends[2].sumStar = 1500;
    openRanking();
    const std::tuple<const char*, const char*, Color> places[] = {
        {"달토끼", "2,000", kRed}, {"민준", "1,400", kOrange}, {"여행자", "100", kOwnRow}, {"구름빵", "20", kWhite}};
    for (int place = 1; const auto& [name, score, color] : places) {
        const float y = rowWith(fmt::format("{}위", place++)).y;
        EXPECT_NEAR(rowWith(name).y, y, 6);
        EXPECT_NEAR(rowWith(score).y, y, 1);
        EXPECT_EQ(findLabel(name)->style().color, color);
    }
    EXPECT_TRUE(findLabel("1,500"));
}

TEST_F(StarRanking, AGuestStandsAlone) {
    start();
    openRanking();
    screenshot("social_ranking_guest");
    EXPECT_THAT(shownTexts(), testing::IsSupersetOf({"1위", "You", "--", "High Score"}));
    EXPECT_EQ(findLabel("You")->style().color, kOwnRow);
}

TEST_F(StarRanking, TheHeartButtonOvertakesACloseButOpensOneShop) {
    start();
    record({notification::kReOpenHeartLayerCall, notification::kStarRankingLayerCall});
    for (const bool closeFirst : {false, true}) {
        openRanking();
        if (closeFirst) pressBack();
        const Vec2 hearts{70, screenHeight() - 15};
        tap(hearts);
        tap(hearts + Vec2{30, 0});
        runFor(1);
        EXPECT_THAT(posted, ElementsAre("reOpenHeartLayerCall 1", "StarRankingLayerCall 2"));
    }
}

}  // namespace
}  // namespace veloria
