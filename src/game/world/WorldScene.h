#pragma once

#include "game/app/UiMelody.h"
#include "game/stage/Popup.h"
#include "game/stage/StoryOverlays.h"
#include "game/world/BottomBar.h"
#include "game/world/LevelData.h"
#include "game/world/MapDepths.h"
#include "game/world/MapTags.h"
#include "game/world/PanZoomLayer.h"
#include "game/world/Path.h"
#include "game/world/Worlds.h"

namespace veloria {

class TopBar;
struct PlayResultRecord;
struct Reply;
struct ServerRequest;
struct StageResult;

/// The hub of the game: one world's map, on which the heroine walks from stage to stage, and every pop-up over it.
/// Each group of members below lives in the file that heads it.
class WorldScene : public Layer {
public:
    /// Builds the map at once, unless the result of a play is waiting to be shown first.
    WorldScene();
    static Scene* createScene();

    const WorldLayout& worldLayout() const { return layout; }
    /// Where the heroine stands; during a step, where she is going.
    PathPlace avatarPlace() const { return avatarAt; }
    /// The way she looks as she walks on, though a stage she chose may show her turned to the viewer.
    Facing avatarFaces() const { return avatarFacing; }
    /// False before the map is built, under a pop-up or overlay, and while the gate monster retreats.
    bool takesInput() const { return mapNode && !inputLocked && !monsterMoving; }

private:
    static constexpr float kFigureScale = 0.45f;

    enum class AvatarAction { Stand, Walk, Climb, WaitOnLadder, Idle, Stumble };
    enum class Swipe { None, Up, Down };
    /// The pop-ups of the top bar.
    enum class TopPopup { HeartShop, CrystalShop, StarRanking, Album };

    // WorldScene.cpp: coming and going.
    void onExit() override;
    void observeNotifications();
    void onKeyPressed(Key key);
    /// Whatever goes wrong with the request ends in the network-error pop-up.
    void request(ServerRequest call, std::function<void(const Reply&)> onReply);
    void ConnectInternetError();
    void fadeMusic(float seconds, float volume);
    void stopAmbience();
    /// Silences the map's observers, actions and timers for a change of scene.
    void firstReplaceScene();
    void doKaKaoLogOutCall();
    void leaveForPlay(float crossFadeSeconds);

    // Build.cpp
    void setWorld(std::optional<TopPopup> reopen = {});
    void placeAvatarOnFocusStage();
    void addContainer();
    void startSounds();
    void addHint();
    void changeTutorialIndex(int index);
    void showFriendImage();
    void returnFromSpecialStage();
    void _heart_Tick();

