/*
 * Makes temporary directories, writes small PNG pictures with SDL, converts surfaces to engine
 * images and records log lines, all for tests. The PNG writers fill an RGBA surface and pass it to
 * savePng, which makes missing folders first. Failures to make a directory, save or convert are
 * thrown as runtime_error, so a test stops there.
 */
#include "PictureFixtures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate =
            std::filesystem::temp_directory_path() /
            ("plumvale-test-" + std::to_string(getpid()) + "-" + std::to_string(rd() % 1000000));
        // create_directory returns false when the name is already taken, so the loop tries another
        // random number, up to 100 times.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temp dir");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& relative, std::string_view bytes) const {
    auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full.string();
}

namespace {

void savePng(SDL_Surface* surface, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        throw std::runtime_error("cannot write test picture " + path);
    }
}

// Packs the colour for the surface's own format. SDL_FillRect stores it without blending, so alpha
// reaches the file as given.
uint32_t mapColor(SDL_Surface* s, engine::Color4B c) {
    return SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
}

}  // namespace

void writeSolidPng(const std::string& path, int width, int height, engine::Color4B color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, mapColor(s, color));
    savePng(s, path);
    SDL_FreeSurface(s);
}

void writeCellsPng(const std::string& path, int cell, int columns,
                   const std::vector<engine::Color4B>& colors) {
    // Rounds up: 5 colours in 3 columns give (5 + 2) / 3 = 2 rows, and the sixth cell stays
    // transparent. columns must be above zero.
    int rows = static_cast<int>((colors.size() + columns - 1) / columns);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, cell * columns, cell * rows, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    for (size_t i = 0; i < colors.size(); ++i) {
        SDL_Rect r{static_cast<int>(i % columns) * cell, static_cast<int>(i / columns) * cell, cell,
                   cell};
        SDL_FillRect(s, &r, mapColor(s, colors[i]));
    }
    savePng(s, path);
    SDL_FreeSurface(s);
}

engine::Image imageOf(const SDL_Surface* surface) {
    SDL_Surface* rgba =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        throw std::runtime_error(std::string("cannot convert a test picture: ") + SDL_GetError());
    engine::Image image(rgba->w, rgba->h);
    // Rows are copied one at a time because a surface's pitch can be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.row(y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    image.stride());
    SDL_FreeSurface(rgba);
    return image;
}

LogCapture::LogCapture() {
    engine::setLogSink([this](engine::LogPriority, std::string_view tag, std::string_view msg) {
        lines_.push_back(std::string(tag) + ": " + std::string(msg));
    });
}

LogCapture::~LogCapture() {
    engine::setLogSink({});
}

// Counts lines, not occurrences. The tag is part of the stored line, so text can match it too.
size_t LogCapture::count(std::string_view text) const {
    size_t n = 0;
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos)
            ++n;
    }
    return n;
}

}  // namespace testsupport
