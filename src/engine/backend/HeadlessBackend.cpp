/*
 * Builds a backend that draws in memory: Create makes the pixel surface first, then a software
 * renderer on top of it, and frees the surface again if the second step fails, so the constructor
 * receives a complete pair. From then on the object owns both.
 */
#include "engine/backend/HeadlessBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(int width, int height) {
    // Both limits are inclusive: 1x1 and 16384x16384 pass, while 0 or 16385 on either side returns
    // null before SDL allocates anything.
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        Log::Error("Headless", "bad surface size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error("Headless", std::string("cannot make the surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("Headless", std::string("cannot make the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<HeadlessBackend>(new HeadlessBackend(surface, renderer));
}

HeadlessBackend::HeadlessBackend(SDL_Surface* surface, SDL_Renderer* renderer)
    : Backend(renderer, surface->w, surface->h), m_Surface(surface) {
    GetRenderer().SetSoftwareTarget(surface);
}

HeadlessBackend::~HeadlessBackend() {
    // The renderer draws into the surface, so it goes first.
    ReleaseRenderer();
    SDL_FreeSurface(m_Surface);
}

}  // namespace engine
