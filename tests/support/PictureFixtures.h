#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/res/Image.h"

struct SDL_Surface;

// Readable geometry in test failures.
namespace engine {
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{(" << r.origin.x << ", " << r.origin.y << "), " << r.size.width << " x "
        << r.size.height << "}";
}
}  // namespace engine

namespace testsupport {

// A fresh directory under the system temp dir, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a file (making folders as needed) and returns its full path.
    std::string write(const std::string& relative, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// Writes a PNG of one colour, or of cells of the given colours laid out left to right, top to
// bottom (`columns` per row, each `cell` pixels square).
void writeSolidPng(const std::string& path, int width, int height, engine::Color4B color);
void writeCellsPng(const std::string& path, int cell, int columns,
                   const std::vector<engine::Color4B>& colors);

// The surface's pixels as engine pixels (any 32-bit or other SDL format, converted).
engine::Image imageOf(const SDL_Surface* surface);

// Collects every log line while alive (and keeps them off stderr).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Lines that contain the text.
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace testsupport
