#pragma once
// The component registry: every component type a template may name, the fields it may
// set and the methods an event may bind, plus the codecs that read each field kind.
//
//   auto& t = reg.type<level2>("level2").base<DragBase>(); // inherits DragBase's fields and methods
//   t.field("curValueCorrect", &DragBase::curValueCorrect);
//   t.field("Puzzles", &DragBase::Puzzles);                   // std::vector<DragBase::Objects>
//   t.method("_OnClickBtnNext", &GameUICtr::_OnClickBtnNext); // void() method, bindable by name
//   reg.record<DragBase::Objects>("Objects").field("obj", &DragBase::Objects::obj);
//
// A new value kind: specialise ValueCodec<T> (see below). A new asset kind: specialise
// AssetLoader<T> (AssetCache.hpp); std::shared_ptr<const T> fields then read asset names.
#include "engine/assets/AssetCache.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Color.hpp"
#include "engine/tween/Ease.hpp"

#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class ComponentRegistry;
class Template;
struct TypeInfo;
struct RecordInfo;

// ---- Reading values -------------------------------------------------------------------

// The nodes and components of one instantiation, by their place in the template.
class Resolver {
public:
    virtual ~Resolver() = default;
    virtual Node* node(std::size_t index) const = 0;
    virtual Component* component(std::size_t node, std::size_t slot) const = 0;
};

// A field value read and checked at load, written once the template's nodes exist.
template <class T> using Apply = std::function<void(T&, const Resolver&)>;
// The same, for an object the registry knows only by its entry (a component or a record).
using ErasedApply = std::function<void(void* object, const Resolver&)>;

struct ComponentSlot {
    std::size_t node = 0; // node index in the template
    std::size_t slot = 0; // component index on that node
};

struct EventBinding {
    ComponentSlot target;
    std::string name; // as written: "@playscreen#GameUICtr._OnClickBtnNext"
    std::function<void(Component&)> call;
};

// What a codec sees while a template is read: the error sink with the JSON pointer of the
// value at hand, the registry, the ids of the template, and asset and template loading.
class ReadContext {
public:
    struct State; // the loader's, defined where templates are read
    explicit ReadContext(State& state) : s_(&state) {}

    // Records the load error at the current pointer; returns false so a codec can `return ctx.fail(...)`.
    bool fail(std::string_view message);
    bool failed() const;
    // The JSON pointer of the value at hand ("/root/components/0/minPos").
    std::string pointer() const;
    const std::string& file() const;
    const ComponentRegistry& registry() const;

    // Enters a member or an element, for the pointer in error messages.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(ReadContext& ctx) : ctx_(&ctx) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        ReadContext* ctx_;
    };
    Scope enter(std::string_view key);
    Scope enter(std::size_t index);

    // "@id": the index of that node in the template; nullopt after failing.
    std::optional<std::size_t> nodeRef(const nlohmann::json& v);
    // "@id#Type" or "@id": a component on that node that is `wanted` (or derives from it);
    // with no "#Type" the first such component. `isWanted` tells a registered type's kinship.
    std::optional<ComponentSlot> componentRef(const nlohmann::json& v, std::type_index wanted,
                                              bool (*isWanted)(void (*thrower)()));
    // A list of "@id#Type.method" bound to registered methods.
    bool readEvent(const nlohmann::json& v, std::vector<EventBinding>& out);
    // An object whose keys are fields of the record.
    bool readRecord(const RecordInfo& record, const nlohmann::json& v, std::vector<ErasedApply>& out);
    // A template file by asset path, parsed (and cached) now; null after failing.
    std::shared_ptr<const Template> loadTemplate(std::string_view path);

    // An asset name read through the cache; null after failing (null JSON is no asset, and no failure).
    template <LoadableAsset T> bool asset(const nlohmann::json& v, std::shared_ptr<const T>& out) {
        out.reset();
        if (v.is_null()) return true;
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) return fail("expected an asset path");
        const auto& name = v.get_ref<const std::string&>();
        if (!Assets::isSafeName(name)) return fail("asset path must stay inside the assets folder: '" + name + "'");
        std::string error;
        out = AssetCache::get<T>(name, error);
        if (!out) return fail(error);
        return true;
    }

private:
    friend class Scope;
    State* s_;
};

