#include "engine/res/Texture.h"

#include "engine/base/Create.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

uint64_t nextTextureId() {
    static uint64_t next = 0;
    return ++next;
}

SDL_Surface* emptySurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (s)
        SDL_FillRect(s, nullptr, 0);
    return s;
}

}  // namespace

Texture::Texture() : id_(nextTextureId()) {}

Texture::~Texture() {
    if (surface_)
        SDL_FreeSurface(surface_);
}

Texture* Texture::create() {
    auto* t = new Texture();
    t->clear();
    return finishCreate(t, true);
}

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    auto* t = new Texture();
    t->setSurface(surface);
    return finishCreate(t, true);
}

void Texture::adopt(SDL_Surface* converted) {
    if (!converted)
        converted = emptySurface();
    if (surface_)
        SDL_FreeSurface(surface_);
    surface_ = converted;
    width_ = surface_ ? surface_->w : 1;
    height_ = surface_ ? surface_->h : 1;
    ++version_;
}

void Texture::clear() {
    adopt(emptySurface());
}

void Texture::setSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        clear();
        return;
    }
    adopt(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
}

SDL_Surface* Texture::decodeFile(const std::string& path, std::string* why) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (why)
            *why = IMG_GetError();
        return nullptr;
    }
    if (loaded->w <= 0 || loaded->h <= 0) {
        SDL_FreeSurface(loaded);
        if (why)
            *why = "no pixels";
        return nullptr;
    }
    // A picture decoded as RGBA already is kept as it is: no second copy of its pixels.
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32)
        return loaded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted && why)
        *why = SDL_GetError();
    return converted;
}

bool Texture::loadFile(const std::string& path) {
    SDL_Surface* decoded = decodeFile(path);
    if (!decoded)
        return false;
    adopt(decoded);
    return true;
}

}  // namespace engine
