#pragma once

namespace engine {

// 32-bit pixels a frame is drawn into (not owned): native-endian words 0xAARRGGBB, the top byte
// alpha or unused.
struct FrameBuffer {
    enum class Format { ARGB8888, XRGB8888, Other };
    void* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // bytes from one row to the next
    Format format = Format::ARGB8888;
};

}  // namespace engine
