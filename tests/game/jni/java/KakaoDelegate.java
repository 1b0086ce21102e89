package com.kakao.common;

/** The game's entry points. */
public class KakaoDelegate {
    static native void nativeLoginComplete();
    static native void nativeLoginError();
    static native void nativeLocalUserError();
    static native void nativeFriendLoadingFinish();
    static native void nativeSendHeartComplete();
    static native void nativeSendGiveMeHeartComplete();
    static native void nativeSenInviteComplete();
    static native void nativeBillingSystemDisabled();
    static native void nativeBillingSystemCancel();
    static native void nativeFriendCppFunc(String text);
    static native void nativeAppFriendCppFunc(String text);
    static native void nativeSendHeartFaile(String text);
    static native void nativeSendGiveMeHeartFaile(String text);
    static native void nativeSendInviteFaile(String text);
    static native void nativeLocalUserComplete(String user, String token);
    static native void nativeBillingFinshNotification(String purchase, String signature);

    /** Calls every one of them from a thread of its own. */
    public static void answerEverything() throws InterruptedException {
        Thread thread = new Thread(() -> {
            nativeLoginComplete();
            nativeLoginError();
            nativeLocalUserComplete("별님😀", "token");
            nativeLocalUserError();
            nativeFriendCppFunc("A");
            nativeAppFriendCppFunc("B");
            nativeFriendLoadingFinish();
            nativeSendHeartComplete();
            nativeSendHeartFaile("-16");
            nativeSendGiveMeHeartComplete();
            nativeSendGiveMeHeartFaile("no number");
            nativeSenInviteComplete();
            nativeSendInviteFaile(null);
            nativeBillingSystemDisabled();
            nativeBillingSystemCancel();
            nativeBillingFinshNotification("영수증", "서명");
        });
        thread.start();
        thread.join();
    }
}
