package org.plumvale.game;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;

/**
 * The phone shell's stand-in for tests: loads the library, brings the renderer up, steps frames
 * and answers the game's prompts as a player would. It reads one command a line from standard
 * input and prints what the game asked of the shell, so a test can drive a whole session:
 *
 *   paths CONTENT DATA | timeserver URL | uptime SECONDS | boot ID | init W H
 *   frames N                       (N frames of 1/60 s; the uptime follows)
 *   answer tweet post|cancel|none | answer review yes|no | answer bead yes|no
 *   touch began|moved|ended X Y | back | pause | resume | picture FILE
 *   posted-tweet | cancel-tweet | review-yes | bead-exit      (the shell calling in)
 *   thread COMMAND                 (the same, from a second Java thread, then waits for it)
 *   stalled COMMAND                (the same, while the rendering thread runs no frame)
 *   burst N COMMAND                (N times from a second thread, no frame meanwhile)
 *   threads N COMMAND              (from N new threads, one after another)
 *   timed COMMAND                  (then print "took MS")
 *   renderer W H FRAMES            (a rendering thread of its own: init, frames 5 ms apart,
 *                                   then it ends)
 *   spin-renderer W H              (a rendering thread that renders until the process ends)
 *   spin COMMAND                   (a thread that repeats COMMAND until the process ends)
 *   stress SECONDS THREADS FILE    (THREADS threads call every entry point while frames run
 *                                   and stall once; print the count and the slowest call)
 *   total | aspect | picture FILE  (print the entry point's answer, or "... failed REASON")
 *   calls                          (print "call LINE" for each call since the last one)
 *   settle                         (wait for the answers on the interface thread)
 *   exit                           (System.exit(0) there and then, whatever still runs)
 */
public final class ShellDriver {
    private static int framesSinceSecond = 0;
    private static final Object output = new Object();

    private ShellDriver() {}

    public static void main(String[] args) throws Exception {
        BufferedReader in =
            new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        String line;
        int number = 0;
        while ((line = in.readLine()) != null) {
            ++number;
            line = line.trim();
            if (line.isEmpty() || line.startsWith("#")) {
                continue;
            }
            try {
                run(line.split("\\s+"));
            } catch (RuntimeException e) {
                print("error " + number + " " + e.getMessage());
                System.exit(2);
            }
        }
        print("done");
    }

