/*
 * Keeps the tables that connect names in templates to C++ types, fields and methods, and reads
 * basic JSON values. Registration first claims a name and type pair, then adds an entry, then its
 * fields and methods; lookups by name or type use the same entries. Mistakes in registration throw
 * std::logic_error, since they are programming errors, while bad template values are reported
 * through ReadContext and a false result.
 */
#include "engine/assets/Registry.hpp"

#include <stdexcept>

namespace eng {

// Searches the type itself before its bases, so a field of the derived type hides a base field of
// the same name. The pointer leads into the vector and may dangle once more fields are added to
// that type.
const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->baseType)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->baseType)
        for (const auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

bool TypeInfo::isA(std::type_index other, bool (*catcher)(void (*)())) const {
    if (other == type) return true;
    // Earlier answers come first, the negative ones too, so the catcher is not run again for the
    // same pair.
    for (const auto& [t, answer] : kinship_)
        if (t == other) return answer;
    const bool answer = catcher && throwPointer && catcher(throwPointer);
    kinship_.emplace_back(other, answer);
    return answer;
}

const FieldInfo* RecordInfo::findField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

namespace detail {

void addField(std::vector<FieldInfo>& fields, const std::string& owner, FieldInfo field, bool ofComponent) {
    // Only components reserve these two names; a record may have a field called "type".
    if (ofComponent && (field.name == "type" || field.name == "enabled"))
        throw std::logic_error("field name '" + field.name + "' of " + owner + " is taken by the template format");
    for (const auto& f : fields)
        if (f.name == field.name) {
            // The same name for the same member is a repeated registration and is ignored. For
            // another member it would make the key ambiguous, so it throws.
            if (f.member == field.member) return;
            throw std::logic_error("field '" + field.name + "' of " + owner + " registered for two members");
        }
    fields.push_back(std::move(field));
}

void addMethod(std::vector<MethodInfo>& methods, const std::string& owner, MethodInfo method) {
    for (const auto& m : methods)
        if (m.name == method.name) {
            if (m.member == method.member) return;
            throw std::logic_error("method '" + method.name + "' of " + owner + " registered for two methods");
        }
    methods.push_back(std::move(method));
}

void requireSameName(const Component& made, const std::string& registered) {
    if (made.typeName() != registered && made.typeName() != "Component")
        throw std::logic_error("component type '" + registered + "' calls itself '" + std::string(made.typeName()) +
                               "' in typeName()");
}

void requireBase(const TypeInfo* base, const TypeInfo* before, const std::string& owner) {
    // A null base means the lookup found no entry, so base types have to be registered first.
    // Naming the same base again is accepted.
    if (!base) throw std::logic_error("the base of " + owner + " must be registered before it");
    if (before && before != base)
        throw std::logic_error(owner + " already has the base " + before->name + ", not " + base->name);
}

bool readNumber(const nlohmann::json& v, double& out, ReadContext& ctx) {
    if (!v.is_number()) return ctx.fail("expected a number");
    // Whole numbers are accepted as well as decimals. The target is written only after both
    // checks, so a refused value leaves it unchanged.
    const double d = v.get<double>();
    if (!std::isfinite(d)) return ctx.fail("number out of range");
    out = d;
    return true;
}

// The array at out must have room for maxCount floats. A bad element can leave the earlier ones
// written, so callers read into a local first.
bool readFloats(const nlohmann::json& v, float* out, std::size_t minCount, std::size_t maxCount, ReadContext& ctx,
                const char* expected) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return ctx.fail(expected);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // The scope needs a name: an unnamed one would end at once, before the element is read.
        auto scope = ctx.enter(i);
        if (!ValueCodec<float>::read(v[i], out[i], ctx)) return false;
    }
    return true;
}

} // namespace detail

bool ValueCodec<Color>::read(const nlohmann::json& v, Color& out, ReadContext& ctx) {
    static constexpr const char* expected = "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]";
    if (v.is_string()) {
        if (!Color::parseHex(v.get_ref<const std::string&>(), out)) return ctx.fail(expected);
        return true;
    }
    // Starts opaque white, so three parts leave alpha at 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float c[4] = {1, 1, 1, 1};
    if (!detail::readFloats(v, c, 3, 4, ctx, expected)) return false;
    // Runs over the parts given, not all four, so an error names an element that exists in the
    // template.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (c[i] < 0.0f || c[i] > 1.0f) {
            auto scope = ctx.enter(i);
            return ctx.fail("a colour part must lie in 0..1");
        }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

// Returns the existing entry when name and type match, null when both are free, and throws when
// only one of them is taken. One type therefore cannot have two names, nor one name two types.
TypeInfo* ComponentRegistry::claim(const std::string& typeName, std::type_index type) {
    auto byName = byName_.find(typeName);
    auto byType = byType_.find(type);
    if (byName != byName_.end() && byName->second->type == type) return byName->second;
    if (byName != byName_.end()) throw std::logic_error("component type name '" + typeName + "' is already taken");
    if (byType != byType_.end())
        throw std::logic_error("'" + typeName + "' is already registered as '" + byType->second->name + "'");
    return nullptr;
}

RecordInfo* ComponentRegistry::claimRecord(const std::string& recordName, std::type_index type) {
    auto byName = recordsByName_.find(recordName);
    auto byType = recordsByType_.find(type);
    if (byName != recordsByName_.end() && byName->second->type == type) return byName->second;
    if (byName != recordsByName_.end()) throw std::logic_error("record name '" + recordName + "' is already taken");
    if (byType != recordsByType_.end())
        throw std::logic_error("'" + recordName + "' is already registered as '" + byType->second->name + "'");
    return nullptr;
}

// Call only after claim returned null, since emplace would leave an existing name in place. The
// entry lives on the heap, so the pointers in both maps stay good when types_ grows.
TypeInfo& ComponentRegistry::addEntry(std::unique_ptr<TypeInfo> entry) {
    TypeInfo& ref = *entry;
    byName_.emplace(ref.name, &ref);
    byType_.emplace(ref.type, &ref);
    types_.push_back(std::move(entry));
    return ref;
}

RecordInfo& ComponentRegistry::addRecordEntry(std::unique_ptr<RecordInfo> entry) {
    RecordInfo& ref = *entry;
    recordsByName_.emplace(ref.name, &ref);
    recordsByType_.emplace(ref.type, &ref);
    records_.push_back(std::move(entry));
    return ref;
}

const TypeInfo* ComponentRegistry::find(std::string_view typeName) const {
    auto it = byName_.find(typeName);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const RecordInfo* ComponentRegistry::findRecord(std::type_index type) const {
    auto it = recordsByType_.find(type);
    return it == recordsByType_.end() ? nullptr : it->second;
}

// Built on the first call, so code that runs before main can already register with it.
ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

} // namespace eng
