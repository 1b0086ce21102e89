#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Application.h"
#include "game/app/GameState.h"
#include "game/app/Installation.h"
#include "game/app/PendingPurchase.h"
#include "game/app/PlayResultRecord.h"
#include "game/app/Scenes.h"

namespace veloria {

using namespace engine;

class Host;

inline constexpr std::string_view kAppVersion = "1.000.012";

/// The application object: the shared state, the launch and the trips to the background. One exists at a time.
class GameApp : public Application, public GameState {
public:
    /// `host` must outlive the application.
    GameApp(Installation installation, Host& host, SceneFactories scenes);

    GlContextAttributes glContextAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The payload cipher under the current key and IV.
    std::string veloriaEncode(std::string_view plain) const;
    std::string veloriaDecode(std::string_view encoded) const;
    /// Drops the session's key and IV for the installation's.
    void useInstallationKey();

    /// Refreshes the player's profile from Kakao's local-user JSON, once the world map has been shown.
    void callback_login_info(std::string_view userJson);

    /// Hands the account number to the host for its push registration.
    void get_device_token_jni(const std::string& account);
    /// Has the host open a web page.
    void KakaoManager_search_url(const std::string& url);
    /// Has the host open the community page.
    void KakaoManager_cafe_url(const std::string& url);

    const Installation installation;
    Host& host;
    SceneFactories scenes;
    PendingPurchase pendingPurchase;
    PendingResults pendingResults;

private:
    std::string get_android_syste_os_version_jni();
    std::string get_imei_jni();
    void loadIdentity();
};

/// The running application.
GameApp& app();

}  // namespace veloria
