// The map and the stages: level data, starting, hammers, continuing and results.

#include <algorithm>

#include "server/api/Call.h"
#include "server/stages/Catalogue.h"
#include "server/stages/Stages.h"

namespace server {
namespace {

constexpr int kContinuePrice = 5;
constexpr int kHammerTutorial = 2;  // hammers are free while it runs
constexpr int kHiddenSpots = 10;
// The review is due at stages 10, 20, 30 and so on, no further than kLastStage.
constexpr int kReviewEveryStages = 10;
constexpr int kMostStars = 3;
constexpr int kHighestScore = 1'000'000;  // far above any play, and sums of it still fit the game's integers
constexpr int kHeartLeadSeconds = 5;

// Reads a stage number from the request and refuses one that is no stage, so that the handlers can
// use the result in lookups and statements.
int stageIn(const Call& call, const char* field) {
    const int stage = call.fields.number(field);
    require(isStage(stage), "no such stage");
    return stage;
}

Json selectLevelData(Call& call) {
    const Json gameData = Json::object({{"mapInfo", stageBase64(stageIn(call, "index"))}});
    return reply().add("data", Json::object({{"gameData", gameData}}));
}

// Takes a heart in advance and hands out the token that saveResult asks for. A clear gives the
// heart back in settle, so only a play that is not cleared costs one.
Json startPlay(Call& call) {
    const int stage = stageIn(call, "StartStageNumber");
    Account& caller = call.caller;
    // Nothing has changed yet at this point, so an earlier play and its token stay as they were.
    if (caller.hearts == 0) return reply(kNoHearts);
    --caller.hearts;
    // This is the stage started last, so it can go down as well as up. Stages above kLastStage can
    // be played but leave it alone.
    if (stage <= kLastStage) caller.stage = stage;
    return reply()
        .add("userData", Json::record({{"playToken", digits(call.store.beginPlay(caller.number, stage))}}))
        .add("heartData", Json::record({{"heartCount", caller.hearts}}));
}

/// Hearts come from the clock. All the report can do is forgive a game whose timer runs a moment ahead of ours.
Json reportHeart(Call& call) {
    Account& caller = call.caller;
    // With 3 seconds left the heart is given now and the timer starts again at 1800; with 6 left,
    // or with no timer running, nothing happens.
    if (caller.heartTimer > 0 && caller.heartTimer <= kHeartLeadSeconds) {
        ++caller.hearts;
        caller.heartTimer = kHeartSeconds;
    }
    return reply();
}

Json useHammer(Call& call) {
    const int hammer = call.fields.number("itemIndex");
    // The range has to be checked first, because the number is used as an index into the items.
    require(hammer >= 0 && hammer < Player::kHammerKinds, "no such hammer");
    // The count is tested before it is lowered: 1 passes and leaves 0, while 0 is refused. The
    // refusal also drops the lowered count, since the account is saved only when the handler
    // returns.
    if (call.caller.tutorial != kHammerTutorial) require(call.caller.items[hammer]-- > 0, "no hammer left");
    return reply().add("itemData", totals(call.caller)).add("item", Json::record({{"item_index", hammer}}));
}

Json continuePlay(Call& call) {
    // Checked before the price is taken, so that the crystals cannot fall below zero.
    require(call.caller.crystals >= kContinuePrice, "too few crystals");
    call.caller.crystals -= kContinuePrice;
    return reply().add("userData", Json::record({{"cash", call.caller.crystals}}));
}

// What the request claims. saveResult checks the ranges before anything is stored.
struct Result {
    int stage;
    int stars;
    int score;
};

/// What a result came to. It is kept with the play, so that a repeat is told the same.
struct Outcome {
    // The token of the session in which the play was settled; 0 in a stored row means that it is
    // not settled yet.
    int session;
    int firstClear;
    int bestScore;
};

/// The card that the first clear of `stage` has just completed, if any.
const Card* completedCard(Call& call, int stage, const Outcome& outcome) {
    const Card* card = cardOf(stage);
    if (!card || !outcome.firstClear) return nullptr;
    // This clear must already be recorded, or the last stage of a card would be missed. The range
    // leaves out its end: a card of 10 stages that starts at 11 would count 11 to 20.
    const int cleared =
        call.database.number("SELECT COUNT(*) FROM clears WHERE account = ? AND stage >= ? AND stage < ?",
                             {call.caller.number, card->firstStage(), card->firstStage() + card->stages});
    return cleared == card->stages ? card : nullptr;
}

// Records the result and pays for it. The order matters: the old score is read before recordClear
// can replace it, and the card is checked after the new clear is in.
Outcome settle(Call& call, const Result& result) {
    Account& caller = call.caller;
    const auto before =
        call.database.row("SELECT score FROM clears WHERE account = ? AND stage = ?", {caller.number, result.stage});
    // An equal score is not a new best. After an earlier 500, a result of 500 gives 0 for the best
    // score and 501 gives 1, with the first clear at 0 in both cases.
    const Outcome outcome{caller.sessionToken, !before, !before || result.score > before->number(0)};
    call.store.recordClear(caller.number, result.stage, result.stars, result.score);
    // The account alone finds the row, as it has one play at a time.
    call.database.change("UPDATE plays SET settled_in_session = ?, first_clear = ?, best_score = ? WHERE account = ?",
                         {outcome.session, outcome.firstClear, outcome.bestScore, caller.number});
    ++caller.hearts;
    // The step only moves forward here, so a late report of a lower one is harmless.
    caller.tutorial = std::max(caller.tutorial, call.fields.number("tutorial"));
    if (const Card* card = completedCard(call, result.stage, outcome)) {
        caller.crystals += card->crystals;
        caller.hearts += card->hearts;
    }
    return outcome;
}

// Serves new and repeated results alike. The flags come from the stored outcome, but hearts and
// total stars are the present ones.
Json describe(Call& call, const Result& result, const Outcome& outcome) {
    const Account& caller = call.caller;
    // The game adds the bonus to its own count, which in a later session already holds it.
    const Card* card = outcome.session == caller.sessionToken ? completedCard(call, result.stage, outcome) : nullptr;
    const bool reviewDue = caller.review == 0 && outcome.firstClear && result.stage <= kLastStage &&
                           result.stage % kReviewEveryStages == 0;
    return Json::record({{"total_star", digits(call.store.totalStars(caller.number))},
                         {"bestScoreFlg", digits(outcome.bestScore)},
                         {"_reviewFlg", digits(reviewDue)},
                         {"clearStage", digits(result.stage)},
                         {"star", digits(result.stars)},
                         {"score", digits(result.score)},
                         {"newClearFlg", digits(outcome.firstClear)},
                         {"heart", digits(caller.hearts)},
                         {"sp_stage_clear_flg", digits(card != nullptr)},
                         {"bonus_crystal", digits(card ? card->crystals : 0)},
                         {"bonus_heart", digits(card ? card->hearts : 0)}});
}

Json saveResult(Call& call) {
    const Result result{stageIn(call, "stageNum"), call.fields.number("resultStar"), call.fields.number("resultScore")};
    require(call.fields.number("clearType") != 0, "only clears are recorded");
    require(result.stars >= 0 && result.stars <= kMostStars, "impossible stars");
    require(result.score >= 0 && result.score <= kHighestScore, "impossible score");
    // Account, token and stage must all match, so a result for a replaced play or for a stage
    // other than the one begun is unknown.
    const auto play = call.database.row(
        "SELECT settled_in_session, first_clear, best_score FROM plays WHERE account = ? AND token = ? AND stage = ?",
        {call.caller.number, call.fields.number("playToken"), result.stage});
    if (!play) return reply(kUnknownPlay);
    const Outcome earlier{play->number(0), play->number(1), play->number(2)};
    // A play that is already settled skips settle, so a result sent again after a lost reply
    // brings no second heart or bonus.
    return reply().add("savePlayData", describe(call, result, earlier.session != 0 ? earlier : settle(call, result)));
}

Json openWorld(Call& call) {
    Account& caller = call.caller;
    // Set before it is checked, which is fine because a refusal keeps the account from being
    // saved.
    caller.world = call.fields.number("index");
    require(caller.world >= 1 && caller.world <= std::ssize(kLastStageOfWorld), "no such world");
    caller.tutorial = std::max(caller.tutorial, 1);  // the first flight leaves the prologue
    return reply().add("open_world", Json::record({{"input_open_world_index", digits(caller.world)}}));
}

Json findCard(Call& call) {
    int& found = call.caller.items[Player::kCardsFoundItem];
    // The index has to equal the count so far: with 3 found, index 3 makes it 4, and a repeat of
    // index 3 changes nothing. A mismatch is not refused; the reply gives the count that holds.
    if (call.fields.number("openStarIndex") == found && found < kHiddenSpots) ++found;
    return reply().add("openSpStageIndex", found);
}

constexpr Route kRoutes[] = {
    {"/api/_selecte_level_data.php", "selecteLevelData", selectLevelData},
    {"/api/_startPlay_new.php", "startPlay", startPlay},
    {"/api/_setHeartSystem.php", "setHeartSystem", reportHeart},
    {"/api/_usedItem.php", "usedItem", useHammer},
    {"/api/_retryGame.php", "reTryGame", continuePlay},
    {"/api/_savePlayData.php", "savePlayData", saveResult},
    {"/api/_open_world.php", "open_world", openWorld},
    {"/api/_openSpStageData.php", "openStarData", findCard},
};

}  // namespace

std::span<const Route> playRoutes() { return kRoutes; }

}  // namespace server
