#pragma once

#include "game/app/UiMelody.h"
#include "game/board/BoardLayer.h"
#include "game/play/Hud.h"
#include "game/play/ItemBar.h"
#include "game/stage/Popup.h"

namespace veloria {

class FailPopup;
class ItemPanel;
struct PlayResultRecord;
struct Reply;

/// The play scene's layer: the rules that make the board a stage. It plays `GameApp::stageDocument`, and however the
/// stage ends it writes the play-result record and returns to the world map.
///
/// Its waits for a settled board are chains of timers, each of which stops itself before it starts the next.
class PlayLayer final : public BoardLayer {
public:
    static Scene* createScene();
    PlayLayer();

    int starCount = 0;
    int turnCount = 0;         ///< turns that have ended
    bool bombOverFlg = false;  ///< a time bomb ended the stage
    bool leaving = false;      ///< the record is written and the world map is on its way

private:
    using Tick = void (PlayLayer::*)();

    // PlayLayer.cpp
    void init();
    void startMusic();
    void observeNotifications();
    void _heart_Tick();
    void Echo_Tick() { melody.Echo_Tick(); }
    void ConnectInternetError();
    void showStartMessage(const StageMessage& message) override;
    void doNpcStartMsgLayer(int payload);
    bool mayPause() const;
    void touchOption();
    void openPause();
    void doPauseLayer(int payload);
    void AddScoreLabel() override;
    void matchingScore(Vec2 position, int points, int type) override;
    void handOver(Tick from, Tick to, float interval);
    bool runIsWaiting() const;
    void giveUp();
    void saveGameResultData();
    void keepClearSoFar();
    PlayResultRecord resultRecord() const;
    void replaceRankingScene();
    void replaceRankingSceneTick();
    void removeScene();

    // Turns.cpp
    void TurnOffSwapBlock() override;
    bool isTurnBusy();
    void TurnEndTick();
    void TurnEndTick2();
    void endTurn();
    void growObstacles();
    void spreadDarkness();
    void runBosses();
    void runCats();
    void runTimeBombs();

    // Missions.cpp
    void updateMission(std::initializer_list<MissionKind> kinds, int count);
    void setMissionCountLabel();
    void countIce(int change);
    void countStones(int change);
    void createDarkTile(tileSprite* tile) override;
    void checkDarkTile(BlockSprite* block) override;
    void createIceBlock();
    void addIceLayer(BlockSprite* block);
    void createStoneBlock();
    void addStonePoint(BlockSprite* block);
    void stoneBlockMatchBonusCallback(BlockSprite* stone) override;
    void iceBlockMatchBonusCallback(BlockSprite* block) override;
    void freeBead(BlockSprite* bead);
    void keyMissionFinshCallback(BlockSprite* key) override;

    // Bosses.cpp
    using BlockStep = void (PlayLayer::*)(BlockSprite*);
    void shuffleMonster(BlockSprite* monster);
    void MonsterShuffleZorderReturnCallback(BlockSprite* block);
    void strike(BlockSprite* boss, const BlockList& targets, BlockStep onTarget, BlockStep onBoss);
    void PharaohSkill(BlockSprite* pharaoh);
    void PharaohSkillCallback(BlockSprite* target);
    void PharaohRefirshSkillCallback(BlockSprite* pharaoh);
    void nightKingSkill(BlockSprite* king);
    void nightKingSkillCallback(BlockSprite* target);
    void nightKingRefirshSkillCallback(BlockSprite* king);
    int drawColour(Cell cell) const;
    void runMiniMonsters();
    void changeBlockPostionMiniMonster(BlockSprite* monster, BlockSprite* target, int direction);

    // Ending.cpp
    void startGameOver() override;
    void gameOverTick();
    void gameOverStartTick();
    void gameOverStartTick2();
    void gotoGameFinshEffect();
    void ClearGame();
    void showFinshAni();
    void showFinshAniCallback();
    void showFinshAniCallbackEnd();
    void checkTurnCountTick();
    void spendBonusMove();
    void fireInBonusTime(BlockSprite* block, float wait);
    void bonusTimeOverTick();
    void bonusTimeOverTick2();
    void bonusTimeOverTick3();
    void FinshGame();

    // Continue.cpp
    void FailGame();
    void touchFailMenuCloseBtnCallback();
    void okUseCrystalBtn();
    void reTryGameHttpRequestCompleted(const Reply& reply);
    void showReTryGameAni();
    void showReTryGameAniCallback();
    void dropFailPopup();

    // Items.cpp
    void changeItemMenuReset() override { itemBar.refresh(itemLock); }
    bool mayUseItems() const;
    void touchItem(int item);
    void touchRealItem(int item);
    void selectItemBlock(BlockSprite* target) override;
    void touchItemRun();
    void http_useItem_RequestCompleted(const Reply& reply);
    void startItemEffect(int item);
    void hitWithItem(int item);
    void removeM_srcBlock();
    void closeItemMenu();

    // Shops.cpp
    void openItemShop();
    void doBuyItemLayerCall(int exitCode);
    void openCrystalShop(PopupEntryMode mode);
    void doPlayLayerChargeCrystalLayerCall(int exitCode);
    bool isShopOpen() const;

    Hud hud;
    ItemBar itemBar;
    UiMelody melody;
    FailPopup* failPopup = nullptr;  ///< null again once it starts to slide out, like the next
    ItemPanel* itemPanel = nullptr;
    float bonusTimeDelay = 0;
};

}  // namespace veloria
