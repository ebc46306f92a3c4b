#pragma once
// The registry's entry type by name only, for a class that declares
//   static void describe(eng::ComponentType<Self>& t);
// in its header and defines it (including engine/assets/Registry.hpp) in its source.
namespace eng {
template <class T> class ComponentType;
} // namespace eng
