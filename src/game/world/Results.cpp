// Back from a play: the upload of its result, the result pop-up, and the way on to the map.
#include <algorithm>
#include <cstdio>

#include "game/app/GameApp.h"
#include "game/app/PlayResultRecord.h"
#include "game/app/Text.h"
#include "game/app/Totals.h"
#include "game/net/Endpoints.h"
#include "game/net/HeartClock.h"
#include "game/play/MapScreenshot.h"
#include "game/stage/CutScene.h"
#include "game/stage/ResultLayer.h"
#include "game/world/WorldScene.h"

namespace veloria {
namespace {

/// The server will not have the result, and asking again would not help. The player's next waiting result then goes up
/// at once: the server keeps one play per account, so the next stage started would leave that one unknown as well.
constexpr std::array kResultDropped = {4, 5};

/// Clearing the stage that a tutorial step asks for leads to the next step, which is returned; else 0.
int advanceTutorial(int clearedStage) {
    int& step = app().tutorialIndex;
    if (step == kTutorialFirstStage && clearedStage == 1) return step = kTutorialItems;
    if (step == kTutorialItems && clearedStage == 2) return step = kTutorialFarewell;
    return 0;
}

template <class Row>
void recordClear(std::vector<Row>& rows, int index, const StageResult& result) {
    if (index < 0 || index >= std::ssize(rows)) return;
    Row& row = rows[index];
    row.state = StageState::Cleared;
    row.stars = std::max(row.stars, result.stars);
    row.score = std::max(row.score, result.score);
}

StageResult applySavedPlay(const Json& saved) {
    const StageResult result{.stage = saved["clearStage"].number(),
                             .stars = saved["star"].number(),
                             .score = saved["score"].number(),
                             .reviewOffer = saved["_reviewFlg"].number() == 1,
                             .cleared = true,
                             .specialReward = saved["sp_stage_clear_flg"].number() == 1,
                             .rewardCrystals = saved["bonus_crystal"].number(),
                             .rewardHearts = saved["bonus_heart"].number()};
    GameApp& game = app();
    game.totalStars = saved["total_star"].number(game.totalStars);
    game.crystalCount = addHeld(game.crystalCount, result.rewardCrystals);
    setHearts(saved["heart"].number(game.heartCount));
    // A first clear beyond the map counts as its last stage; a number below the first is no stage, and is not taken.
    if (const int reached = std::min(result.stage, kStageCount);
        saved["newClearFlg"].number() == 1 && !game.specialStageMode && isMapStage(reached)) {
        game.lastStage = reached;
    }
    recordClear(game.stages, result.stage, result);
    if (result.stage >= kFirstSpecialStage) recordClear(game.specialStages, result.stage - kFirstSpecialStage, result);
    return result;
}

}  // namespace

void WorldScene::awaitResult() {
    add(lastScreenshot(), {.z = map_z::kBackdrop, .tag = map_tag::kBackdrop});
    add(popupPanel(200), {.at = screenCenter(), .z = map_z::kCover, .tag = map_tag::kCover});
    scheduleOnce(&WorldScene::callResultPopup, 0.1f);
}

void WorldScene::callResultPopup() {
    PendingResults& results = app().pendingResults;
    if (results.dropUnreadable()) std::puts("Error parsing");
    const std::optional<PlayResultRecord> record = results.next();
    if (!record) return showMapWithoutResult();
    if (!record->cleared()) {
        results.settle(*record);
        // A failed one with another behind it was shown when it came, and has stayed only because the store kept it:
        // the clear behind it goes up before the player can start a stage.
        if (results.next()) return callResultPopup();
    }
    selectedStage = record->stageNum;
    if (selectedStage >= kFirstSpecialStage) app().specialStageMode = true;
    if (!app().specialStageMode) app().lastStage = selectedStage;

    // The pop-up offers a retry, also after a restart. Level data from under another session's key is fetched anew.
    if (!takeLevelData(record->mapData)) {
        request(api::selectLevelData(selectedStage), [this](const Reply& reply) {
            if (!takeLevelData(reply.received)) ConnectInternetError();
        });
    }
    if (record->cleared()) return uploadResult(*record);
    showResult({.stage = selectedStage,
                .stars = record->resultStar,
                .score = record->resultScore,
                .npcIndex = level.failNpcIndex});
}

void WorldScene::uploadResult(const PlayResultRecord& record) {
    add(spinner(), {.at = screenCenter(), .z = map_z::kSpinner, .tag = kSpinnerTag, .scale = 0.3, .opacity = 150});
    const api::PlayData play{leadingNumber(record.playSessionToken),
                             record.playToken,
                             record.resultScore,
                             record.stageNum,
                             record.resultStar,
                             record.clearType,
                             advanceTutorial(record.stageNum)};
    // The record outlives a failed transfer, to be sent again at the next start, and an answer that is not JSON, such
    // as a proxy's page, is no more the server's word on the play. A refusal settles it.
    const auto networkError = [this] { ConnectInternetError(); };
    const auto settleWithError = [this, record] {
        app().pendingResults.settle(record);
        ConnectInternetError();
    };
    sendRequest(this, api::savePlayData(play),
                {.onReply = [this, record](const Reply& reply) { savePlayData_HttpRequestCompleted(record, reply); },
                 .onUnreadable = networkError,
                 .onGiveUp = networkError,
                 .onRefused = [=](const Reply&) { settleWithError(); }});
}

void WorldScene::savePlayData_HttpRequestCompleted(const PlayResultRecord& record, const Reply& reply) {
    // A game that must be updated has not been told what became of the play: its results wait for the updated build,
    // which can send them, as the purchases do.
    if (reply.resultCode == kResultUpdateRequired) {
        removeChild(kSpinnerTag);
        return showMapWithoutResult();
    }
    // The server's word on the play is a code that says what became of it (taken, refused or let go) or, under any
    // other code, the play's outcome. An answer with neither, such as a proxy's JSON, is no more that than a page that
    // is not JSON, and the record waits as it does then.
    const bool dropped = std::ranges::count(kResultDropped, reply.resultCode) != 0;
    const std::vector<Json> saved = reply["savePlayData"].objects();
    if (!dropped && reply.resultCode != kResultOk && saved.empty()) return ConnectInternetError();
    app().pendingResults.settle(record);
    if (dropped) {
        removeChild(kSpinnerTag);
        // As the purchases do, the uploads go on in turn, so that no clear waits behind one that the server has let go.
        if (app().pendingResults.next()) {
            app().specialStageMode = false;  // the next result says for itself whether it is a special stage's
            return callResultPopup();
        }
        return showMapWithoutResult();
    }
    // One result went up, and the answer's first element is the server's word on it. More would add crystals and
    // clears that no play has earned.
    if (saved.empty()) return ConnectInternetError();
    showResult(applySavedPlay(saved.front()));
    run(after(0.7, [this] { removeChild(kSpinnerTag); }));
}

void WorldScene::showResult(const StageResult& result) {
    ResultLayer* layer = add(ResultLayer::create(), popup::kResult);
    layer->setPosition({0, 5});
    layer->ResultLayerLayer(result);
}

void WorldScene::doResultLayerExit(bool cleared) {
    if (!cleared || level.closing.empty() || !app().clearCutSceneSeen.insert(selectedStage).second) {
        return returnToMap();
    }
    removeChild(popup::kResult.tag);
    fadeAwayCover(map_tag::kCover);
    add(CutScene::create(), popup::kClearCutScene)->LayerCutScene(level.closing, true);
}

void WorldScene::doCutSceneClear() {
    removeChild(popup::kClearCutScene.tag);
    returnToMap();
}

void WorldScene::doResultLayerRetry(TopPopup wanted) {
    app().specialStageMode = false;
    returnToMap(wanted);
}

void WorldScene::doResultLayerStartGameCall() {
    dismissResult();
    leaveForPlay(1);
}

void WorldScene::fadeAwayCover(int tag) {
    if (Node* cover = child(tag)) cover->run(fadeOutAndRemove(0.5));
}

void WorldScene::dismissResult() {
    removeChild(popup::kResult.tag);
    fadeAwayCover(map_tag::kBackdrop);
    fadeAwayCover(map_tag::kCover);
}

void WorldScene::showMapWithoutResult() {
    // Nothing has changed the stages, so the monster stays where it stood.
    removeChild(map_tag::kBackdrop);
    removeChild(map_tag::kCover);
    setWorld();
}

void WorldScene::returnToMap(std::optional<TopPopup> reopen) {
    if (mapNode) return;
    dismissResult();
    checkMonsterPoint();
    setWorld(reopen);
}

}  // namespace veloria