// How a value kind is read from JSON. Specialise it for a new kind:
//   template <> struct ValueCodec<Rgb> {
//       static bool read(const nlohmann::json& v, Rgb& out, ReadContext& ctx); // ctx.fail("expected ...")
//   };
// (visible wherever a field of that type is registered). Kinds that point at nodes are not
// values: they have their own Codec below.
template <class T> struct ValueCodec;

template <class T>
concept HasValueCodec = requires(const nlohmann::json& v, T& out, ReadContext& ctx) {
    { ValueCodec<T>::read(v, out, ctx) } -> std::same_as<bool>;
};

namespace detail {
bool readNumber(const nlohmann::json& v, double& out, ReadContext& ctx);
bool readFloats(const nlohmann::json& v, float* out, std::size_t minCount, std::size_t maxCount, ReadContext& ctx,
                const char* expected);

// C++ has no run-time "is this type a base of that one"; a handler catching a thrown null
// pointer is the language's own answer. TypeInfo caches what it learns.
template <class T> [[noreturn]] void throwNull() { throw static_cast<T*>(nullptr); }
template <class U> bool catchesAs(void (*thrower)()) {
    try {
        thrower();
    } catch (U*) {
        return true;
    } catch (...) {
    }
    return false;
}

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
} // namespace detail

template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct ValueCodec<I> {
    static bool read(const nlohmann::json& v, I& out, ReadContext& ctx) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (!std::in_range<I>(u)) return outOfRange(ctx);
            out = static_cast<I>(u);
            return true;
        }
        if (v.is_number_integer()) {
            const auto s = v.get<std::int64_t>();
            if (!std::in_range<I>(s)) return outOfRange(ctx);
            out = static_cast<I>(s);
            return true;
        }
        return ctx.fail("expected an integer");
    }
    static bool outOfRange(ReadContext& ctx) {
        return ctx.fail("number out of range (" + std::to_string(std::numeric_limits<I>::min()) + " to " +
                        std::to_string(std::numeric_limits<I>::max()) + ")");
    }
};

// Enums are written as their underlying integer.
template <class E>
    requires std::is_enum_v<E>
struct ValueCodec<E> {
    static bool read(const nlohmann::json& v, E& out, ReadContext& ctx) {
        std::underlying_type_t<E> raw{};
        if (!ValueCodec<std::underlying_type_t<E>>::read(v, raw, ctx)) return false;
        out = static_cast<E>(raw);
        return true;
    }
};

template <> struct ValueCodec<bool> {
    static bool read(const nlohmann::json& v, bool& out, ReadContext& ctx) {
        if (!v.is_boolean()) return ctx.fail("expected true or false");
        out = v.get<bool>();
        return true;
    }
};

template <> struct ValueCodec<double> {
    static bool read(const nlohmann::json& v, double& out, ReadContext& ctx) { return detail::readNumber(v, out, ctx); }
};

template <> struct ValueCodec<float> {
    static bool read(const nlohmann::json& v, float& out, ReadContext& ctx) {
        double d = 0;
        if (!detail::readNumber(v, d, ctx)) return false;
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return ctx.fail("number out of range for a float");
        out = static_cast<float>(d);
        return true;
    }
};

template <> struct ValueCodec<std::string> {
    static bool read(const nlohmann::json& v, std::string& out, ReadContext& ctx) {
        if (!v.is_string()) return ctx.fail("expected a string");
        out = v.get<std::string>();
        return true;
    }
};

template <> struct ValueCodec<glm::vec2> {
    static bool read(const nlohmann::json& v, glm::vec2& out, ReadContext& ctx) {
        float f[2] = {0, 0};
        if (!detail::readFloats(v, f, 2, 2, ctx, "expected [x, y]")) return false;
        out = {f[0], f[1]};
        return true;
    }
};

