#include "engine/platform/sdl/SdlRenderer.hpp"

#include "engine/core/Log.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {
namespace {
constexpr std::size_t cacheBudgetBytes = std::size_t{256} << 20;
constexpr const char* fontFolder = "/usr/share/fonts/truetype/noto/";

SDL_Color toSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target) : target_(target) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(target_, &info) == 0 && info.name && std::string_view(info.name) == "software";
    ttfReady_ = TTF_Init() == 0; // counted: each renderer takes and returns one reference
    if (!ttfReady_) warnOnce(std::string("text disabled: ") + TTF_GetError());
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

int SdlRenderer::bucketSize(float pixels) {
    const int px = std::max(1, static_cast<int>(std::ceil(std::min(pixels, 16384.0f))));
    int step = 8;
    if (px > 64) {
        int pow2 = 64;
        while (pow2 * 2 <= px) pow2 *= 2;
        step = pow2 / 8;
    }
    return (px + step - 1) / step * step;
}

std::string SdlRenderer::fontPath(const std::string& name) {
    if (name.empty()) return std::string(fontFolder) + "NotoSans-Regular.ttf";
    if (name.front() == '/') return name;
    return std::string(fontFolder) + name + ".ttf";
}

void SdlRenderer::warnOnce(const std::string& what) {
    if (warned_.insert(what).second) log("render: " + Log::escape(what));
}

void SdlRenderer::render(const DrawList& list) {
    ++frame_;
    stats_.drawCalls = 0;
    stats_.itemsDrawn = 0;
    if (SDL_GetRendererOutputSize(target_, &outW_, &outH_) != 0 || outW_ <= 0 || outH_ <= 0) return;
    const float w = static_cast<float>(outW_), h = static_cast<float>(outH_);

    const SDL_Color clear = toSdl(list.clearColor);
    SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(target_);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

    // World: square pixels, the camera's height fills the output's height.
    const float ppu = h / (2.0f * std::max(list.cameraHalfHeight, 1e-4f));
    glm::mat3 world(1.0f);
    world[0] = {ppu, 0, 0};
    world[1] = {0, -ppu, 0};
    world[2] = {0.5f * w - ppu * list.cameraPosition.x, 0.5f * h + ppu * list.cameraPosition.y, 1};
    // Screen: the list's pixels, stretched to the output should they differ.
    const float kx = w / std::max(list.screenSize.x, 1.0f), ky = h / std::max(list.screenSize.y, 1.0f);
    glm::mat3 screen(1.0f);
    screen[0] = {kx, 0, 0};
    screen[1] = {0, -ky, 0};
    screen[2] = {0, h, 1};

    for (const DrawItem& item : list.items) {
        const bool isWorld = item.space == DrawItem::Space::World;
        drawItem(item, isWorld ? world : screen, isWorld ? ppu : ky);
    }
    flush();
    if (frame_ % 60 == 0 || stats_.cachedBytes > cacheBudgetBytes) evict();
    stats_.cachedTextures = textures_.size();
}

void SdlRenderer::drawItem(const DrawItem& item, const glm::mat3& toPixels, float unitPixels) {
    if (item.color.a <= 0.0f) return;
    const glm::mat3 m = toPixels * item.transform;
    const SDL_Color color = toSdl(item.color);

    if (item.kind == DrawItem::Kind::Text) {
        if (item.text.empty()) return;
        const int px = std::max(1, static_cast<int>(std::lround(item.fontSize * unitPixels)));
        const int wrap = item.boxSize.x > 0.0f ? std::max(1, static_cast<int>(std::lround(item.boxSize.x * unitPixels))) : 0;
        Texture* t = textTexture(item, px, wrap);
        if (!t || !t->texture) return;
        const float tw = static_cast<float>(t->w) / unitPixels, th = static_cast<float>(t->h) / unitPixels;
        const float bw = item.boxSize.x;
        const float x0 = item.align < 0 ? -0.5f * bw : item.align > 0 ? 0.5f * bw - tw : -0.5f * tw;
        const glm::vec2 local[4] = {{x0, 0.5f * th}, {x0 + tw, 0.5f * th}, {x0 + tw, -0.5f * th}, {x0, -0.5f * th}};
        glm::vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = apply(m, local[i]);
        quad(t->texture, corners, color, std::max(t->w, t->h));
        return;
    }

    // The unit square, top-left first (texture rows run top down).
    glm::vec2 corners[4] = {apply(m, {-0.5f, 0.5f}), apply(m, {0.5f, 0.5f}), apply(m, {0.5f, -0.5f}), apply(m, {-0.5f, -0.5f})};
    if (item.kind == DrawItem::Kind::Rect) {
        quad(nullptr, corners, color);
        return;
    }
    if (!item.sprite) return;
    const float wpx = glm::length(glm::vec2(m[0])), hpx = glm::length(glm::vec2(m[1]));
    if (wpx < 0.5f && hpx < 0.5f) return;
    // Rasterise for the longer side of the drawing, keeping the file's aspect.
    const glm::vec2 size = glm::max(item.sprite->size, glm::vec2(1e-4f));
    const float longSide = size.x >= size.y ? std::max(wpx, hpx * size.x / size.y) : std::max(hpx, wpx * size.y / size.x);
    Texture* t = spriteTexture(*item.sprite, bucketSize(longSide));
    if (!t || !t->texture) return;
    quad(t->texture, corners, color, std::max(t->w, t->h));
}

