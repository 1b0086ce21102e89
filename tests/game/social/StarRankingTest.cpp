/*
 * Opens the star ranking over friend lists that each test rewrites in app(), and checks order,
 * colours, the line that joins the rows, and the way out to the heart shop. The list is read when
 * the pop-up is built, so changes to the friends come before openRanking. Rows are found by their
 * texts, and the cells are inspected directly where only pictures tell them apart.
 */
#include <filesystem>

#include "game/app/Text.h"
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
    // Scores are shown times 20: 100 becomes 2,000, 70 becomes 1,400, the player's own 5 becomes
    // 100 and 1 becomes 20.
    for (int i = 0; const int score : {5, 0, 100, 70, 1}) app().friends[i++].sumScore = score;
    app().friends[2].sumStar = 1500;
    openRanking();
    // The player stands third, and the colour of the own row takes the place of any colour for
    // that rank.
    const std::tuple<const char*, const char*, Color> places[] = {
        {"달토끼", "2,000", kRed}, {"민준", "1,400", kOrange}, {"여행자", "100", kOwnRow}, {"구름빵", "20", kWhite}};
    for (int place = 1; const auto& [name, score, color] : places) {
        // The rank's label gives the height of the row. Name and score must lie at nearly the same
        // height, which ties all three to one row.
        const float y = rowWith(fmt::format("{}위", place++)).y;
        EXPECT_NEAR(rowWith(name).y, y, 6);
        EXPECT_NEAR(rowWith(score).y, y, 1);
        EXPECT_EQ(findLabel(name)->style().color, color);
    }
    EXPECT_TRUE(findLabel("1,500"));
}

TEST_F(StarRanking, TheLineRunsDownToAnEmptyLastCell) {
    // The picture of each cell's line, or "" for a cell without one.
    const auto lines = [](int cells) {
        std::vector<std::string> pictures;
        for (int i = 0; i < cells; ++i) {
            const TableCell* cell = find<TableView>()->cellAt(i);
            EXPECT_TRUE(cell) << i;
            // A missing cell is reported but not followed, so the test goes on and the shorter
            // list fails the comparison too.
            if (!cell) continue;
            std::string line;
            for (const auto& part : cell->children()) {
                auto* piece = dynamic_cast<const Sprite*>(part.get());
                if (piece && piece->pictureName().starts_with("world_gui_line_")) line = piece->pictureName();
            }
            pictures.push_back(line);
        }
        return pictures;
    };
    start(Login::Kakao);
    app().friends.resize(3);
    // Ten letters are too few to name a picture, even one that is there.
    const std::string shown = files().writablePath(returnUrlFileName(app().friends[2].profileImageUrl));
    ASSERT_TRUE(fileExists(shown));
    std::filesystem::copy_file(shown, files().writablePath("0123456789"),
                               std::filesystem::copy_options::overwrite_existing);
    app().friends[1].profileImageUrl = "0123456789";
    openRanking();
    // Three friends fill three cells, with separate pictures for the start, the middle and the end
    // of the line, and a fourth cell stays empty.
    EXPECT_THAT(lines(4), ElementsAre("world_gui_line_0.png", "world_gui_line_1.png", "world_gui_line_2.png", ""));
    EXPECT_TRUE(find<TableView>()->cellAt(3)->children().empty());
    EXPECT_EQ(
        std::ranges::count_if(findAll<Sprite>(), [](const Sprite* s) { return s->pictureName() == "friend_null.png"; }),
        1);

    app().friends.clear();
    openRanking();
    // With no friends there is still one row, and as it is also the last it gets the end piece.
    EXPECT_THAT(lines(2), ElementsAre("world_gui_line_2.png", ""));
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
        // With the close already begun, the heart button must still win: both rounds expect the
        // same two notifications, and the second tap adds none.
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