// [x, y] is read as [x, y, 0].
template <> struct ValueCodec<glm::vec3> {
    static bool read(const nlohmann::json& v, glm::vec3& out, ReadContext& ctx) {
        float f[3] = {0, 0, 0};
        if (!detail::readFloats(v, f, 2, 3, ctx, "expected [x, y] or [x, y, z]")) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
};

// "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] with each part in 0..1.
template <> struct ValueCodec<Color> {
    static bool read(const nlohmann::json& v, Color& out, ReadContext& ctx);
};

// A name ("OutQuad") or {"keys": [[t, value], ...]}.
template <> struct ValueCodec<Ease> {
    static bool read(const nlohmann::json& v, Ease& out, ReadContext& ctx) {
        std::string error;
        auto ease = Ease::fromJson(v, error);
        if (!ease) return ctx.fail(error.empty() ? "expected an ease" : error);
        out = std::move(*ease);
        return true;
    }
};

// An asset name relative to the assets folder, or null.
template <LoadableAsset A> struct ValueCodec<std::shared_ptr<const A>> {
    static bool read(const nlohmann::json& v, std::shared_ptr<const A>& out, ReadContext& ctx) {
        return ctx.asset<A>(v, out);
    }
};

// ---- Codecs: how a field of type T becomes an Apply<T> --------------------------------

// The primary codec reads registered records (reg.record<T>(...)).
template <class T> struct Codec {
    static_assert(!detail::IsSharedPtr<T>::value,
                  "no AssetLoader for this asset type: include the header that specialises it");
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                  "no codec for this field type: register it as a record or specialise ValueCodec");
    static bool read(const nlohmann::json& v, ReadContext& ctx, Apply<T>& out);
};

template <HasValueCodec T> struct Codec<T> {
    static bool read(const nlohmann::json& v, ReadContext& ctx, Apply<T>& out) {
        T value{};
        if (!ValueCodec<T>::read(v, value, ctx)) return false;
        out = [value = std::move(value)](T& target, const Resolver&) { target = value; };
        return true;
    }
};

// A JSON array; the template's list replaces the field's contents.
template <class X> struct Codec<std::vector<X>> {
    static bool read(const nlohmann::json& v, ReadContext& ctx, Apply<std::vector<X>>& out) {
        if (!v.is_array()) return ctx.fail("expected an array");
        if constexpr (HasValueCodec<X>) {
            std::vector<X> values;
            values.reserve(v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                auto scope = ctx.enter(i);
                X x{};
                if (!ValueCodec<X>::read(v[i], x, ctx)) return false;
                values.push_back(std::move(x));
            }
            out = [values = std::move(values)](std::vector<X>& target, const Resolver&) { target = values; };
        } else {
            std::vector<Apply<X>> items;
            items.reserve(v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                auto scope = ctx.enter(i);
                Apply<X> a;
                if (!Codec<X>::read(v[i], ctx, a)) return false;
                items.push_back(std::move(a));
            }
            out = [items = std::move(items)](std::vector<X>& target, const Resolver& r) {
                target.clear();
                target.resize(items.size());
                for (std::size_t i = 0; i < items.size(); ++i) items[i](target[i], r);
            };
        }
        return true;
    }
};

// "@id", or null.
template <> struct Codec<Ref<Node>> {
    static bool read(const nlohmann::json& v, ReadContext& ctx, Apply<Ref<Node>>& out) {
        if (v.is_null()) {
            out = [](Ref<Node>& target, const Resolver&) { target.reset(); };
            return true;
        }
        auto index = ctx.nodeRef(v);
        if (!index) return false;
        out = [i = *index](Ref<Node>& target, const Resolver& r) { target = Ref<Node>(r.node(i)); };
        return true;
    }
};

// "@id#Type" or "@id" (the node's first component that is a T), or null.
template <class T>
    requires std::is_base_of_v<Component, T>
struct Codec<Ref<T>> {
    static bool read(const nlohmann::json& v, ReadContext& ctx, Apply<Ref<T>>& out) {
        if (v.is_null()) {
            out = [](Ref<T>& target, const Resolver&) { target.reset(); };
            return true;
        }
        auto slot = ctx.componentRef(v, typeid(T), &detail::catchesAs<T>);
        if (!slot) return false;
        out = [s = *slot](Ref<T>& target, const Resolver& r) {
            target = Ref<T>(dynamic_cast<T*>(r.component(s.node, s.slot)));
        };
        return true;
    }
};

// ["@node#Type.method", ...]: handlers added to the event in the listed order.
template <> struct Codec<Event> {
    static bool read(const nlohmann::json& v, ReadContext& ctx, Apply<Event>& out) {
        std::vector<EventBinding> bindings;
        if (!ctx.readEvent(v, bindings)) return false;
        out = [bindings = std::move(bindings)](Event& target, const Resolver& r) {
            for (const auto& b : bindings)
                target.addBound(Ref<Component>(r.component(b.target.node, b.target.slot)), b.name, b.call);
        };
        return true;
    }
};

// ---- Registry entries -----------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::string member; // which member it writes: registering the same one again is no mistake
    // Reads the field's JSON into a writer for an object of the registering type.
    std::function<bool(const nlohmann::json&, ReadContext&, ErasedApply&)> read;
};

