package com.veloria.game;

import static com.kakao.common.KakaoManager.record;

/** Records what the game asks of the activity. */
public class AppActivity {
    static { System.load(System.getProperty("veloria.library")); }

    public static native boolean nativeRun(String assetRoot, String writableDirectory);

    public static String get_android_syste_os_version() { record(); return "13"; }
    public static String getIMEI() { record(); return "기기😀"; }
    public static void _getDeviceToken(String account) { record(account); }
    public static void search_url(String url) { record(url); }
    public static void search_cafe_url(String url) { record(url); }
    public static void Notification_Android_Popup(String seconds) { record(seconds); }
    public static void Notification_Android_Cancel_Popup() { record(); }
    public static void Jni_sendDeviceToken(String code, String user) { record(code, user); }
    public static void Jni_exit_back_buttion_touch_android(String argument) { record(argument); }
}
