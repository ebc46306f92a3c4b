#pragma once
// The interface's own component types, as their walk tag (Component::walkRole): the walks that run
// every frame (layout, hit tests, drawing) take components by tag instead of probing each one.
#include "engine/core/Component.hpp"

#include <cstdint>

namespace eng {

enum class UiRole : std::uint8_t { None = 0, Canvas, Rect, Image, Text, Field, Button };

inline UiRole uiRole(const Component& c) { return static_cast<UiRole>(c.walkRole()); }

} // namespace eng
