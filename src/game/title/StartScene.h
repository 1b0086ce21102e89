#pragma once

#include <string>

#include "game/app/FatalPopup.h"
#include "game/app/HostListeners.h"
#include "game/app/Ui.h"
#include "game/net/ServerRequest.h"

namespace veloria {

/// The title: the first scene of every run, and where a log-out leads. It shows the logo and the title art, fetches
/// the remote configuration, logs in, runs the start-up requests, preloads the assets and offers the start button.
class StartScene : public Layer, public KakaoLoginListener {
public:
    static constexpr int kLoadingLabelTag = 2452;
    static constexpr int kCompletionLabelTag = 2453;
    static constexpr int kStartMenuTag = 2493;
    static constexpr int kBackgroundTag = 9331;

    static Scene* createScene();

    /// Begins a new session: the shared state forgets the last one.
    StartScene();

    void kakaoLoginComplete() override;
    void kakaoLoginError() override;
    void kakaoLocalUserComplete(const std::string& userJson, const std::string& accessToken) override;
    void callback_android_add_friend(const std::string& text) override;
    void callback_android_add_Appfriend(const std::string& text) override;
    void kakaoFriendsComplete() override;

private:
    /// How far the choice between the two ways of logging in has come.
    enum class Login {
        Open,           ///< Kakao has not been heard from, or has failed
        KakaoUnderway,  ///< the host is supplying the profile and the friends
        KakaoReady,     ///< the session start waits for the configuration
        Settled,        ///< the requests have begun; Kakao's answers come too late
    };
    using Completion = void (StartScene::*)(const Reply&);

    // StartScene.cpp: what is on screen.
    void addLoadingNodes();
    void kakaoLogoEndCallback();
    void buildTitleArt();
    void startTitleScroll();
    void lightMoon();
    void createStartBtn();
    void createStartBtnCallBack();
    void run_mainlayer_Tick();

    // RemoteConfig.cpp
    void downConfigJson(int retryCount = 0);
    void cdnfile_show_Tick();
    void showClosingMessage(const std::string& text);

    // Login.cpp
    void startSection();
    void OkGuestStartCallback();
    void GuestModeStartRequestCompleted(const Reply& reply);
    void refuseUnkeptGuest();
    void runGuestModeStart(const std::string& guestToken);

    // StartupChain.cpp: each completion takes its reply and sends the next request.
    ReplyHandlers orNetworkError(Completion completion);
    ReplyHandlers untilAccepted(Completion completion);
    void runSesstionStart();
    void SessionStartRequestCompleted(const Reply& reply);
    void SelectUserData_HttpRequestCompleted(const Reply& reply);
    void loadResourceData();
    void SelectResourceData_HttpRequestCompleted(const Reply& reply);
    void downLoadProfileImage(std::size_t pictureIndex);
    void server_getData();
    void getDataRequestCompleted(const Reply& reply);
    void getRankingNewHttpRequestCompleted(const Reply& reply);
    void onFriendHeartReleaseTimeNewHttpRequestCompleted(const Reply& reply);
    void NoticeonNewHttpRequestCompleted(const Reply& reply);
    void loadMailBoxCount();
    void SelectMailBoxHeartHttpRequestCompleted(const Reply& reply);

    // Preload.cpp
    void showLoading();
    void loadingCount_Tick();
    void gotoWorldMap();
    void paceLoadingCount(float interval);
    void finishLoadingCount();
    void showLoadingDone();

    Sprite* background = nullptr;
    Sprite* titleLogo = nullptr;
    Sprite* greyMoon = nullptr;
    Sprite* litMoon = nullptr;
    Sprite* loadingSpinner = nullptr;
    Label* loadingLabel = nullptr;
    Label* completionLabel = nullptr;

    Login login = Login::Open;
    bool configured = false;  ///< the remote configuration has allowed play
    int loadingPercent = 0;
};

}  // namespace veloria