    // Walking.cpp
    bool onTouchBegan(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    void btnStageCallback(PathPlace place);
    /// Decides and starts one step, and is called again at its end.
    void walkKingCallBack();
    void arrive();
    void dressForStep(const PathPoint& from, const PathPoint& to);
    void startStep(const PathPoint& from, const PathPoint& to);
    void pickStage();
    /// Replaces the heroine's skeleton by another on her point.
    void changeKingAction(Facing facing, AvatarAction action);
    Skeleton* replaceAvatar(Skeleton* successor, Vec2 position, int z);
    /// An exclamation mark over the heroine's head.
    Sprite* addExclamation(float offsetX);
    void showSurprise();
    void coverFriendAt(int stage);
    void uncoverFriend();

    // GateMonster.cpp
    void addMonster();
    void update(float seconds) override;
    void checkMonsterPoint();
    GateStand monsterStand() const;
    void monsterMove();
    void monsterMoveEndCallback();
    void changeMonsterAction(bool speaking, bool fade);
    void changeMonsterDirection(bool fade);
    void errorWay();
    void showMonsterSpeech(Messages pages);

    // Launch.cpp
    void selectStageBtn(int button);
    /// Keeps a level-data reply as that of the stage being played. False if it holds no stage.
    bool takeLevelData(const std::string& received);
    void SelectMapData_HttpRequestCompleted(const Reply& reply);
    void runReadyLayer();
    void doCutSceneStart();
    void addSpotlight();
    void OpenStageCallback();
    void doReadyBGLayer();
    void doReadyLayerStartGameCall();
    void screenShotAndBlurAndSpritePostCallBack();
    void replaceScene_Tick();

    // Results.cpp
    void awaitResult();
    void callResultPopup();
    void uploadResult(const PlayResultRecord& record);
    void savePlayData_HttpRequestCompleted(const PlayResultRecord& record, const Reply& reply);
    void showResult(const StageResult& result);
    void doResultLayerExit(bool cleared);
    void doCutSceneClear();
    void doResultLayerRetry(TopPopup wanted);
    void doResultLayerStartGameCall();
    void fadeAwayCover(int tag);
    void dismissResult();
    /// For a result that was unreadable or dropped by the server.
    void showMapWithoutResult();
    void returnToMap(std::optional<TopPopup> reopen = {});

    // Journey.cpp: from world to world.
    void showWorldEndPoem();
    void doNextStageLayer();
    void travelTo(int world);
    void showNextStageAniTick();
    Sprite* addFlyingGate();
    void replaceNextScene();
    void replaceNextSceneStartCallback();
    void open_world_HttpRequestCompleted(const Reply& reply);
    void warpIn();
    void worldWarpEndCallback();

    // HiddenStages.cpp
    bool standsOnHiddenSpot() const;
    void stumble();
    void doNewSpStageOpenLayer();
    void doNewSpStageOpenLayerCallBack(Node* icon);
    void OpenSpStageIndexData_HttpRequestCompleted(const Reply& reply, Node* icon);
    void OpenSpStageIndexData_HttpRequestCompletedCallBack(Node* icon);

    // Bars.cpp
    void addBars();
    void setBarsVisible(bool visible);
    /// Once a card has been found, lights the album button up, with an outline that swells from `pulseScale`.
    void dressAlbumButton(float pulseScale);
    void fadeCommunityButton(bool in);
    void GUI_SHOW(bool show, bool collapsed, bool arrowVisible);
    void onSwipe(Swipe swipe);
    void onBottomButton(BottomBar::Button pressed);
    void showGUIBtn();
    void LocationBtn();
    void unlockAfterStrip();
    void doWorldMiniRankingFinishiNotion();
    void doWorldMiniRankingReplaceCallNotion(int world);

    // Popups.cpp
    /// For the pop-ups and overlays of a built map.
    void observePopups();
    void observePopupExits();
    void observeReopenCalls();
    void observeLaunch();
    void setLocked(bool locked);
    /// Takes the map from the player and puts the bars away.
    void lockMap();
    /// Gives it back, with the bars as the player had them.
    void unlockMap();
    void restoreWithMonster();
    void openFromTopBar(TopPopup which);
    void addTopPopup(TopPopup which, PopupEntryMode mode);
    void addBottomPopup(BottomBar::Button pressed);
    void doNpcLayer();
    void doReadyLayer();
    void leaveReadyLayerFor(TopPopup shop);

    int worldIndex = kPrologue;   ///< shown, or from the start of a journey its goal
    int loadedWorld = kPrologue;  ///< that of the layout
    WorldLayout layout;
    bool keepTexturesOnExit = false;
    UiMelody melody;
    std::optional<SoundId> ambienceSoundId;

    // Null until the map is built.
    PanZoomLayer* container = nullptr;
    Node* mapNode = nullptr;
    Skeleton* avatar = nullptr;
    Skeleton* monster = nullptr;
    BottomBar* bottomBar = nullptr;
    TopBar* topBar = nullptr;
    MenuItem* albumButton = nullptr;
    MenuItem* communityButton = nullptr;

    PathPlace avatarAt;
    PathPlace tapTarget;
    Facing avatarFacing = Facing::Viewer;
    AvatarAction avatarAction = AvatarAction::Idle;
    int fadedFriendPictureTag = kNoTag;

    std::optional<Facing> monsterFacing;
    bool monsterMoving = false;    ///< it has yet to reach the group that has just opened
    std::size_t errorWayStep = 0;  ///< its next warning

    std::optional<Vec2> touchStartPos;  ///< nothing for a touch that began on the locked map
    bool inputLocked = false;
    bool ignoreNextTouch = false;
    bool guiShown = true;
    bool guiCollapsed = false;  ///< the player has put the bottom bar away
    bool savedGuiCollapsed = false;
    Swipe lastSwipe = Swipe::None;

    int selectedStage = 0;  ///< being launched, or just played
    LevelData level;
};

}  // namespace veloria
