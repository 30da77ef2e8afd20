package org.plumvale.game;

/** The activity's native side: the stored total and the tweet sheet's answers. */
public final class Plumvale {
    private Plumvale() {}

    /**
     * The stored total. With no frame to read it within 2 s, the last one a frame read; before
     * any was read, IllegalStateException says why.
     */
    public static native long nativeRestoreGameTotalScore();

    public static native void nativePostedTweet();

    public static native void nativeCancelPostedTweet();
}
