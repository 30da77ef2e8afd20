package org.plumvale.game;

/** The advertising bridge the game calls. This test shell records every call. */
public final class NativeCodeAD {
    private NativeCodeAD() {}

    public static void initADynamic() { CallLog.add("initADynamic"); }
    public static void initAst() { CallLog.add("initAst"); }
    public static void initBead() { CallLog.add("initBead"); }
    public static void notificationConversionAst() { CallLog.add("notificationConversionAst"); }
    public static void displayAst() { CallLog.add("displayAst"); }
    public static void nonDisplayAst() { CallLog.add("nonDisplayAst"); }
    public static void displayBead() {
        CallLog.add("displayBead");
        PhoneAnswers.onBead();
    }
    public static void displayADynamic(boolean show) { CallLog.add("displayADynamic", show); }
    public static void displayAstForResult() { CallLog.add("displayAstForResult"); }

    /** The player left through the exit screen: save the farm. */
    public static native void nativeBeadExitBackup();

    /** Height over width; with no frame within 2 s, the last one given (else IllegalStateException). */
    public static native float nativeGetAspectRatio();
}
