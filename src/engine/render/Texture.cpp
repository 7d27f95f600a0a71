/*
 * Keeps each image as a CPU surface in one pixel format and mirrors it into an SDL texture when it
 * is drawn. Creation and loading end in Adopt, which takes over the surface. Pixel writes raise a
 * version number, and Bind compares it with the uploaded version to decide whether to send the
 * pixels again. Textures with a GPU copy are listed in one shared set, so ReleaseRenderer can find
 * them while their renderer still exists. The cache holds weak pointers, so a lookup finds an
 * entry only while someone else still owns the object.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <unordered_set>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kMaxTextureEdge = 16384;
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Textures that hold a GPU copy, so a backend going away can drop them before SDL frees them.
std::unordered_set<const Texture*>& Uploaded() {
    static std::unordered_set<const Texture*> set;
    return set;
}

// Clamps before scaling, so out-of-range colours saturate instead of wrapping; adding 0.5 rounds
// to nearest, so 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

Texture::~Texture() {
    // Also takes this pointer out of Uploaded(), which would otherwise keep the address of a
    // destroyed texture.
    ReleaseGpu();
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

// Takes ownership of the surface without copying it. The callers have already ruled out null and
// made it kFormat, which GetPixel and SetPixel rely on for their bit shifts.
std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* rgba, const std::string& name) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<Texture> t(new Texture());
    t->m_Surface = rgba;
    t->m_Width = rgba->w;
    t->m_Height = rgba->h;
    t->m_Name = name;
    return t;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const std::string& name) {
    // Both limits are inclusive: an edge of 1 or 16384 passes, 0 or 16385 is refused.
    if (width < 1 || height < 1 || width > kMaxTextureEdge || height > kMaxTextureEdge) {
        Log::Error("Texture", "bad texture size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!s) {
        Log::Error("Texture", std::string("cannot make a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(s, nullptr, 0);
    return Adopt(s, name);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) {
        Log::Error("Texture", "no surface for " + name);
        return nullptr;
    }
    // The conversion makes a new surface even when the format already matches, so the result can
    // be owned here while the caller still frees its own.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, kFormat, 0);
    if (!s) {
        Log::Error("Texture", "cannot convert " + name + ": " + SDL_GetError());
        return nullptr;
    }
    return Adopt(s, name);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Texture", "cannot load " + path + ": " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(loaded, path);
    SDL_FreeSurface(loaded);
    return t;
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, size_t size, const std::string& name) {
    // Null data or a zero size leaves rw null and ends in the same failure branch as bytes that do
    // not decode.
    SDL_RWops* rw = data && size ? SDL_RWFromConstMem(data, int(size)) : nullptr;
    // The 1 makes SDL_image close rw itself, on failure as well, so it is not closed here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error("Texture", "cannot decode " + name + ": " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(loaded, name);
    SDL_FreeSurface(loaded);
    return t;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return Color::Clear();
    // Pitch counts bytes and may exceed width * 4, so the offset is added to a byte pointer before
    // the cast. A pixel of 0xFF804020 reads as alpha 1, red 128/255, green 64/255 and blue 32/255.
    Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(m_Surface->pixels) +
                                                 y * m_Surface->pitch + x * 4);
    return {float((px >> 16) & 0xFF) / 255.f, float((px >> 8) & 0xFF) / 255.f, float(px & 0xFF) / 255.f,
            float(px >> 24) / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    auto* p =
        reinterpret_cast<Uint32*>(static_cast<uint8_t*>(m_Surface->pixels) + y * m_Surface->pitch + x * 4);
    *p = Uint32(ToByte(c.a)) << 24 | Uint32(ToByte(c.r)) << 16 | Uint32(ToByte(c.g)) << 8 | ToByte(c.b);
    MarkDirty();
}

void Texture::Fill(Color c) {
    SDL_FillRect(m_Surface, nullptr,
                 SDL_MapRGBA(m_Surface->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
    MarkDirty();
}

void Texture::SetLinear(bool linear) {
    m_Linear = linear;
}

SDL_Texture* Texture::Bind(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    // An SDL texture belongs to the renderer that made it, so a different renderer means dropping
    // the copy and uploading afresh.
    if (m_Gpu && m_GpuRenderer != renderer) ReleaseGpu();
    if (!m_Gpu) {
        m_Gpu = SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STATIC, m_Width, m_Height);
        // m_Gpu stays null here, so the next Bind tries again.
        if (!m_Gpu) {
            Log::Error("Texture", "cannot upload " + m_Name + ": " + SDL_GetError());
            return nullptr;
        }
        m_GpuRenderer = renderer;
        // m_Version starts at 1 and only rises, so 0 never matches it and the first upload below
        // always happens.
        m_GpuVersion = 0;
        SDL_SetTextureBlendMode(m_Gpu, SDL_BLENDMODE_BLEND);
        m_GpuLinear = !m_Linear;  // forces the scale mode below
        Uploaded().insert(this);
    }
    if (m_GpuVersion != m_Version) {
        SDL_UpdateTexture(m_Gpu, nullptr, m_Surface->pixels, m_Surface->pitch);
        m_GpuVersion = m_Version;
    }
    if (m_GpuLinear != m_Linear) {
        SDL_SetTextureScaleMode(m_Gpu, m_Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        m_GpuLinear = m_Linear;
    }
    return m_Gpu;
}

void Texture::ReleaseGpu() const {
    if (!m_Gpu) return;
    SDL_DestroyTexture(m_Gpu);
    m_Gpu = nullptr;
    m_GpuRenderer = nullptr;
    Uploaded().erase(this);
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    std::vector<const Texture*> drop;
    // ReleaseGpu erases from this same set, which would invalidate the iterator, so the matches
    // are gathered first and released afterwards.
    for (const Texture* t : Uploaded())
        if (t->m_GpuRenderer == renderer) drop.push_back(t);
    for (const Texture* t : drop) t->ReleaseGpu();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    // The size is read before the texture is moved away on the next line.
    UIRect r{0, 0, float(texture->Width()), float(texture->Height())};
    return Create(std::move(texture), r, {}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const UIRect& rect,
                                       SpriteBorder border, float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = texture->Name();
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    // Zero, negative and NaN scales all fail the comparison and become 100.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

UIRect Sprite::UV() const {
    if (!texture) return {0, 0, 1, 1};
    float w = float(texture->Width()), h = float(texture->Height());
    // A rect at (32, 0) sized 64x32 in a 128x64 texture gives {0.25, 0, 0.5, 0.5}.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

TextureCache& TextureCache::Instance() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<Texture> TextureCache::Load(const std::string& key, const std::string& file) {
    // An expired entry falls through to a fresh load, which then overwrites it under the same key.
    if (auto it = m_Textures.find(key); it != m_Textures.end())
        if (auto alive = it->second.lock()) return alive;
    if (m_Failed.count(key)) return nullptr;
    // An empty path skips the load but is still recorded as a failure for this key.
    auto t = file.empty() ? nullptr : Texture::LoadFile(file);
    if (t)
        m_Textures[key] = t;
    else
        m_Failed.insert(key);
    return t;
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& assetPath) {
    if (auto it = m_Textures.find(assetPath); it != m_Textures.end())
        if (auto alive = it->second.lock()) return alive;
    // Checked here as well as in Load, so a known failure does not resolve its path again.
    if (m_Failed.count(assetPath)) return nullptr;
    return Load(assetPath, Assets::Resolve(assetPath));
}

std::shared_ptr<Texture> TextureCache::GetFile(const std::string& filePath) {
    // The prefix keeps file keys apart from asset keys with the same text.
    return Load("file:" + filePath, filePath);
}

std::shared_ptr<Sprite> TextureCache::GetSprite(const std::string& assetPath, float pixelsPerUnit) {
    // The scale is part of the key, so one asset at 100 and at 50 gives two sprites sharing one
    // texture.
    std::string key = assetPath + "@" + std::to_string(pixelsPerUnit);
    if (auto it = m_Sprites.find(key); it != m_Sprites.end())
        if (auto alive = it->second.lock()) return alive;
    auto s = Sprite::Create(Get(assetPath), pixelsPerUnit);
    if (s) m_Sprites[key] = s;
    return s;
}

size_t TextureCache::UnloadUnused() {
    std::erase_if(m_Sprites, [](const auto& kv) { return kv.second.expired(); });
    // Only textures are counted in the result; the sprite entries dropped above are not.
    return std::erase_if(m_Textures, [](const auto& kv) { return kv.second.expired(); });
}

void TextureCache::Clear() {
    m_Sprites.clear();
    m_Textures.clear();
    m_Failed.clear();
}

size_t TextureCache::Size() const {
    // Expired entries can stay in the map until UnloadUnused, so the map's own size could be too
    // high.
    return size_t(std::count_if(m_Textures.begin(), m_Textures.end(),
                                [](const auto& kv) { return !kv.second.expired(); }));
}

}  // namespace engine
