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
    private static final long STALL_MS = 2500;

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
            switch (turn % 12) {
                case 0 -> Plumvale.nativeRestoreGameTotalScore();
                case 1 -> NativeCodeAD.nativeGetAspectRatio();
                case 2 -> NativeCodeLauncher.nativeReviewYes();
                case 3 -> PlumvaleRenderer.nativeTouch(PlumvaleRenderer.TOUCH_BEGAN, 7, 160, 300);
                case 4 -> PlumvaleRenderer.nativeTouch(PlumvaleRenderer.TOUCH_ENDED, 7, 160, 300);
                case 5 -> PlumvaleRenderer.nativeBackKey();
                case 6 -> PlumvaleRenderer.nativeOnPause();
                case 7 -> PlumvaleRenderer.nativeOnResume();
                case 8 -> Plumvale.nativeCancelPostedTweet();
                case 9 -> NativeCodeAD.nativeBeadExitBackup();
                case 10 -> {
                    if (turn % 120 == 10) {
                        PlumvaleRenderer.nativeSavePicture(pictureFile);
                    }
                }
                default -> Plumvale.nativePostedTweet();
            }
        } catch (IllegalStateException e) {
            // A timed-out answer the library told apart: that is the point.
        }
    }
}
