#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/res/Image.h"

namespace engine {

// A picture's pixels, kept in memory as RGBA so that its size is known with no window or
// renderer. Renderers upload their own copy on first use and upload again when `version`
// changes (after a reload or new pixels).
class Texture : public Ref {
public:
    // An empty (transparent) 1 x 1 picture.
    static Texture* create();
    // Takes the picture's pixels; an empty picture gives 1 x 1.
    static Texture* createWithImage(Image image);
    ~Texture() override;

    // Reads the picture from a full path; false (and the pixels unchanged) when it cannot be read.
    bool loadFile(const std::string& path, std::string* why = nullptr);
    // Takes a picture file's size now and decodes its pixels when they are first asked for (most
    // of a launch's pictures are not drawn in its first frames, or ever headless). False (and
    // nothing changed) when the decoder cannot size the file so.
    bool loadFileLater(const std::string& path);
    // Whether the pixels are still to be decoded from the file.
    bool isPending() const { return pending_; }
    // Takes new pixels; an empty picture (or one whose bytes do not match its size) gives the
    // empty 1 x 1.
    void setImage(Image image);
    void clear();  // back to the empty 1 x 1

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The picture's size in pixels, as a size.
    Size getContentSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    // The pixels, decoded first if they are still pending (a file that turns out unreadable
    // then gives the empty 1 x 1, logged).
    const Image& getImage() const {
        if (pending_)
            const_cast<Texture*>(this)->decodePending();
        return image_;
    }

    // Unique for the life of the process, unlike the object's address.
    uint64_t getId() const { return id_; }
    // Changes whenever the pixels change; renderers compare it with their uploaded copy.
    uint64_t getVersion() const { return version_; }
    // Makes every renderer upload the pixels again (the renderer re-init path).
    void invalidate() { ++version_; }

private:
    Texture();
    void adopt(Image image);
    void decodePending();

    Image image_;
    int width_ = 1;
    int height_ = 1;
    uint64_t id_;
    uint64_t version_ = 1;
    bool pending_ = false;
    std::string pendingPath_;
};

}  // namespace engine
