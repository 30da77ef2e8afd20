/*
 * Holds one picture's RGBA pixels and tells renderers, through a version number, when to upload
 * them again. New pixels pass through adopt, which settles image, size, pending state and version
 * together. loadFileLater instead records just the size and path, and getImage runs decodePending
 * on the first request for pixels.
 */
#include "engine/res/Texture.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/res/ImageDecoder.h"

namespace engine {

namespace {

uint64_t nextTextureId() {
    static uint64_t next = 0;
    return ++next;
}

bool wellFormed(const Image& image) {
    return !image.empty() &&
           image.rgba.size() == image.stride() * static_cast<size_t>(image.height);
}

}  // namespace

Texture::Texture() : id_(nextTextureId()) {}

Texture::~Texture() = default;

Texture* Texture::create() {
    auto* t = new Texture();
    t->clear();
    return finishCreate(t, true);
}

Texture* Texture::createWithImage(Image image) {
    auto* t = new Texture();
    t->setImage(std::move(image));
    return finishCreate(t, true);
}

void Texture::adopt(Image image) {
    // Cancels a deferred file, or the next getImage would decode it over these newer pixels.
    pending_ = false;
    pendingPath_.clear();
    if (!wellFormed(image))
        image = Image(1, 1);
    image_ = std::move(image);
    width_ = image_.width;
    height_ = image_.height;
    ++version_;
}

void Texture::clear() {
    adopt(Image(1, 1));
}

void Texture::setImage(Image image) {
    adopt(std::move(image));
}

bool Texture::loadFileLater(const std::string& path) {
    int width = 0, height = 0;
    if (!ImageDecoder::platform().readSize(path, &width, &height, nullptr))
        return false;
    image_ = Image();
    width_ = width;
    height_ = height;
    pending_ = true;
    pendingPath_ = path;
    ++version_;
    return true;
}

void Texture::decodePending() {
    const std::string path = pendingPath_;
    std::string why;
    Image decoded;
    bool ok = ImageDecoder::platform().decode(path, &decoded, &why);
    // Callers may already have used the listed size, so a mismatch counts as a failure: 64 x 64
    // listed but 128 x 64 decoded gives the empty picture.
    if (ok && (decoded.width != width_ || decoded.height != height_)) {
        ok = false;
        why = "its size changed since it was listed";
    }
    if (!ok)
        ENGINE_LOGE("Texture", "picture \"%s\" cannot be read (%s); showing nothing", path.c_str(),
                    why.c_str());
    // Adopting on failure too ends the pending state, so a bad file is not decoded again on every
    // getImage.
    adopt(ok ? std::move(decoded) : Image(1, 1));
}

bool Texture::loadFile(const std::string& path, std::string* why) {
    // Decoding into a local keeps the current pixels if it fails.
    Image decoded;
    if (!ImageDecoder::platform().decode(path, &decoded, why))
        return false;
    adopt(std::move(decoded));
    return true;
}

}  // namespace engine
