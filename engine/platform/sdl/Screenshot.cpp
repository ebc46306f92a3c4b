/*
 * Writes a surface, or a renderer's current output read back into a temporary surface, to a PNG
 * file, logging each outcome and returning whether it was written.
 */
#include "engine/platform/sdl/Screenshot.hpp"

#include "engine/core/Log.hpp"

#include <SDL_image.h>

namespace eng::sdl {

bool saveSurfacePng(SDL_Surface* surface, const std::string& path) {
    // A null surface skips the save and fails here.
    if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
        log("screenshot: cannot write " + Log::escape(path) + ": " + IMG_GetError());
        return false;
    }
    log("screenshot: " + Log::escape(path));
    return true;
}

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        log("screenshot: no frame to read: " + std::string(SDL_GetError()));
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Null takes the failure branch there, which logs SDL's still pending error, since
    // IMG_GetError is SDL_GetError.
    if (!s) return saveSurfacePng(nullptr, path);
    bool ok = false;
    // Must run before SDL_RenderPresent, after which the back buffer's contents are undefined.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0) {
        ok = saveSurfacePng(s, path);
    } else {
        log("screenshot: cannot read the frame: " + std::string(SDL_GetError()));
    }
    SDL_FreeSurface(s);
    return ok;
}

} // namespace eng::sdl
