#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;

namespace engine {

// A picture's pixels, kept in memory as an RGBA surface so that its size is known with no window
// or renderer. Renderers upload their own copy on first use and upload again when `version`
// changes (after a reload or new pixels).
class Texture : public Ref {
public:
    // An empty (transparent) 1 x 1 picture.
    static Texture* create();
    // Takes a copy of the surface's pixels converted to RGBA; null surface gives 1 x 1.
    static Texture* createWithSurface(SDL_Surface* surface);
    ~Texture() override;

    // Reads the picture from a full path; false (and the pixels unchanged) when it cannot be read.
    bool loadFile(const std::string& path, std::string* why = nullptr);
    // Takes a PNG file's size from its header now and decodes its pixels when they are first
    // asked for (most of a launch's pictures are not drawn in its first frames, or ever
    // headless). False (and nothing changed) when the file is no readable PNG.
    bool loadFileLater(const std::string& path);
    // Whether the pixels are still to be decoded from the file.
    bool isPending() const { return pending_; }
    // Decodes a picture file into a new RGBA surface, or null (with the reason in `why`).
    static SDL_Surface* decodeFile(const std::string& path, std::string* why = nullptr);
    void setSurface(SDL_Surface* surface);  // copies; null gives the empty 1 x 1
    void clear();                           // back to the empty 1 x 1

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The picture's size in pixels, as a size.
    Size getContentSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    // The pixels, decoded first if they are still pending (a file that turns out unreadable
    // then gives the empty 1 x 1, logged).
    SDL_Surface* getSurface() const {
        if (pending_)
            const_cast<Texture*>(this)->decodePending();
        return surface_;
    }

    // Unique for the life of the process, unlike the object's address.
    uint64_t getId() const { return id_; }
    // Changes whenever the pixels change; renderers compare it with their uploaded copy.
    uint64_t getVersion() const { return version_; }
    // Makes every renderer upload the pixels again (the renderer re-init path).
    void invalidate() { ++version_; }

private:
    Texture();
    void adopt(SDL_Surface* converted);
    void decodePending();

    SDL_Surface* surface_ = nullptr;
    int width_ = 1;
    int height_ = 1;
    uint64_t id_;
    uint64_t version_ = 1;
    bool pending_ = false;
    std::string pendingPath_;
};

}  // namespace engine
