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
 *   total | aspect                 (print the entry point's answer)
 *   calls                          (print "call LINE" for each call since the last one)
 *   settle                         (wait for the answers on the interface thread)
 */
public final class ShellDriver {
    private static int framesSinceSecond = 0;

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
                System.out.println("error " + number + " " + e.getMessage());
                System.exit(2);
            }
        }
        System.out.println("done");
        System.out.flush();
    }

    private static void run(String[] words) throws Exception {
        switch (words[0]) {
            case "paths" -> PlumvaleRenderer.nativeSetPaths(words[1], words[2]);
            case "timeserver" -> PlumvaleRenderer.nativeSetTimeServer(words[1]);
            case "uptime" -> NativeCodeLauncher.setUptime(Long.parseLong(words[1]));
            case "boot" -> NativeCodeLauncher.setBootId(words.length > 1 ? words[1] : null);
            case "init" -> PlumvaleRenderer.nativeInit(
                Integer.parseInt(words[1]), Integer.parseInt(words[2]));
            case "frames" -> {
                // The device's uptime runs with the frames, as on a phone.
                int frames = Integer.parseInt(words[1]);
                for (int i = 0; i < frames; ++i) {
                    PlumvaleRenderer.nativeRender();
                    if (++framesSinceSecond == 60) {
                        framesSinceSecond = 0;
                        NativeCodeLauncher.setUptime(NativeCodeLauncher.getSystemUptime() + 1);
                    }
                }
            }
            case "wait" -> Thread.sleep(Long.parseLong(words[1]));
            case "answer" -> answer(words[1], words[2]);
            case "touch" -> PlumvaleRenderer.nativeTouch(phase(words[1]), 1,
                Float.parseFloat(words[2]), Float.parseFloat(words[3]));
            case "back" -> PlumvaleRenderer.nativeBackKey();
            case "pause" -> PlumvaleRenderer.nativeOnPause();
            case "resume" -> PlumvaleRenderer.nativeOnResume();
            case "picture" -> System.out.println(
                "picture " + PlumvaleRenderer.nativeSavePicture(words[1]));
            case "posted-tweet" -> Plumvale.nativePostedTweet();
            case "cancel-tweet" -> Plumvale.nativeCancelPostedTweet();
            case "review-yes" -> NativeCodeLauncher.nativeReviewYes();
            case "bead-exit" -> NativeCodeAD.nativeBeadExitBackup();
            case "total" -> System.out.println("total " + Plumvale.nativeRestoreGameTotalScore());
            case "aspect" -> System.out.println("aspect " + NativeCodeAD.nativeGetAspectRatio());
            case "thread" -> {
                String[] rest = java.util.Arrays.copyOfRange(words, 1, words.length);
                Thread other = new Thread(() -> {
                    try {
                        run(rest);
                    } catch (Exception e) {
                        throw new RuntimeException(e);
                    }
                }, "second");
                other.start();
                // A call with an answer waits for a frame: keep rendering until the thread is done.
                while (other.isAlive()) {
                    PlumvaleRenderer.nativeRender();
                    other.join(5);
                }
            }
            case "settle" -> PhoneAnswers.settle();
            case "calls" -> {
                for (String call : CallLog.take()) {
                    System.out.println("call " + call);
                }
            }
            default -> throw new RuntimeException("unknown command " + words[0]);
        }
        System.out.flush();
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
