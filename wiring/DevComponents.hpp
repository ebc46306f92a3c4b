#pragma once
// Registers the developer panel and the canvas screen fitting for templates.
namespace eng {
class ComponentRegistry;
} // namespace eng

namespace snapfit {
void registerDevAndFitComponents(eng::ComponentRegistry& reg);
} // namespace snapfit
