#pragma once
namespace eng {
class ComponentRegistry;
}

namespace snapfit {
// Push messaging's component types, for templates.
void registerPushComponents(eng::ComponentRegistry& registry);
} // namespace snapfit
