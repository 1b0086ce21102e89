#pragma once

/// The name of every notification of the game, grouped by observer. Each constant is its text with a "k" in front.
namespace veloria::notification {

// From the application, on its way to the background and back.
inline constexpr auto kPauseGameCall = "pauseGameCall";
inline constexpr auto kPausePlayLayerCall = "pausePlayLayerCall";
inline constexpr auto kResumeGameCall = "resumeGameCall";
inline constexpr auto kResumeStartSceneCall = "resumeStartSceneCall";
inline constexpr auto kResumeSetupLayerCall = "resumeSetupLayerCall";

// To the play scene.
inline constexpr auto kConnectInternetErrorPlayLayerCall = "ConnectInternetErrorPlayLayerCall";
inline constexpr auto kPlayLayerUISoundCall = "PlayLayerUISoundCall";
inline constexpr auto kPauseLayer = "PauseLayer";
inline constexpr auto kPauseLayerReplaceMainLayer = "PauseLayerReplaceMainLayer";
inline constexpr auto kPauseLayerRemoveBlurScreen = "PauseLayerRemoveBlurScreen";
inline constexpr auto kNpcStartMsgLayer = "NpcStartMsgLayer";
inline constexpr auto kBuyItemCall = "buyItemCall";
inline constexpr auto kBuyItemLayerCall = "buyItemLayerCall";
inline constexpr auto kPlayLayerChargeCrystalLayerCall = "PlayLayerChargeCrystalLayerCall";
inline constexpr auto kPlayLayerreOpenCrystalLayerCall = "PlayLayerreOpenCrystalLayerCall";

// To the world map, from any pop-up.
inline constexpr auto kConnectInternetErrorWorldLayerCall = "ConnectInternetErrorWorldLayerCall";
inline constexpr auto kWorldMapUISoundCall = "WorldMapUISoundCall";
inline constexpr auto kReOpenHeartLayerCall = "reOpenHeartLayerCall";
inline constexpr auto kReOpenCrystalLayerCall = "reOpenCrystalLayerCall";
inline constexpr auto kReOpenStarRankingLayerCall = "reOpenStarRankingLayerCall";

// To the world map, around a stage.
inline constexpr auto kReadyLayer = "ReadyLayer";
inline constexpr auto kReadyBGLayer = "ReadyBGLayer";
inline constexpr auto kReadyLayerStartGameCall = "ReadyLayerStartGameCall";
inline constexpr auto kReadyLayerHeartCall = "ReadyLayerHeartCall";
inline constexpr auto kReadyLayerCrystalCall = "ReadyLayerCrystalCall";
inline constexpr auto kReadyLayerWorld6ReadyCall = "ReadyLayerWorld6ReadyCall";
inline constexpr auto kResultLayerStartGameCall = "ResultLayerStartGameCall";
inline constexpr auto kResultLayerExit = "resultLayerExit";
inline constexpr auto kResultLayerRetry = "resultLayerRetry";
inline constexpr auto kResultLayerRetryCrystal = "resultLayerRetryCrystal";
inline constexpr auto kResultLayerRetryStar = "resultLayerRetryStar";
inline constexpr auto kCutSceneStart = "CutSceneStart";
inline constexpr auto kCutSceneClear = "CutSceneClear";
inline constexpr auto kNpcLayer = "NpcLayer";
inline constexpr auto kNextStageLayer = "NextStageLayer";
inline constexpr auto kNewSpStageOpenLayer = "newSpStageOpenLayer";
inline constexpr auto kSpStageLayerCall = "SpStageLayerCall";
inline constexpr auto kSpStageLayerOpenReadyLayerCall = "SpStageLayerOpenReadyLayerCall";

// To the world map, from the shops, the social pop-ups and the world strip.
inline constexpr auto kChargeHeartLayerCall = "ChargeHeartLayerCall";
inline constexpr auto kChargeCrystalLayerCall = "ChargeCrystalLayerCall";
inline constexpr auto kMailBoxLayerCall = "MailBoxLayerCall";
inline constexpr auto kInviteLayerCall = "InviteLayerCall";
inline constexpr auto kGiftHeartLayerCall = "GiftHeartLayerCall";
inline constexpr auto kGiveMeHeartLayerCall = "GiveMeHeartLayerCall";
inline constexpr auto kOpenGeveMeHeartLayerCall = "OpenGeveMeHeartLayerCall";
inline constexpr auto kStarRankingLayerCall = "StarRankingLayerCall";
inline constexpr auto kSetupLayerCall = "SetupLayerCall";
inline constexpr auto kKaKaoLogOutCall = "KaKaoLogOutCall";
inline constexpr auto kWorldMiniRankingFinishiNotion = "WorldMiniRankingFinishiNotion";
inline constexpr auto kWorldMiniRankingReplaceCallNotion = "WorldMiniRankingReplaceCallNotion";

// To the album, from the ready pop-up of a special stage.
inline constexpr auto kReadySpStageStarBGLayer = "ReadySpStageStarBGLayer";
inline constexpr auto kSpStageReadyLayer = "SpStageReadyLayer";
inline constexpr auto kSpStageHeartReadyLayer = "SpStageHeartReadyLayer";
inline constexpr auto kSpStageCrystalReadyLayer = "SpStageCrystalReadyLayer";
inline constexpr auto kSpStageRankingReadyLayer = "SpStageRankingReadyLayer";

// To the ready and result pop-ups, from their friend ranking.
inline constexpr auto kMiniRankingFinishiNoti = "MiniRankingFinishiNoti";

// To the mailbox, from the notice viewer.
inline constexpr auto kExitMailBoxNoticeLayerCall = "ExitMailBoxNoticeLayerCall";

}  // namespace veloria::notification
