package org.plumvale.game;

import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * How the test shell answers the prompts, as a player on the phone would: on the shell's own
 * user-interface thread, never the rendering thread, so the library must queue the answer.
 */
public final class PhoneAnswers {
    public enum Tweet { POST, CANCEL, NONE }

    static volatile Tweet tweet = Tweet.NONE;
    static volatile boolean reviewYes = false;
    static volatile boolean leaveOnBead = false;

    private static final ExecutorService ui = Executors.newSingleThreadExecutor(r -> {
        Thread thread = new Thread(r, "phone-ui");
        thread.setDaemon(true);
        return thread;
    });

    private PhoneAnswers() {}

    static void onTweet() {
        switch (tweet) {
            case POST -> ui.execute(Plumvale::nativePostedTweet);
            case CANCEL -> ui.execute(Plumvale::nativeCancelPostedTweet);
            default -> {}
        }
    }

    static void onReview() {
        if (reviewYes) {
            ui.execute(NativeCodeLauncher::nativeReviewYes);
        }
    }

    static void onBead() {
        if (leaveOnBead) {
            ui.execute(NativeCodeAD::nativeBeadExitBackup);
        }
    }

    /** Waits until every answer handed to the interface thread has been made. */
    static void settle() throws Exception {
        ui.submit(() -> {}).get(5, TimeUnit.SECONDS);
    }
}
