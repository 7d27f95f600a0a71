#pragma once
// HeadlessBackend: draws with SDL's software renderer into a surface of a fixed size, with no window
// and no video driver. Input comes only from Inject. Tests and screenshots use it.
#include <memory>

#include "engine/backend/Backend.h"

struct SDL_Surface;

namespace engine {

class HeadlessBackend : public Backend {
public:
    // Null (logged) for a size below 1 or when SDL cannot make the renderer.
    static std::unique_ptr<HeadlessBackend> Create(int width = 540, int height = 960);
    ~HeadlessBackend() override;

    // The drawn pixels (SDL_PIXELFORMAT_ARGB8888).
    SDL_Surface* Surface() const { return m_Surface; }

private:
    HeadlessBackend(SDL_Surface* surface, SDL_Renderer* renderer);
    SDL_Surface* m_Surface;
};

}  // namespace engine
