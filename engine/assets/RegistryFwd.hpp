#pragma once
// The registry's entry types by name only, for a class that declares
//   static void describe(eng::ComponentType<Self>& t);   // a component
//   static void describe(eng::RecordType<Self>& r);      // a record (a struct in a field)
// in its header and defines it (including engine/assets/Registry.hpp) in its source.
namespace eng {
template <class T> class ComponentType;
template <class R> class RecordType;
} // namespace eng
