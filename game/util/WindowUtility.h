#pragma once

// Screen-scale factors computed once at launch from the design size, and the scaling of the
// layers' fixed positions, offsets and sizes by them.
class WindowUtility {
public:
    static constexpr float kReferenceWidth = 640.0f;
    static constexpr float kReferenceHeight = 960.0f;

    // Sets the scales from the design size; 0 until this has run.
    static void calculateDisplayScale(float width, float height);

    static float resizeWidthOnDisplayType(float x) { return x * displayTypeScaleX_; }
    static float resizeHeightOnDisplayType(float y) { return y * displayTypeScaleY_; }

    static float getScaleX() { return scaleX_; }
    static float getScaleY() { return scaleY_; }
    // 1.0 for designs at least as large as the reference, 0.5 for smaller ones.
    static float getDisplayTypeScaleX() { return displayTypeScaleX_; }
    static float getDisplayTypeScaleY() { return displayTypeScaleY_; }

private:
    static inline float scaleX_ = 0;
    static inline float scaleY_ = 0;
    static inline float displayTypeScaleX_ = 0;
    static inline float displayTypeScaleY_ = 0;
};