struct MethodInfo {
    std::string name;
    std::string member; // which method it calls
    std::function<void(Component&)> call;
};

struct TypeInfo {
    TypeInfo(std::string n, std::type_index t) : name(std::move(n)), type(t) {}
    virtual ~TypeInfo() = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    std::string name;
    std::type_index type;
    const TypeInfo* baseType = nullptr;              // fields and methods inherited from it
    std::unique_ptr<Component> (*create)() = nullptr; // null for abstract types
    void (*throwPointer)() = nullptr;                 // throws a null pointer of this type
    bool (*catchPointer)(void (*)()) = nullptr;       // true when a thrown pointer converts to this type
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Own fields first, then the base's.
    const FieldInfo* findField(std::string_view fieldName) const;
    const MethodInfo* findMethod(std::string_view methodName) const;
    // True when this type is `other` or derives from it publicly.
    bool isA(const TypeInfo& other) const { return isA(other.type, other.catchPointer); }
    bool isA(std::type_index other, bool (*catcher)(void (*)())) const;

private:
    mutable std::vector<std::pair<std::type_index, bool>> kinship_;
};

struct RecordInfo {
    RecordInfo(std::string n, std::type_index t) : name(std::move(n)), type(t) {}
    virtual ~RecordInfo() = default;
    RecordInfo(const RecordInfo&) = delete;
    RecordInfo& operator=(const RecordInfo&) = delete;

    std::string name;
    std::type_index type;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view fieldName) const;
};

namespace detail {
// A name registered again for the same member is ignored, so registration functions may run
// twice; for another member it throws std::logic_error, as do "type" and "enabled" on a component
// (the template's component object uses them itself).
void addField(std::vector<FieldInfo>& fields, const std::string& owner, FieldInfo field, bool ofComponent);
void addMethod(std::vector<MethodInfo>& methods, const std::string& owner, MethodInfo method);
// Throws when a component's typeName() names it otherwise than it is registered (a type not
// named yet, with no override, says "Component" and passes).
void requireSameName(const Component& made, const std::string& registered);
// Throws when the base is not registered, or another base was given before.
void requireBase(const TypeInfo* base, const TypeInfo* before, const std::string& owner);

// The bytes of a member pointer with its type: equal for the same member.
template <class P> std::string memberIdentity(P p) {
    std::string id(typeid(P).name());
    id.append(reinterpret_cast<const char*>(&p), sizeof p);
    return id;
}
} // namespace detail

