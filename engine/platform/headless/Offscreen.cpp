/*
 * Owns a memory surface and a renderer that draws on it, either directly or through SDL's software
 * renderer. If setup fails, renderer_ stays empty, which is what ok() reports, and the drawing
 * calls do nothing.
 */
#include "engine/platform/headless/Offscreen.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/sdl/Screenshot.hpp"

namespace eng::headless {

Offscreen::Offscreen(int width, int height, Drawer drawer) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ && drawer == Drawer::SdlSoftware) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    const bool ready = drawer == Drawer::Painter ? sdl::SdlRenderer::paintable(surface_) : sdlRenderer_ != nullptr;
    if (!ready) {
        log("offscreen: cannot draw " + std::to_string(width) + "x" + std::to_string(height) + ": " + SDL_GetError());
        return;
    }
    if (sdlRenderer_) renderer_ = std::make_unique<sdl::SdlRenderer>(sdlRenderer_);
    else renderer_ = std::make_unique<sdl::SdlRenderer>(surface_);
}

Offscreen::~Offscreen() {
    renderer_.reset(); // its textures belong to the renderer below
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    // Freed last, because SDL's software renderer draws on this surface.
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::render(const DrawList& list) {
    if (!renderer_) return;
    renderer_->render(list);
    // SDL may queue its drawing commands; the flush carries them out, so the surface holds the
    // frame before anyone reads it.
    if (sdlRenderer_) SDL_RenderFlush(sdlRenderer_);
}

bool Offscreen::renderChanged(const DrawList& list) {
    if (!renderer_) return false;
    const bool drew = renderer_->renderChanged(list);
    if (sdlRenderer_) SDL_RenderFlush(sdlRenderer_);
    return drew;
}

bool Offscreen::savePng(const std::string& path) const {
    // A failed setup hands over null, not a surface nobody drew on.
    if (!surface_ || !renderer_) return sdl::saveSurfacePng(nullptr, path);
    return sdl::saveSurfacePng(surface_, path);
}

} // namespace eng::headless
