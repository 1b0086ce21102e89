/*
 * Turns the host's callbacks on login, messages and billing into lines of text, each led by the
 * tag of the layer that was told. The list belongs to the test, and the layers that withPopups
 * adds write to the same one, so it shows both which layer heard something and in what order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "game/app/Cipher.h"
#include "game/app/GameApp.h"
#include "game/app/HostListeners.h"

namespace support {

/// Stands where a title layer or a pop-up would, and writes down what the host tells it as "<its tag> <what>".
class ListeningLayer : public engine::Layer,
                       public veloria::KakaoLoginListener,
                       public veloria::KakaoMessageListener,
                       public veloria::BillingListener {
public:
    // Keeps a reference: the list must outlive this layer and the children that withPopups makes.
    explicit ListeningLayer(std::vector<std::string>& heard) : heard(heard) {}

    /// Adds one of its kind under the tag of each pop-up that the host answers.
    ListeningLayer* withPopups() {
        using namespace veloria;
        for (const int tag : {kCrystalShopTag, kGiftHeartTag, kInviteTag, kAskHeartTag}) {
            add(engine::make<ListeningLayer>(heard), {.tag = tag});
        }
        return this;
    }

private:
    using Text = const std::string&;

    // The tag is read at the time of the note, so it is enough that add sets it after
    // construction.
    void note(Text what) { heard.push_back(std::to_string(tag()) + ' ' + what); }

    void kakaoLoginComplete() override { note("logged in"); }
    void kakaoLoginError() override { note("not logged in"); }
    void kakaoLocalUserComplete(Text user, Text token) override { note("user " + user + ' ' + token); }
    void callback_android_add_friend(Text text) override { note("invitable " + text); }
    void callback_android_add_Appfriend(Text text) override { note("friend " + text); }
    void kakaoFriendsComplete() override { note("no more friends"); }
    void reciveBonusMessage() override { note("sent"); }
    void sendKakaoMessageFaile(int code) override { note("failed " + std::to_string(code)); }
    void callback_android_AndroidNative_BillingSystemDisabled() override { note("no billing"); }
    void callback_android_AndroidNativeBillingSuccessNotification() override {
        const veloria::Json record = veloria::app().pendingPurchase.next().value();
        // Settles the purchase as a real listener would have to; the note below reads from the
        // local record, not from the pending list.
        veloria::app().pendingPurchase.settle(record);
        note("bought " + veloria::base64_decode(record["pData"].text()) + ' ' +
             veloria::base64_decode(record["dData"].text()));
    }

    std::vector<std::string>& heard;
};

}  // namespace support
