#pragma once

#include <string>

#include "game/social/FriendList.h"

namespace veloria {

/// A friend list whose action sends a Kakao message, and which hears from the host how that went.
class KakaoMessageList : public FriendList, public KakaoMessageListener {
public:
    void reciveBonusMessage() final;
    void sendKakaoMessageFaile(int code) final;

protected:
    using FriendList::FriendList;
    using Sender = void (*)(const std::string& friendId, const std::string& nickname);

    /// `question`, and under it what the confirm button will do.
    static std::string withMessageNote(const std::string& question);

    void sendMessage(Sender send, const std::string& friendId);
    /// The message to the friend of `touchedRow` has gone out.
    virtual void onMessageSent() = 0;
    /// It could not be sent: that row must not offer the action again.
    virtual void markUnreachable() = 0;

private:
    void ErrorKakaoMsgEndCallBack();

    bool awaitingKakao = false;
};

}  // namespace veloria
