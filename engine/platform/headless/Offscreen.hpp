#pragma once
// A frame drawn without any display, on a memory surface: painted by our own painter, or
// (to compare the two) by SDL's software renderer. Headless screenshots and the render
// benchmark use it; it needs no video driver.
#include "engine/platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <memory>
#include <string>

namespace eng::headless {

class Offscreen {
public:
    enum class Drawer { Painter, SdlSoftware };
    Offscreen(int width, int height, Drawer drawer = Drawer::Painter);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // Draws the list into the surface (which then holds the frame).
    void render(const DrawList& list);
    // Redraws only what changed since the last call, as a window does; false: nothing did.
    bool renderChanged(const DrawList& list);
    bool savePng(const std::string& path) const;
    void setArtCache(sdl::ArtCache cache) {
        if (renderer_) renderer_->setArtCache(std::move(cache));
    }
    // The art the last frame did not draw goes (see SdlRenderer::releaseUnused).
    std::size_t releaseUnused() { return renderer_ ? renderer_->releaseUnused() : 0; }
    SDL_Surface* surface() const { return surface_; }
    const sdl::RenderStats& stats() const {
        static const sdl::RenderStats none{};
        return renderer_ ? renderer_->stats() : none;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
};

} // namespace eng::headless
