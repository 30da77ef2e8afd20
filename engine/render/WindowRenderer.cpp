/*
 * Draws frames into an SDL window by one of two paths, picked once in the constructor: SDL's
 * accelerated renderer, or the compositor writing straight into the window surface. A non-null
 * accelerated_ marks the first path, and the later calls branch on it. A frame runs in a fixed
 * order: the draw list, the overlay, a capture if one is pending, and last the present, so a
 * captured picture includes the overlay.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

namespace {

constexpr const char* kTag = "WindowRenderer";

// The window surface's pixels as the compositor draws into them.
FrameBuffer frameBufferOf(SDL_Surface* surface) {
    FrameBuffer fb;
    if (!surface)
        return fb;
    fb.pixels = surface->pixels;
    fb.width = surface->w;
    fb.height = surface->h;
    fb.pitch = surface->pitch;
    const uint32_t format = surface->format->format;
    // SDL's RGB888 is a 32-bit format with an unused top byte, which is why it maps to XRGB8888.
    fb.format = format == SDL_PIXELFORMAT_ARGB8888 ? FrameBuffer::Format::ARGB8888
                : format == SDL_PIXELFORMAT_RGB888 ? FrameBuffer::Format::XRGB8888
                                                   : FrameBuffer::Format::Other;
    if (fb.format == FrameBuffer::Format::Other)
        ENGINE_LOGE(kTag, "cannot draw into a surface of format %s",
                    SDL_GetPixelFormatName(format));
    return fb;
}

// SDL's accelerated renderer drawing into the window.
class AcceleratedRenderer : public SdlRenderer {
public:
    // The setter is protected in the base class, so this subclass is what lets the window code
    // hand over a renderer; it is destroyed along with this object.
    explicit AcceleratedRenderer(SDL_Renderer* renderer) { setSdlRenderer(renderer); }
    void render(const DrawList& list, const Viewport& viewport) override {
        drawList(list, viewport);
    }
};

// The name OpenGL gives its renderer while the SDL renderer's context is current, or empty.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six characters accepts the "opengles" drivers along with "opengl". Other backends,
    // or no current context, give an empty name.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext())
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time through SDL, so this code needs no link to an OpenGL library.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

// Mesa's and others' OpenGL drawn on the CPU: slower here than the compositor.
bool drawnInSoftware(const std::string& glName) {
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        // A match anywhere in the name counts, since drivers add details around it. An empty name
        // matches nothing, so a backend other than OpenGL is kept as accelerated.
        if (glName.find(cpu) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

WindowRenderer::WindowRenderer(SDL_Window* window, Path path) : window_(window) {
    if (path != Path::Software) {
        // The index -1 lets SDL take the first driver that supports both flags.
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) {
            ENGINE_LOGW(kTag, "no accelerated renderer (%s)", SDL_GetError());
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            const std::string gl = glRendererName(renderer);
            const std::string name = std::string(info.name ? info.name : "?") +
                                     (gl.empty() ? std::string() : " on " + gl);
            // Only the automatic choice turns down OpenGL that runs on the CPU; a path that asks
            // for acceleration outright keeps it.
            if (path == Path::Automatic && drawnInSoftware(gl)) {
                // This renderer has to go before startSoftware asks for the window surface,
                // because SDL does not support using both on one window.
                SDL_DestroyRenderer(renderer);
                description_ = "software (" + name + " draws on the CPU)";
            } else {
                accelerated_ = std::make_unique<AcceleratedRenderer>(renderer);
                description_ = "accelerated (" + name + ")";
            }
        }
    }
    if (!accelerated_) {
        // A description set above, when a CPU-drawn renderer was turned down, is kept because it
        // tells the reason for the fallback.
        if (description_.empty())
            description_ = path == Path::Software ? "software (asked for)" : "software";
        softwareReady_ = startSoftware();
        if (!softwareReady_)
            ENGINE_LOGE(kTag, "cannot draw into the window: %s", SDL_GetError());
    }
    ENGINE_LOGI(kTag, "drawing: %s", description_.c_str());
}

WindowRenderer::~WindowRenderer() {
    compositor_.detach();
    accelerated_.reset();
}

bool WindowRenderer::startSoftware() {
    // Without this SDL may back the window surface with an OpenGL texture again; off, X11 gets
    // the frame through shared memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL reads the hint when it creates the surface, so the hint must be set before this call.
    return SDL_GetWindowSurface(window_) != nullptr;
}

bool WindowRenderer::isValid() const {
    return accelerated_ ? accelerated_->getSdlRenderer() != nullptr : softwareReady_;
}

Size WindowRenderer::getFrameSize() const {
    int w = 0, h = 0;
    if (accelerated_) {
        if (accelerated_->getSdlRenderer())
            SDL_GetRendererOutputSize(accelerated_->getSdlRenderer(), &w, &h);
    } else if (softwareReady_) {
        // Asks for pixels, not window units: on a high-DPI display the two differ, and the surface
        // is measured in pixels.
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    }
    return Size(static_cast<float>(w), static_cast<float>(h));
}

SDL_Renderer* WindowRenderer::getSdlRenderer() {
    if (accelerated_)
        return accelerated_->getSdlRenderer();
    // The surface is fetched anew on each call, as a resize replaces it; callers should likewise
    // ask again and not hold on to the result.
    return softwareReady_ ? compositor_.sdlRenderer(frameBufferOf(SDL_GetWindowSurface(window_)))
                          : nullptr;
}

void WindowRenderer::render(const DrawList& list, const Viewport& viewport) {
    if (!isValid())
        return;
    if (accelerated_) {
        accelerated_->render(list, viewport);
    } else {
        // The window surface is made again after a resize: the compositor follows it.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // Leaving here skips the capture too, so a pending path stays set for the next frame that
        // is drawn.
        if (!surface)
            return;
        // Remembers whether the lock was taken, so that the unlock is paired with it. The unlock
        // comes ahead of the capture, since SDL refuses to blit from a locked surface.
        const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
        compositor_.draw(list, viewport, frameBufferOf(surface));
        if (locked)
            SDL_UnlockSurface(surface);
    }
    if (overlay_) {
        SDL_Renderer* sdl = getSdlRenderer();
        overlay_(sdl, viewport);
        // SDL batches draw commands; without the flush the overlay could still be queued when the
        // surface is captured and shown.
        if (sdl && !accelerated_)
            SDL_RenderFlush(sdl);
    }
    // Has to come before the present, after which the contents of the accelerated back buffer are
    // undefined.
    if (!capturePath_.empty())
        capture();
    if (accelerated_)
        SDL_RenderPresent(accelerated_->getSdlRenderer());
    else
        SDL_UpdateWindowSurface(window_);
}

void WindowRenderer::capture() {
    std::string path;
    // The swap empties the member, so one request makes one attempt, and a failed capture is not
    // repeated on the next frame.
    path.swap(capturePath_);
    Size size = getFrameSize();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.width),
                                       static_cast<int>(size.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return;
    // Written beside and renamed, so a reader never sees half a picture.
    const std::string partial = path + ".partial";
    bool read = false;
    if (accelerated_) {
        read = SDL_RenderReadPixels(accelerated_->getSdlRenderer(), nullptr,
                                    SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        // The blit also converts from the window's pixel format to the ARGB8888 of the copy.
        read = SDL_BlitSurface(surface, nullptr, shot, nullptr) == 0;
    }
    bool ok = read && IMG_SavePNG(shot, partial.c_str()) == 0 &&
              std::rename(partial.c_str(), path.c_str()) == 0;
    if (!ok)
        ENGINE_LOGE(kTag, "cannot capture the frame to \"%s\": %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
}

}  // namespace engine
