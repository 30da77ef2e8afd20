package org.plumvale.game;

/**
 * The launcher bridge the game calls: prompts, rankings, the tweet sheet and the uptime. This
 * test shell records every call; the phone shell shows the real thing.
 */
public final class NativeCodeLauncher {
    private static volatile long uptimeSeconds = 0;
    private static volatile String bootId = null;

    private NativeCodeLauncher() {}

    /** The uptime the shell reports from now on (0: unknown). */
    public static void setUptime(long seconds) {
        uptimeSeconds = seconds;
    }

    /** The boot identity the shell reports from now on (null: none). */
    public static void setBootId(String id) {
        bootId = id;
    }

    public static void showReviewAlert() {
        CallLog.add("showReviewAlert");
        PhoneAnswers.onReview();
    }
    public static void showKelvoAppsAlert() { CallLog.add("showKelvoAppsAlert"); }
    public static void preloadAppNotifier() { CallLog.add("preloadAppNotifier"); }
    public static void showAppNotifier() { CallLog.add("showAppNotifier"); }
    public static void showRankings(int ranking) { CallLog.add("showRankings", ranking); }
    public static void reportScore(long score, int ranking) {
        CallLog.add("reportScore", score, ranking);
    }
    public static void tweet(String message, String imagePath, int farm) {
        CallLog.add("tweet", farm, imagePath, message.replace('\n', ' '));
        PhoneAnswers.onTweet();
    }
    public static long getSystemUptime() { return uptimeSeconds; }
    /**
     * This boot's identity, or null when the phone offers none. The test shell offers what the
     * driver set, none by default (a phone shell may give, say, the boot count where the system
     * has one).
     */
    public static String getBootId() { return bootId; }
    public static void showZimbabweHelpAlert() { CallLog.add("showZimbabweHelpAlert"); }
    public static void showEdoHelpAlert() { CallLog.add("showEdoHelpAlert"); }
    public static void showLuckyLotMachineAlert() { CallLog.add("showLuckyLotMachineAlert"); }
    public static void showErrorMessageLuckyMachineNotInput() {
        CallLog.add("showErrorMessageLuckyMachineNotInput");
    }
    public static void showErrorMessageLuckyMachineNotEnoughMoney() {
        CallLog.add("showErrorMessageLuckyMachineNotEnoughMoney");
    }
    public static void showMarket() { CallLog.add("showMarket"); }
    public static void showApps() { CallLog.add("showApps"); }

    /** The player agreed to review. */
    public static native void nativeReviewYes();
}