// The entry of component type T, returned by ComponentRegistry::type<T>() to add to it.
template <class T> class ComponentType : public TypeInfo {
public:
    ComponentType(std::string n) : TypeInfo(std::move(n), typeid(T)) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        throwPointer = &detail::throwNull<T>;
        catchPointer = &detail::catchesAs<T>;
    }

    // Inherits B's registered fields and methods; B must be registered already.
    template <class B> ComponentType& base();

    // A field the template may set by `fieldName`; M is any kind that has a codec.
    template <class M, class C> ComponentType& field(std::string fieldName, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or to one of its bases");
        FieldInfo info{std::move(fieldName), detail::memberIdentity(member), {}};
        info.read = [member](const nlohmann::json& v, ReadContext& ctx, ErasedApply& out) {
            Apply<M> a;
            if (!Codec<M>::read(v, ctx, a)) return false;
            out = [member, a = std::move(a)](void* object, const Resolver& r) {
                a(static_cast<T*>(static_cast<Component*>(object))->*member, r);
            };
            return true;
        };
        detail::addField(fields, name, std::move(info), true);
        return *this;
    }

    // A public void() method an event may bind as "@node#Type.methodName".
    template <class C> ComponentType& method(std::string methodName, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or to one of its bases");
        detail::addMethod(methods, name,
                          {std::move(methodName), detail::memberIdentity(fn), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C> ComponentType& method(std::string methodName, void (C::*fn)() const) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or to one of its bases");
        detail::addMethod(methods, name,
                          {std::move(methodName), detail::memberIdentity(fn), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

private:
    friend class ComponentRegistry;
    ComponentRegistry* registry_ = nullptr; // where base() finds B
};

// The entry of a plain record type (a struct nested in a component's fields).
template <class R> class RecordType : public RecordInfo {
public:
    RecordType(std::string n) : RecordInfo(std::move(n), typeid(R)) {}

    template <class M> RecordType& field(std::string fieldName, M R::*member) {
        FieldInfo info{std::move(fieldName), detail::memberIdentity(member), {}};
        info.read = [member](const nlohmann::json& v, ReadContext& ctx, ErasedApply& out) {
            Apply<M> a;
            if (!Codec<M>::read(v, ctx, a)) return false;
            out = [member, a = std::move(a)](void* object, const Resolver& r) { a(static_cast<R*>(object)->*member, r); };
            return true;
        };
        detail::addField(fields, name, std::move(info), false);
        return *this;
    }
};

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The entry for T under `typeName`, made on the first call; a later call for the same T and
    // name returns it. Throws std::logic_error when the name or T is taken by another registration.
    template <class T> ComponentType<T>& type(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>, "a component type must derive from eng::Component");
        if (TypeInfo* existing = claim(typeName, typeid(T))) return static_cast<ComponentType<T>&>(*existing);
        auto entry = std::make_unique<ComponentType<T>>(std::move(typeName));
        entry->registry_ = this;
        // Checked before naming, so a refused registration leaves no name behind.
        if (entry->create) detail::requireSameName(*entry->create(), entry->name);
        Component::nameType(typeid(T), entry->name);
        return static_cast<ComponentType<T>&>(addEntry(std::move(entry)));
    }
    // A type that describes itself: type<T>(typeName), then T::describe(entry) when T declares
    //   static void describe(eng::ComponentType<T>& t); // its base, fields and methods
    // beside its class. The game's registration list is one add line per type.
    template <class T> ComponentType<T>& add(std::string typeName) {
        ComponentType<T>& t = type<T>(std::move(typeName));
        if constexpr (requires { T::describe(t); }) T::describe(t);
        return t;
    }
    // The same for a record: record<R>(recordName), then R::describe(entry) when R declares
    //   static void describe(eng::RecordType<R>& r);
    template <class R> RecordType<R>& addRecord(std::string recordName) {
        RecordType<R>& r = record<R>(std::move(recordName));
        if constexpr (requires { R::describe(r); }) R::describe(r);
        return r;
    }
    // The entry for record type R, made on the first call (same rules as type()).
    template <class R> RecordType<R>& record(std::string recordName) {
        static_assert(std::is_default_constructible_v<R>, "a record must be default-constructible");
        if (RecordInfo* existing = claimRecord(recordName, typeid(R))) return static_cast<RecordType<R>&>(*existing);
        return static_cast<RecordType<R>&>(addRecordEntry(std::make_unique<RecordType<R>>(std::move(recordName))));
    }

    const TypeInfo* find(std::string_view typeName) const;    // null when unknown
    const TypeInfo* find(std::type_index type) const;         // null when unknown
    const RecordInfo* findRecord(std::type_index type) const; // null when unknown
    std::size_t typeCount() const { return types_.size(); }

    // The registry Resources and TemplateCache use unless told otherwise; the app fills it at start
    // with registerEngineComponents and the game's own registration.
    static ComponentRegistry& global();

private:
    TypeInfo* claim(const std::string& typeName, std::type_index type);
    RecordInfo* claimRecord(const std::string& recordName, std::type_index type);
    TypeInfo& addEntry(std::unique_ptr<TypeInfo> entry);
    RecordInfo& addRecordEntry(std::unique_ptr<RecordInfo> entry);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<std::unique_ptr<RecordInfo>> records_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::map<std::string, RecordInfo*, std::less<>> recordsByName_;
    std::map<std::type_index, RecordInfo*> recordsByType_;
};

template <class T> template <class B> ComponentType<T>& ComponentType<T>::base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base<B>() needs a proper base class");
    const TypeInfo* b = registry_ ? registry_->find(typeid(B)) : nullptr;
    detail::requireBase(b, baseType, name);
    baseType = b;
    return *this;
}

template <class T> bool Codec<T>::read(const nlohmann::json& v, ReadContext& ctx, Apply<T>& out) {
    const RecordInfo* info = ctx.registry().findRecord(typeid(T));
    if (!info) return ctx.fail("the field's record type is not registered");
    std::vector<ErasedApply> fields;
    if (!ctx.readRecord(*info, v, fields)) return false;
    out = [fields = std::move(fields)](T& target, const Resolver& r) {
        for (const auto& f : fields) f(&target, r);
    };
    return true;
}

} // namespace eng