void SdlRenderer::quad(SDL_Texture* tex, const glm::vec2 corners[4], SDL_Color color, int texSide) {
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    if (maxX < 0.0f || maxY < 0.0f || minX > static_cast<float>(outW_) || minY > static_cast<float>(outH_)) return;
    if (tex != batch_.texture) flush();
    batch_.texture = tex;
    // SDL's software triangles multiply a triangle's area by its texel coordinates in 32 bits;
    // past that they read outside the texture. Big textured quads are cut into tiles that stay
    // well inside, each with its share of the texture.
    int tiles = 1;
    if (tex && software_) {
        const float area = std::abs((corners[1].x - corners[0].x) * (corners[3].y - corners[0].y) -
                                    (corners[1].y - corners[0].y) * (corners[3].x - corners[0].x));
        const float limit = static_cast<float>(maxTileAreaTexels) / static_cast<float>(std::max(texSide, 1));
        tiles = std::clamp(static_cast<int>(std::ceil(std::sqrt(area / limit))), 1, 64);
    }
    const float n = static_cast<float>(tiles);
    auto at = [&](int i, int j) { // corner point i/n across, j/n down
        const float a = static_cast<float>(i) / n, b = static_cast<float>(j) / n;
        const glm::vec2 top = corners[0] + (corners[1] - corners[0]) * a, bottom = corners[3] + (corners[2] - corners[3]) * a;
        return SDL_Vertex{SDL_FPoint{top.x + (bottom.x - top.x) * b, top.y + (bottom.y - top.y) * b}, color, SDL_FPoint{a, b}};
    };
    for (int j = 0; j < tiles; ++j) {
        for (int i = 0; i < tiles; ++i) {
            const int base = static_cast<int>(batch_.vertices.size());
            batch_.vertices.push_back(at(i, j));
            batch_.vertices.push_back(at(i + 1, j));
            batch_.vertices.push_back(at(i + 1, j + 1));
            batch_.vertices.push_back(at(i, j + 1));
            for (int k : {0, 1, 2, 0, 2, 3}) batch_.indices.push_back(base + k);
        }
    }
    ++stats_.itemsDrawn;
}

void SdlRenderer::flush() {
    if (batch_.indices.empty()) return;
    if (SDL_RenderGeometry(target_, batch_.texture, batch_.vertices.data(), static_cast<int>(batch_.vertices.size()),
                           batch_.indices.data(), static_cast<int>(batch_.indices.size())) != 0)
        warnOnce(std::string("geometry refused: ") + SDL_GetError());
    ++stats_.drawCalls;
    batch_.vertices.clear();
    batch_.indices.clear();
}

SdlRenderer::Texture* SdlRenderer::upload(SDL_Surface* surface, const std::string& key) {
    Texture t;
    t.lastUsed = frame_;
    if (surface) {
        t.texture = SDL_CreateTextureFromSurface(target_, surface);
        t.w = surface->w;
        t.h = surface->h;
        SDL_FreeSurface(surface);
        if (t.texture) {
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            stats_.cachedBytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
        } else {
            warnOnce(std::string("texture refused: ") + SDL_GetError());
        }
    }
    return &(textures_[key] = t);
}

SdlRenderer::Texture* SdlRenderer::spriteTexture(const Sprite& sprite, int longSide) {
    int maxSide = 4096;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(target_, &info) == 0 && info.max_texture_width > 0)
        maxSide = std::min({maxSide, info.max_texture_width, info.max_texture_height});
    longSide = std::min(longSide, maxSide);
    std::string key = sprite.path;
    key += '@';
    key += std::to_string(longSide);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // A failed file falls back to the placeholder once and stays so (cached under its key),
    // so it is reported once, not every frame.
    const bool wide = sprite.size.x >= sprite.size.y;
    auto rasterise = [&](SDL_RWops* rw) -> SDL_Surface* {
        if (!rw) return nullptr;
        SDL_Surface* made = IMG_LoadSizedSVG_RW(rw, wide ? longSide : 0, wide ? 0 : longSide);
        SDL_RWclose(rw);
        return made;
    };
    SDL_Surface* surface = sprite.placeholder ? nullptr : rasterise(SDL_RWFromFile(sprite.path.c_str(), "rb"));
    if (!surface) {
        if (!sprite.placeholder)
            warnOnce("cannot rasterise sprite " + Log::escape(sprite.path) + ": " + IMG_GetError() + "; drawing a placeholder");
        surface = rasterise(SDL_RWFromConstMem(placeholderSvg.data(), static_cast<int>(placeholderSvg.size())));
    }
    if (surface) ++stats_.spritesRasterised;
    return upload(surface, key);
}

TTF_Font* SdlRenderer::font(const std::string& name, int pixelSize) {
    if (!ttfReady_) return nullptr;
    const std::string path = fontPath(name);
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) warnOnce("cannot open font " + path + ": " + TTF_GetError());
    fonts_[key] = f;
    return f;
}

SdlRenderer::Texture* SdlRenderer::textTexture(const DrawItem& item, int pixelSize, int wrapPixels) {
    // White glyphs, tinted by the item's colour when drawn: a fade or colour change
    // reuses the same texture.
    std::string key = "text|" + item.font + '|' + std::to_string(pixelSize) + '|' + std::to_string(wrapPixels) + '|' +
                      std::to_string(item.align) + '|' + item.text;
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(item.font, pixelSize);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, item.align < 0 ? TTF_WRAPPED_ALIGN_LEFT : item.align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, item.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
    if (!surface) warnOnce("cannot render text in " + item.font + ": " + TTF_GetError());
    else ++stats_.textsRasterised;
    return upload(surface, key);
}

void SdlRenderer::evict() {
    const bool overBudget = stats_.cachedBytes > cacheBudgetBytes;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const std::uint64_t idle = frame_ - it->second.lastUsed;
        if (idle > textureKeepFrames || (overBudget && idle > 0)) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
                stats_.cachedBytes -= static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
            }
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng::sdl
