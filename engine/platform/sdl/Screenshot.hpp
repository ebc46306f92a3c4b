#pragma once
// Frames to PNG files.
#include <SDL.h>

#include <string>

namespace eng::sdl {

// What the renderer's target holds now (call after drawing, before presenting).
// False and a log line naming the file on failure.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& path);
bool saveSurfacePng(SDL_Surface* surface, const std::string& path);

} // namespace eng::sdl
