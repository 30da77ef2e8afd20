/*
 * Turns a draw list into ready-made copy records once, in the constructor, so that repeated draws
 * pay only for SDL's own work. The constructor maps each quad to frame pixels and makes SDL
 * textures as it meets new pictures, and draw() then replays the records in list order onto a
 * cleared surface. Nothing is read from the list or viewport afterwards, so later changes to them
 * don't show.
 */
#pragma once

// The floor the engine's software draw is held against: the quads of a draw list as plain SDL
// copies, one SDL_RenderCopyF (or ...ExF when mirrored) of each picture's texels to its
// rectangle, tinted and clipped as the list says, into a surface of the frame's size.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "SdlViews.h"
#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"
#include "engine/res/Texture.h"

// The same pictures as plain copies: each textured quad of the list one SDL_RenderCopyF (or
// ...ExF when mirrored) of its texels to its rectangle, tinted and clipped as the list says.
class PlainDraw {
public:
    PlainDraw(const engine::DrawList& list, const engine::Viewport& viewport, int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        for (const engine::DrawQuad& quad : list.quads()) {
            Copy copy;
            engine::Vec2 p[4];
            for (int i = 0; i < 4; ++i)
                p[i] = viewport.designToFrame(quad.corners[i]);
            // The bounds of the four corners: a rotated quad becomes its upright enclosing
            // rectangle.
            const float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
            const float maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
            const float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
            const float maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
            copy.frame = {minX, minY, maxX - minX, maxY - minY};
            // Frame y grows downwards, so corner 3 normally lies above corner 0. With corners 0, 1
            // and 3 at (10,50), (30,50) and (10,20) nothing flips; with corner 1 at x = -10 the
            // copy is mirrored horizontally.
            copy.flip = (p[1].x < p[0].x ? SDL_FLIP_HORIZONTAL : 0) |
                        (p[3].y > p[0].y ? SDL_FLIP_VERTICAL : 0);
            copy.source = {static_cast<int>(quad.source.origin.x),
                           static_cast<int>(quad.source.origin.y),
                           static_cast<int>(quad.source.size.width),
                           static_cast<int>(quad.source.size.height)};
            copy.color = quad.color;
            copy.texture = quad.texture ? textureOf(quad.texture) : nullptr;
            // A negative index means the quad has no clip.
            copy.clipped = quad.clip >= 0;
            if (copy.clipped) {
                const engine::Rect& c = list.clips()[quad.clip];
                const engine::Vec2 a = viewport.designToFrame(c.origin);
                const engine::Vec2 b =
                    viewport.designToFrame(engine::Vec2(c.getMaxX(), c.getMaxY()));
                // The smaller coordinate and the absolute difference give a valid rectangle even
                // where the mapping turns the y axis over.
                copy.clip = {
                    static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                    static_cast<int>(std::abs(b.x - a.x)), static_cast<int>(std::abs(b.y - a.y))};
            }
            copies_.push_back(copy);
        }
    }

    ~PlainDraw() {
        // Textures belong to the renderer and the renderer draws into the surface, so they go in
        // that order.
        for (auto& [id, texture] : textures_)
            SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void draw() {
        // Set again for every frame, because untextured quads change the draw colour.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Copy& c : copies_) {
            // Null lifts the clip left by the previous quad.
            SDL_RenderSetClipRect(renderer_, c.clipped ? &c.clip : nullptr);
            if (!c.texture) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer_, &c.frame);
                continue;
            }
            // The tint is kept in the texture, which many copies may share, so each copy sets its
            // own.
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.flip) {
                SDL_RenderCopyExF(renderer_, c.texture, &c.source, &c.frame, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(c.flip));
            } else {
                SDL_RenderCopyF(renderer_, c.texture, &c.source, &c.frame);
            }
        }
        // SDL may queue commands; flushing makes the pixels land before draw() returns, inside a
        // caller's timing.
        SDL_RenderFlush(renderer_);
    }

    size_t copies() const { return copies_.size(); }

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        SDL_FRect frame{};
        int flip = 0;
        engine::Color4B color;
        bool clipped = false;
        SDL_Rect clip{};
    };

    // One SDL texture per texture id, made at first use. SDL copies the pixels into it, so the
    // view can be freed at once.
    SDL_Texture* textureOf(const engine::Texture* texture) {
        auto found = textures_.find(texture->getId());
        if (found != textures_.end())
            return found->second;
        SDL_Surface* view = sdlViewOf(texture->getImage());
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, view);
        SDL_FreeSurface(view);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        textures_[texture->getId()] = made;
        return made;
    }

    // Declared before the renderer, since members initialise in this order and the renderer needs
    // the surface.
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, SDL_Texture*> textures_;
    std::vector<Copy> copies_;
};