    private static void run(String[] words) throws Exception {
        switch (words[0]) {
            case "paths" -> PlumvaleRenderer.nativeSetPaths(words[1], words[2]);
            case "timeserver" -> PlumvaleRenderer.nativeSetTimeServer(words[1]);
            case "uptime" -> NativeCodeLauncher.setUptime(Long.parseLong(words[1]));
            case "boot" -> NativeCodeLauncher.setBootId(words.length > 1 ? words[1] : null);
            case "init" -> PlumvaleRenderer.nativeInit(
                Integer.parseInt(words[1]), Integer.parseInt(words[2]));
            case "frames" -> frames(Integer.parseInt(words[1]));
            case "wait" -> Thread.sleep(Long.parseLong(words[1]));
            case "answer" -> answer(words[1], words[2]);
            case "touch" -> PlumvaleRenderer.nativeTouch(phase(words[1]), 1,
                Float.parseFloat(words[2]), Float.parseFloat(words[3]));
            case "back" -> PlumvaleRenderer.nativeBackKey();
            case "pause" -> PlumvaleRenderer.nativeOnPause();
            case "resume" -> PlumvaleRenderer.nativeOnResume();
            case "picture" -> answer("picture", () -> PlumvaleRenderer.nativeSavePicture(words[1]));
            case "posted-tweet" -> Plumvale.nativePostedTweet();
            case "cancel-tweet" -> Plumvale.nativeCancelPostedTweet();
            case "review-yes" -> NativeCodeLauncher.nativeReviewYes();
            case "bead-exit" -> NativeCodeAD.nativeBeadExitBackup();
            case "total" -> answer("total", Plumvale::nativeRestoreGameTotalScore);
            case "aspect" -> answer("aspect", NativeCodeAD::nativeGetAspectRatio);
            case "thread" -> {
                Thread other = inThread(rest(words, 1));
                // A call with an answer waits for a frame: keep rendering until the thread is done.
                while (other.isAlive()) {
                    PlumvaleRenderer.nativeRender();
                    other.join(5);
                }
            }
            case "stalled" -> {
                Thread other = inThread(rest(words, 1));
                other.join(20000);
            }
            case "burst" -> {
                int times = Integer.parseInt(words[1]);
                String[] command = rest(words, 2);
                Thread other = new Thread(() -> {
                    for (int i = 0; i < times; ++i) {
                        runQuietly(command);
                    }
                }, "burst");
                other.start();
                other.join(20000);
            }
            case "threads" -> {
                int count = Integer.parseInt(words[1]);
                for (int i = 0; i < count; ++i) {
                    inThread(rest(words, 2)).join(20000);
                }
            }
            case "timed" -> {
                long began = System.nanoTime();
                run(rest(words, 1));
                print("took " + (System.nanoTime() - began) / 1000000);
            }
            case "renderer" -> {
                Thread renderer = new Thread(() -> {
                    PlumvaleRenderer.nativeInit(
                        Integer.parseInt(words[1]), Integer.parseInt(words[2]));
                    // Paced a little, so that the time server's answer comes within the frames
                    // even on a loaded machine.
                    for (int i = Integer.parseInt(words[3]); i > 0; --i) {
                        frames(1);
                        try {
                            Thread.sleep(5);
                        } catch (InterruptedException e) {
                            return;
                        }
                    }
                }, "renderer");
                renderer.start();
                renderer.join();
            }
            case "spin-renderer" -> forever(() -> {
                PlumvaleRenderer.nativeInit(
                    Integer.parseInt(words[1]), Integer.parseInt(words[2]));
                for (;;) {
                    frames(1);
                }
            });
            case "spin" -> {
                String[] command = rest(words, 1);
                forever(() -> {
                    for (;;) {
                        runQuietly(command);
                    }
                });
            }
            case "stress" -> Stress.run(
                Integer.parseInt(words[1]), Integer.parseInt(words[2]), words[3]);
            case "exit" -> {
                print("exit");
                System.exit(0);
            }
            case "settle" -> PhoneAnswers.settle();
            case "calls" -> {
                for (String call : CallLog.take()) {
                    print("call " + call);
                }
            }
            default -> throw new RuntimeException("unknown command " + words[0]);
        }
        System.out.flush();
    }

    /** Frames of 1/60 s on this thread; the device's uptime runs with them, as on a phone. */
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            PlumvaleRenderer.nativeRender();
            synchronized (output) {
                if (++framesSinceSecond == 60) {
                    framesSinceSecond = 0;
                    NativeCodeLauncher.setUptime(NativeCodeLauncher.getSystemUptime() + 1);
                }
            }
        }
    }

    static void print(String line) {
        synchronized (output) {
            System.out.println(line);
            System.out.flush();
        }
    }

    interface Call {
        Object get();
    }

    /** An entry point's answer, or the failure it reported instead of one. */
    private static void answer(String name, Call call) {
        try {
            print(name + " " + call.get());
        } catch (IllegalStateException e) {
            print(name + " failed " + e.getMessage());
        }
    }

    private static String[] rest(String[] words, int from) {
        return java.util.Arrays.copyOfRange(words, from, words.length);
    }

    static void runQuietly(String[] command) {
        try {
            run(command);
        } catch (Exception e) {
            throw new RuntimeException(e);
        }
    }

    private static Thread inThread(String[] command) {
        Thread other = new Thread(() -> runQuietly(command), "second");
        other.start();
        return other;
    }

    private static void forever(Runnable body) {
        Thread spinning = new Thread(body, "spin");
        spinning.setDaemon(true);
        spinning.start();
    }

    private static void answer(String what, String how) {
        switch (what) {
            case "tweet" -> PhoneAnswers.tweet = PhoneAnswers.Tweet.valueOf(how.toUpperCase());
            case "review" -> PhoneAnswers.reviewYes = how.equals("yes");
            case "bead" -> PhoneAnswers.leaveOnBead = how.equals("yes");
            default -> throw new RuntimeException("unknown answer " + what);
        }
    }

    private static int phase(String word) {
        return switch (word) {
            case "began" -> PlumvaleRenderer.TOUCH_BEGAN;
            case "moved" -> PlumvaleRenderer.TOUCH_MOVED;
            case "ended" -> PlumvaleRenderer.TOUCH_ENDED;
            default -> PlumvaleRenderer.TOUCH_CANCELLED;
        };
    }
}
