// Every request goes wrong in every way, behind the real screens.
#include <set>

#include "game/net/ServerRequest.h"
#include "journeys/Provocations.h"

namespace veloria {
namespace {

using server::Fault;

// The order must match kMishapNames, which caseName() indexes with the value of the enum.
enum class Mishap { BrokenTransfer, Garbage, WrongShape, HollowSuccess, CodeOne };
constexpr const char* kMishapNames[] = {"BrokenTransfer", "Garbage", "WrongShape", "HollowSuccess", "CodeOne"};

/// Claims success, and has each member that some reply carries, in a shape that none has.
std::string hollowSuccess(Success success) {
    // The code has to be the one that this request takes for success, or the game would turn the
    // reply down by its code and not get as far as the members.
    const int code = success == Success::DoneCodeAndData ? kResultDone : kResultOk;
    std::string reply = fmt::format(R"({{"resultCode":{})", code);
    for (const char* member : {"buy",
                               "buyData",
                               "cryptoKey",
                               "data",
                               "getBonus",
                               "guestToken",
                               "hash",
                               "heart_release_data",
                               "heartData",
                               "invite",
                               "invite_user",
                               "isNewDay",
                               "item",
                               "itemData",
                               "message_blocked",
                               "notices",
                               "open_world",
                               "openSpStageIndex",
                               "output_coupon",
                               "review",
                               "savePlayData",
                               "sectionToken",
                               "send_heart",
                               "userData",
                               "userDataClearStage"}) {
        // A list that mixes a number, a null, a string and a nested list, so code that expects an
        // object, a plain value or a list of one kind meets the wrong type.
        reply += fmt::format(R"(,"{}":[7,null,"x",[{{}}]])", member);
    }
    return reply + "}";
}

Fault faultFor(Mishap mishap, const Provocation& request) {
    // The fault stays for all requests to the path, so retries run into it too and cannot rescue
    // the first attempt.
    const auto replying = [](std::string reply) { return Fault{Fault::Kind::Reply, Fault::kAlways, std::move(reply)}; };
    switch (mishap) {
        case Mishap::BrokenTransfer: return {Fault::Kind::DropRequest, Fault::kAlways};
        case Mishap::Garbage: return {Fault::Kind::Garbage, Fault::kAlways};
        // The object inside would be a success, but the list around it means that the top level
        // has no members to look up.
        case Mishap::WrongShape: return replying(R"([{"resultCode":0}])");
        case Mishap::HollowSuccess: return replying(hollowSuccess(request.success));
        default: return replying(R"({"resultCode":1})");
    }
}

class FaultSweep : public Journey, public testing::WithParamInterface<std::tuple<std::size_t, Mishap>> {
protected:
    /// A faulty request does nothing on the server, so its books are what the player has a right to.
    void expectNoCredit() {
        const server::Player owned = server.player();
        // At most, not equal: the game may show less than the server holds, but a surplus would be
        // something gained from a failed request.
        EXPECT_LE(game->heartCount, owned.hearts);
        EXPECT_LE(game->crystalCount, owned.crystals);
        for (std::size_t slot = 0; slot < owned.items.size(); ++slot) {
            EXPECT_LE(game->itemCounts[slot], owned.items[slot]) << "item " << slot;
        }
        EXPECT_FALSE(request.granted());
    }

    /// The pop-up's button ends the game, and the next start must not suffer from what happened.
    void restartFromFatalPopup() {
        ASSERT_EQ(fatalPopupTitle(), "네트워크 오류");
        tapText("확인");
        ASSERT_TRUE(director().hasEnded());
        // Taken before quit(), while the game's state is there to ask. A login without friends
        // counts as a guest, and the restart uses the same kind of login.
        const bool guest = game->friends.empty();
        quit();
        launch(guest ? Login::Guest : Login::Kakao);
    }

    // A reference into the list, so provocations() must hand out one that outlives the test.
    const Provocation& request = provocations()[std::get<0>(GetParam())];
    const Mishap mishap = std::get<1>(GetParam());
};

TEST_P(FaultSweep, TheGameGoesOnOrSaysWhyAndGivesNothingAway) {
    if (request.approach) {
        // The way to the screen runs before the fault is set, so that requests made on the way are
        // answered normally.
        ASSERT_NO_FATAL_FAILURE(request.approach(*this));
    }
    const int sentBefore = server.requestCount(request.path);
    server.injectFault(request.path, faultFor(mishap, request));
    ASSERT_NO_FATAL_FAILURE(request.provoke(*this));
    // Without this wait a provocation that sends nothing would pass the checks below unnoticed.
    ASSERT_TRUE(runUntil([&] { return server.requestCount(request.path) > sentBefore; }))
        << "not sent; the screen says " << testing::PrintToString(shownTexts());
    // Gives the retries and the game's reaction time to finish before the books are compared.
    runFor(5);

    // Where the code alone means success, a hollow success is a complete one, and the game may
    // rightly give what was asked for.
    if (mishap != Mishap::HollowSuccess || request.success != Success::CodeAlone) expectNoCredit();
    EXPECT_LE(server.requestCount(request.path), sentBefore + 1 + kMaxRetries);
    // Must come before the restart, as the new launch may use the same path.
    server.clearFaults();
    if (!fatalPopupTitle().empty()) {
        ASSERT_NO_FATAL_FAILURE(restartFromFatalPopup());
    }
    EXPECT_TRUE(findWayBackToMap());
}

std::string caseName(const testing::TestParamInfo<FaultSweep::ParamType>& info) {
    // Here `request` is an index into provocations(), not the entry itself.
    const auto [request, mishap] = info.param;
    return fmt::format("{}_{}", provocations()[request].name, kMishapNames[static_cast<int>(mishap)]);
}

INSTANTIATE_TEST_SUITE_P(, FaultSweep,
                         testing::Combine(testing::Range<std::size_t>(0, provocations().size()),
                                          testing::Values(Mishap::BrokenTransfer, Mishap::Garbage, Mishap::WrongShape,
                                                          Mishap::HollowSuccess, Mishap::CodeOne)),
                         caseName);

// The sweep shows that the game does send to each of these paths, and it knows no more than 31.
TEST(Provocations, CoverEveryEndpoint) {
    // A set, because several provocations may share a path and should count once.
    std::set<std::string_view> paths;
    for (const Provocation& request : provocations()) paths.insert(request.path);
    EXPECT_EQ(paths.size(), 31u);
}

}  // namespace
}  // namespace veloria
