#pragma once
// Texture: an image held as a CPU surface (ARGB8888, SDL's fastest format to blend) and uploaded on demand to
// whichever SDL renderer draws it, so textures can be made before any backend exists and survive a backend
// change. Always owned through std::shared_ptr (Create* / Load* hand one out).
// Sprite: a rect of a texture with 9-slice borders and a pixels-per-unit scale.
// TextureCache: textures by packaged-asset path, loaded on first use and kept while anyone holds them:
// a picture no screen uses any more is freed, and loaded again when it is next asked for.
//
// Thread safety: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Math.h"
#include "engine/core/UIRect.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A transparent texture of the given size; null (logged) for a size below 1 or too large.
    static std::shared_ptr<Texture> Create(int width, int height, const std::string& name = "");
    // Loads a PNG (or any format SDL_image reads) from a file path; null (logged) on failure.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    // Decodes an image held in memory; null (logged) on failure.
    static std::shared_ptr<Texture> LoadMemory(const void* data, size_t size, const std::string& name = "");
    // Takes a copy of `surface` converted to ARGB8888; null (logged) on failure. The caller keeps `surface`.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& name = "");

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::string& Name() const { return m_Name; }

    // The pixels (SDL_PIXELFORMAT_ARGB8888). Call MarkDirty after writing to them.
    SDL_Surface* Surface() const { return m_Surface; }
    // Colour of one pixel, (0, 0) at the top-left of the image; Clear outside it.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Fills the whole texture with one colour.
    void Fill(Color c);
    // The GPU copy is refreshed before the next draw.
    void MarkDirty() { ++m_Version; }
    // Bilinear filtering (default) or nearest-pixel.
    bool Linear() const { return m_Linear; }
    void SetLinear(bool linear);

    // The texture uploaded to `renderer` (created or refreshed when needed); null on failure.
    // Backends call it while drawing; one renderer at a time is cached.
    SDL_Texture* Bind(SDL_Renderer* renderer) const;
    // Drops the GPU copy.
    void ReleaseGpu() const;
    // Drops every texture's copy on `renderer`; a backend calls it before destroying its renderer.
    static void ReleaseRenderer(SDL_Renderer* renderer);

private:
    Texture() = default;
    static std::shared_ptr<Texture> Adopt(SDL_Surface* rgba, const std::string& name);

    SDL_Surface* m_Surface = nullptr;
    int m_Width = 0, m_Height = 0;
    std::string m_Name;
    uint64_t m_Version = 1;
    bool m_Linear = true;
    mutable SDL_Renderer* m_GpuRenderer = nullptr;
    mutable SDL_Texture* m_Gpu = nullptr;
    mutable uint64_t m_GpuVersion = 0;
    mutable bool m_GpuLinear = true;
};

// 9-slice borders in texture pixels, measured inwards from each edge of the sprite rect.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    // In texture pixels, origin at the bottom-left of the image, y up (the uv convention of Mesh).
    UIRect rect;
    SpriteBorder border;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    std::string name;

    // The whole texture as one sprite; null for a null texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const UIRect& rect,
                                          SpriteBorder border = {}, float pixelsPerUnit = 100);

    // The sprite rect in uv space (0..1, bottom-left origin).
    UIRect UV() const;
    // Size in pixels.
    Vec2 Size() const { return rect.Size(); }
};

class TextureCache {
public:
    static TextureCache& Instance();

    // The texture of a packaged asset ("Textures/coin.png"), loaded when nobody holds it yet; null
    // (logged) when missing or unreadable. A failure is remembered, so it is tried and logged once, not
    // on every frame that asks; Clear forgets it.
    std::shared_ptr<Texture> Get(const std::string& assetPath);
    // The same for a file outside the assets folder (tests, the data folder).
    std::shared_ptr<Texture> GetFile(const std::string& filePath);
    // A whole-texture sprite of an asset, kept like the texture while anyone holds it.
    std::shared_ptr<Sprite> GetSprite(const std::string& assetPath, float pixelsPerUnit = 100);
    // Forgets the entries of textures that have been freed; returns how many were dropped.
    size_t UnloadUnused();
    // Forgets everything, failures included (textures still held elsewhere stay valid).
    void Clear();
    // Textures alive through the cache.
    size_t Size() const;

private:
    TextureCache() = default;
    std::shared_ptr<Texture> Load(const std::string& key, const std::string& file);
    std::unordered_map<std::string, std::weak_ptr<Texture>> m_Textures;
    std::unordered_map<std::string, std::weak_ptr<Sprite>> m_Sprites;
    std::unordered_set<std::string> m_Failed;
};

}  // namespace engine
