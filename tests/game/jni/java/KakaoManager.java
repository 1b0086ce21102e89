package com.kakao.common;

/** Records what the game asks of Kakao and the store. */
public class KakaoManager {
    public static final StringBuffer log = new StringBuffer();

    /** Each call adds a line: the caller's name and its arguments. */
    public static void record(String... arguments) {
        log.append(new Throwable().getStackTrace()[1].getMethodName());
        for (String argument : arguments) log.append('|').append(argument);
        log.append('\n');
    }

    /** The lines since the last call, as UTF-8. */
    public static byte[] takeLog() {
        byte[] lines = log.toString().getBytes(java.nio.charset.StandardCharsets.UTF_8);
        log.setLength(0);
        return lines;
    }

    public static void KakaoManager_LoginKakao() { record(); }
    public static void KakaoManager_LocalUser() { record(); }
    public static void KakaoManager_getFriendsKaKao() { record(); }
    public static void KakaoManager_Logout() { record(); }
    public static void KakaoManager_Unregister() { record(); }
    public static void KakaoManager_SendHaertMsg(String to, String from) { record(to, from); }
    public static void KakaoManager_SendGiveMeHaertMsg(String to, String from) { record(to, from); }
    public static void KakaoManager_SendInviteMsg(String to, String from) { record(to, from); }
    public static void KakaoManager_SendEmailMessage(String to, String title, String body) { record(to, title, body); }

    public static void KakaoManager_Purchase(String product) {
        record(product);
        throw new IllegalStateException("the game must survive this");
    }
}
