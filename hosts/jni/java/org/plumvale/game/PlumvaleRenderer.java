package org.plumvale.game;

/**
 * The rendering surface's native side. The thread that calls nativeInit is the rendering thread;
 * it then calls nativeRender once a frame (on any other thread nativeRender does nothing).
 */
public final class PlumvaleRenderer {
    static {
        System.loadLibrary("plumvale_jni");
    }

    private PlumvaleRenderer() {}

    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    public static native void nativeSetPaths(String contentDir, String dataDir);

    public static native void nativeSetTimeServer(String baseUrl);

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** A touch in the surface's pixels, y downwards. */
    public static native void nativeTouch(int phase, int id, float x, float y);

    public static native void nativeBackKey();

    /**
     * The current picture as a PNG file; false when it could not be written. With no frame to
     * take it within 2 s (or while the library shuts down) IllegalStateException says why.
     */
    public static native boolean nativeSavePicture(String path);
}
