package org.plumvale.game;

import java.util.ArrayList;
import java.util.List;

/** What the game asked of the shell, in order: one line per call, "name arg1 arg2 ...". */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    static synchronized void add(String name, Object... args) {
        StringBuilder line = new StringBuilder(name);
        for (Object arg : args) {
            line.append(' ').append(arg);
        }
        calls.add(line.toString());
    }

    /** The calls so far, leaving the log empty. */
    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
