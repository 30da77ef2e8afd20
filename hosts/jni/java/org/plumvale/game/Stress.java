package org.plumvale.game;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;

/**
 * Every native entry point called from several threads at once while the rendering thread
 * steps frames and, halfway, stalls for longer than a caller waits: what a busy phone shell
 * does to the library. Prints "stress CALLS calls, slowest MS ms".
 */
final class Stress {
    private static final long STALL_MS = 4000;

    private Stress() {}

    static void run(int seconds, int threads, String pictureFile) throws Exception {
        AtomicBoolean going = new AtomicBoolean(true);
        AtomicLong calls = new AtomicLong();
        AtomicLong slowest = new AtomicLong();
        List<Thread> callers = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int first = t;
            Thread caller = new Thread(() -> {
                int turn = first;
                while (going.get()) {
                    long began = System.nanoTime();
                    call(turn++, pictureFile);
                    slowest.accumulateAndGet(System.nanoTime() - began, Math::max);
                    calls.incrementAndGet();
                    try {
                        Thread.sleep(2);
                    } catch (InterruptedException e) {
                        return;
                    }
                }
            }, "caller-" + t);
            caller.start();
            callers.add(caller);
        }
        long end = System.nanoTime() + seconds * 1_000_000_000L;
        boolean stalled = false;
        while (System.nanoTime() < end) {
            ShellDriver.frames(1);
            if (!stalled && System.nanoTime() > end - seconds * 500_000_000L) {
                stalled = true;
                Thread.sleep(STALL_MS);
            }
        }
        going.set(false);
        for (Thread caller : callers) {
            // A caller still waiting for a frame gets one.
            while (caller.isAlive()) {
                ShellDriver.frames(1);
                caller.join(5);
            }
        }
        ShellDriver.print("stress " + calls.get() + " calls, slowest "
            + slowest.get() / 1_000_000 + " ms");
    }

    private static void call(int turn, String pictureFile) {
        try {
            // The answers come often, so that some are asked early in the stall and time out.
            switch (turn % 16) {
                case 0, 4, 8, 12 -> Plumvale.nativeRestoreGameTotalScore();
                case 2, 6, 10, 14 -> NativeCodeAD.nativeGetAspectRatio();
                case 1 -> NativeCodeLauncher.nativeReviewYes();
                case 3 -> PlumvaleRenderer.nativeTouch(PlumvaleRenderer.TOUCH_BEGAN, 7, 160, 300);
                case 5 -> PlumvaleRenderer.nativeTouch(PlumvaleRenderer.TOUCH_ENDED, 7, 160, 300);
                case 7 -> PlumvaleRenderer.nativeBackKey();
                case 9 -> PlumvaleRenderer.nativeOnPause();
                case 11 -> PlumvaleRenderer.nativeOnResume();
                case 13 -> NativeCodeAD.nativeBeadExitBackup();
                default -> {
                    if (turn % 160 == 15) {
                        PlumvaleRenderer.nativeSavePicture(pictureFile);
                    } else if (turn % 32 == 15) {
                        Plumvale.nativePostedTweet();
                    } else {
                        Plumvale.nativeCancelPostedTweet();
                    }
                }
            }
        } catch (IllegalStateException e) {
            // A timed-out answer the library told apart: that is the point.
        }
    }
}
