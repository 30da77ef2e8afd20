// The web OffscreenRenderer: the draw list with WebGL into a framebuffer object of the page's
// context, read back with readPixels (what a render texture or a tweet's picture needs).
#include "engine/render/OffscreenRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/web/GlFrame.h"
#include "engine/render/web/WebGlContext.h"

namespace engine {

namespace {

constexpr const char* kTag = "OffscreenRenderer";

// Owns a texture, the framebuffer that wraps it and a GlFrame that draws into it. Each call makes
// the context current before touching GL. render rebuilds what a restored context lost; readImage
// only reads, so until the next render it answers the blank picture.
class FramebufferRenderer : public OffscreenRenderer {
public:
    FramebufferRenderer(int width, int height)
        : context_(webgl::drawingContext()), width_(width), height_(height) {
        webgl::CurrentContext current(context_);
        if (current.ok())
            make();
    }
    ~FramebufferRenderer() override {
        webgl::CurrentContext current(context_);
        release();
    }

    void render(const DrawList& list, const Viewport& viewport) override {
        webgl::CurrentContext current(context_);
        if (!current.ok() || webgl::isLost(context_))
            return;
        if (madeAt_ != webgl::restorations(context_)) {
            // The context was lost and given back: the framebuffer and the picture are gone.
            if (frame_)
                frame_->abandon();
            // Zeroed before release, which then makes no GL call for names that went with the lost
            // context; the abandoned frame_ has none left either.
            framebuffer_ = colour_ = 0;
            release();
            make();
        }
        if (!complete_ || !frame_)
            return;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        Viewport inside = viewport;
        // GlFrame takes its glViewport, its clip space and its scissor flip from viewport.frame,
        // so that must be this picture's size and not the caller's.
        inside.frame = Size(static_cast<float>(width_), static_cast<float>(height_));
        frame_->draw(list, inside);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawn_ = true;
    }

    Image readImage() const override {
        Image image(width_, height_);
        webgl::CurrentContext current(context_);
        // The texture holds a finished picture only if all of these hold. Comparing madeAt_
        // catches a context restored since the last render, where the old framebuffer name no
        // longer counts.
        const bool readable = current.ok() && complete_ && drawn_ && !webgl::isLost(context_) &&
                              madeAt_ == webgl::restorations(context_);
        if (!readable) {
            // As a new native picture: opaque black until something is drawn.
            for (size_t i = 3; i < image.rgba.size(); i += 4)
                image.rgba[i] = 255;
            return image;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // WebGL's rows run bottom to top.
        const size_t row = static_cast<size_t>(width_) * 4;
        std::vector<uint8_t> swap(row);
        // Half the height is enough, as each step swaps two rows: with 5 rows, 0 and 4, then 1 and
        // 3 change places, and row 2 stays.
        for (int y = 0; y < height_ / 2; ++y) {
            uint8_t* top = image.rgba.data() + static_cast<size_t>(y) * row;
            uint8_t* bottom = image.rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
            std::memcpy(swap.data(), top, row);
            std::memcpy(top, bottom, row);
            std::memcpy(bottom, swap.data(), row);
        }
        return image;
    }

private:
    // Needs the context current and any earlier objects released, since it overwrites their names.
    // drawn_ goes back to false because the new texture has no picture yet. frame_ is made even
    // for an incomplete framebuffer, so render tests complete_ as well.
    void make() {
        madeAt_ = webgl::restorations(context_);
        drawn_ = false;
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete_)
            ENGINE_LOGE(kTag, "cannot draw into a %dx%d picture with WebGL", width_, height_);
        frame_ = std::make_unique<GlFrame>();
    }
    // Also fits an object that was never made: names of 0 are skipped, and the reset at the end
    // lets it run twice.
    void release() {
        frame_.reset();
        if (framebuffer_)
            glDeleteFramebuffers(1, &framebuffer_);
        if (colour_)
            glDeleteTextures(1, &colour_);
        framebuffer_ = colour_ = 0;
        complete_ = false;
    }

    webgl::Context context_;
    int width_, height_;
    unsigned colour_ = 0;
    unsigned framebuffer_ = 0;
    bool complete_ = false;
    bool drawn_ = false;
    unsigned madeAt_ = 0;
    std::unique_ptr<GlFrame> frame_;
};

}  // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height) {
    // A side of 0 or less becomes 1, as GL cannot draw into an empty attachment; the image read
    // back then has that size too.
    return std::make_unique<FramebufferRenderer>(std::max(1, width), std::max(1, height));
}

}  // namespace engine
