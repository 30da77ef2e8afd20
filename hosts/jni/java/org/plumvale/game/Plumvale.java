package org.plumvale.game;

/** The activity's native side: the stored total and the tweet sheet's answers. */
public final class Plumvale {
    private Plumvale() {}

    public static native long nativeRestoreGameTotalScore();

    public static native void nativePostedTweet();

    public static native void nativeCancelPostedTweet();
}
