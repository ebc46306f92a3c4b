/*
 * Turns JSON template text into a checked, unchanging plan, and turns a plan into live nodes and
 * components in a scene. Loading makes two passes: Loader first walks the node tree to record
 * nodes, ids and component types, then reads component fields, when references can be resolved to
 * indexes. A field becomes a stored writer, not a value in an object. Instantiation creates the
 * copy with inactive roots, runs the writers on it, attaches the roots to the parent and activates
 * them last. ReadContext and Loader work on one State, holding the current JSON pointer and the
 * first error. Loaded templates are shared through a weak cache that also tracks the loads under
 * way.
 */
#include "engine/assets/Template.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace eng {

namespace plan {

// Parent index of a root. As the largest size_t it cannot equal the index of a real node.
constexpr std::size_t none = static_cast<std::size_t>(-1);
constexpr std::int64_t formatVersion = 1;
constexpr int maxNodeDepth = 64;          // children inside children
// A level of children costs two JSON levels, the array and the node object inside it, so 64 nested
// nodes already need about 128. Raising the node limit alone would therefore gain next to nothing.
constexpr int maxJsonDepth = 128;         // any JSON value inside another
constexpr std::size_t maxNesting = 16;    // templates loading templates
constexpr std::size_t maxNodes = 100000;  // what one instantiation may create
// 32 shifted left by 20 bits is 33554432 bytes, or 32 MiB; a file of exactly that size is still
// read.
constexpr std::uintmax_t maxFileBytes = 32u << 20;

// One component to create and the writers that fill it. The writers stand in the iteration order
// of the JSON object, which nlohmann::json sorts by key, so it is not the order written in the
// file.
struct Component {
    // Points into the registry the template was read with, so that registry must outlive the
    // template.
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<ErasedApply> fields;
};

// One node as read. The initial values stand for keys the file leaves out.
struct Node {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    // An index into Plan::nodes rather than a pointer, because that vector grows while the tree is
    // read.
    std::size_t parent = none;
    std::vector<Component> components;
    // An instance of another template: its root takes this node's place, with the keys this
    // node sets overriding the root's.
    std::shared_ptr<const Template> nested;
    // True when the file gives the key. They matter for a nested instance: create() overrides the
    // nested root only where the flag is set, so a default such as scale 1 does not wipe out the
    // nested template's own scale.
    bool hasName = false, hasTag = false, hasActive = false, hasPosition = false, hasRotation = false,
         hasScale = false;
};

} // namespace plan

struct Template::Plan {
    std::string path;
    std::vector<plan::Node> nodes; // depth first: a parent comes before its children
    // Indexes into nodes, in file order. A loaded plan has at least one, which is what makes
    // roots.front() valid.
    std::vector<std::size_t> roots;
    // Counts nested templates in full, so it can exceed nodes.size(): a root with two children
    // that are instances of a 5-node template gives 3 entries in nodes and a total of 1 + 5 + 5 =
    // 11.
    std::size_t totalNodes = 0;
    std::vector<const TypeInfo*> firstRootComponents; // what a reference to a nested instance sees
};

Template::Template(std::unique_ptr<Plan> p) : plan_(std::move(p)) {}
// Plan is complete only in this source, so the code that destroys it has to be compiled here.
Template::~Template() = default;
const std::string& Template::path() const { return plan_->path; }
std::size_t Template::rootCount() const { return plan_->roots.size(); }
std::size_t Template::nodeCount() const { return plan_->totalNodes; }

// ---- Read context --------------------------------------------------------------------

struct ReadContext::State {
    std::string file;
    const ComponentRegistry* registry = nullptr;
    std::vector<std::string> tokens; // JSON pointer of the value at hand, escaped
    std::string error;               // the first error, raw (escaped when it leaves the loader)
    // The pointer is kept so that a duplicate id can be reported together with the place of its
    // first use.
    struct Id {
        std::size_t node;
        std::string pointer;
    };
    // Holds the ids of one file. A nested template is read with its own State, so a reference can
    // reach the root of an instance through the id given here, but not the nodes inside it.
    std::map<std::string, Id, std::less<>> ids;
    // Runs parallel to Plan::nodes. For a nested instance it lists the types on the nested
    // template's root, so references to the instance are checked like those to a plain node.
    std::vector<std::vector<const TypeInfo*>> nodeTypes; // component types per node
};

namespace {

// Escapes a key as JSON Pointer requires: "a/b~c" becomes "a~1b~0c", so a slash inside a key is
// not taken for a separator.
std::string pointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// "@id", "@id#Type" or "@id#Type.method".
struct RefText {
    std::string_view id, type, method;
    bool hasType = false, hasMethod = false;
};

// Splits at the first '#' and then at the first '.' after it: "@shop#Panel.open" gives id "shop",
// type "Panel", method "open". The parts are views into the argument, so the caller's string must
// outlive the result.
std::optional<RefText> splitRef(std::string_view s) {
    // The size test comes first, so front() is not called on an empty string; it also turns away a
    // lone "@".
    if (s.size() < 2 || s.front() != '@') return std::nullopt;
    s.remove_prefix(1);
    RefText r;
    const std::size_t hash = s.find('#');
    r.id = s.substr(0, hash);
    if (hash != std::string_view::npos) {
        r.hasType = true;
        std::string_view rest = s.substr(hash + 1);
        const std::size_t dot = rest.find('.');
        r.type = rest.substr(0, dot);
        if (dot != std::string_view::npos) {
            r.hasMethod = true;
            r.method = rest.substr(dot + 1);
        }
    }
    // A separator with nothing behind it is an error and not an omitted part, so "@a#", "@a#.open"
    // and "@a#Panel." are refused.
    if (r.id.empty() || (r.hasType && r.type.empty()) || (r.hasMethod && r.method.empty())) return std::nullopt;
    return r;
}

// Allowing only ASCII letters, digits, '_' and '-' keeps '#' out of ids, which splitRef() relies
// on: an id "a#b" would be read back as node "a" and type "b".
bool validId(std::string_view id) {
    if (id.empty()) return false;
    for (unsigned char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// Declared ahead because loading is recursive: ReadContext::loadTemplate() calls it in the middle
// of parsing, and it calls the parser again.
std::shared_ptr<const Template> loadCachedRaw(std::string_view assetPath, std::string& error,
                                              const ComponentRegistry& registry);

} // namespace

// Undoes the push made by enter(). Scopes must therefore end in the reverse order of their
// opening, which local variables do by themselves.
ReadContext::Scope::~Scope() { ctx_->s_->tokens.pop_back(); }

// The Scope is built directly in the caller's variable, so its destructor pops once. Keep it in a
// named variable: a discarded one ends at once and later errors lose this token.
ReadContext::Scope ReadContext::enter(std::string_view key) {
    s_->tokens.push_back(pointerToken(key));
    return Scope(*this);
}

ReadContext::Scope ReadContext::enter(std::size_t index) {
    s_->tokens.push_back(std::to_string(index));
    return Scope(*this);
}

// Only the first error is kept, because the outer calls that see false may add vaguer ones on the
// way out. A message reads "menu.json: /root/name: expected a string"; at the top of the document
// the pointer is empty and is left out.
bool ReadContext::fail(std::string_view message) {
    if (s_->error.empty()) {
        const std::string p = pointer();
        s_->error = s_->file + ": " + (p.empty() ? std::string() : p + ": ") + std::string(message);
    }
    return false;
}

bool ReadContext::failed() const { return !s_->error.empty(); }

std::string ReadContext::pointer() const {
    std::string out;
    for (const auto& t : s_->tokens) out += "/" + t;
    return out;
}

const std::string& ReadContext::file() const { return s_->file; }
const ComponentRegistry& ReadContext::registry() const { return *s_->registry; }

namespace {
// Finds only ids entered so far, which is why references are read from Loader::fields(), after the
// walk has entered them.
std::optional<std::size_t> lookupId(ReadContext& ctx, const ReadContext::State& s, std::string_view id) {
    auto it = s.ids.find(id);
    if (it == s.ids.end()) {
        ctx.fail("no node with id '" + std::string(id) + "'");
        return std::nullopt;
    }
    return it->second.node;
}
} // namespace

std::optional<std::size_t> ReadContext::nodeRef(const nlohmann::json& v) {
    static constexpr const char* expected = "expected a node reference \"@id\"";
    if (!v.is_string()) {
        fail(expected);
        return std::nullopt;
    }
    auto r = splitRef(v.get_ref<const std::string&>());
    // splitRef() sets hasMethod only together with hasType, so this test refuses "@id#Type.method"
    // as well.
    if (!r || r->hasType) {
        fail(expected);
        return std::nullopt;
    }
    return lookupId(*this, *s_, r->id);
}

// Picks the first component on the node that fits both the type named in the text, if there is
// one, and the type of the field. The named type may be a base of the wanted one or the other way
// round; the component itself has to be both.
std::optional<ComponentSlot> ReadContext::componentRef(const nlohmann::json& v, std::type_index wanted,
                                                       bool (*isWanted)(void (*)())) {
    static constexpr const char* expected = "expected a component reference \"@id#Type\"";
    // Used for error text alone. A field may have a type that was not registered, so there is a
    // fallback wording.
    std::string wantedName = "component of the field's type";
    if (const TypeInfo* w = s_->registry->find(wanted)) wantedName = w->name;
    else if (wanted == std::type_index(typeid(Component))) wantedName = "component";
    if (!v.is_string()) {
        fail(expected);
        return std::nullopt;
    }
    auto r = splitRef(v.get_ref<const std::string&>());
    if (!r || r->hasMethod) {
        fail(expected);
        return std::nullopt;
    }
    auto node = lookupId(*this, *s_, r->id);
    if (!node) return std::nullopt;
    const auto& types = s_->nodeTypes[*node];
    const TypeInfo* named = nullptr;
    if (r->hasType) {
        named = s_->registry->find(r->type);
        if (!named) {
            fail("unknown component type '" + std::string(r->type) + "'");
            return std::nullopt;
        }
    }
    // Tells two failures apart: no component of the named type on the node, or one that is there
    // but does not fit the field.
    bool nodeHasNamed = false;
    for (std::size_t k = 0; k < types.size(); ++k) {
        // A component that fits the name but not the field does not end the search, as a later one
        // on the same node may fit both.
        if (named && !types[k]->isA(*named)) continue;
        nodeHasNamed = true;
        // k is the position on the node, the same number that Built::component() takes once the
        // copy exists.
        if (types[k]->isA(wanted, isWanted)) return ComponentSlot{*node, k};
    }
    if (!named) fail("node '" + std::string(r->id) + "' has no " + wantedName);
    else if (!nodeHasNamed) fail("node '" + std::string(r->id) + "' has no " + std::string(r->type));
    else fail(std::string(r->type) + " is not a " + wantedName);
    return std::nullopt;
}

// Resolves handlers while loading, so an unknown node, type or method is a load error and not a
// surprise when the event fires. On failure the list may be partly filled, and the caller has to
// drop it.
bool ReadContext::readEvent(const nlohmann::json& v, std::vector<EventBinding>& out) {
    static constexpr const char* expected = "expected a handler \"@id#Type.method\"";
    if (!v.is_array()) return fail("expected a list of handlers [\"@id#Type.method\", ...]");
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto scope = enter(i);
        if (!v[i].is_string()) return fail(expected);
        const std::string& text = v[i].get_ref<const std::string&>();
        auto r = splitRef(text);
        if (!r || !r->hasMethod) return fail(expected);
        auto node = lookupId(*this, *s_, r->id);
        if (!node) return false;
        const TypeInfo* named = s_->registry->find(r->type);
        if (!named) return fail("unknown component type '" + std::string(r->type) + "'");
        const auto& types = s_->nodeTypes[*node];
        // Takes the first component that is of the named type or derives from it; with two such
        // components on a node, a handler is bound to the first.
        std::size_t k = 0;
        while (k < types.size() && !types[k]->isA(*named)) ++k;
        if (k == types.size()) return fail("node '" + std::string(r->id) + "' has no " + std::string(r->type));
        // The named type's methods first; the component's own type may add more.
        const MethodInfo* m = named->findMethod(r->method);
        if (!m) m = types[k]->findMethod(r->method);
        if (!m) return fail("unknown method '" + std::string(r->method) + "' of " + std::string(r->type));
        // The text and the callable are copied, so the binding does not depend on the JSON
        // document.
        out.push_back({ComponentSlot{*node, k}, text, m->call});
    }
    return true;
}

// Collects one writer per key present. Keys left out produce no writer, so those members keep what
// the record's default construction gave them.
bool ReadContext::readRecord(const RecordInfo& record, const nlohmann::json& v, std::vector<ErasedApply>& out) {
    if (!v.is_object()) return fail("expected an object (" + record.name + ")");
    for (auto it = v.begin(); it != v.end(); ++it) {
        auto scope = enter(it.key());
        const FieldInfo* f = record.findField(it.key());
        if (!f) return fail("unknown field of " + record.name);
        ErasedApply a;
        // A reader may return false without calling fail(); the general message then makes sure
        // that a refused value leaves an error behind.
        if (!f->read(it.value(), *this, a)) return failed() ? false : fail("invalid value");
        out.push_back(std::move(a));
    }
    return true;
}

// The inner error already carries its own file and pointer, so messages chain: "outer.json:
// /root/template: cannot load template: inner.json: /root: missing key 'name'". It is still
// unescaped here, because the outermost call escapes the whole text once.
std::shared_ptr<const Template> ReadContext::loadTemplate(std::string_view path) {
    std::string error;
    auto t = loadCachedRaw(path, error, *s_->registry);
    if (!t) fail("cannot load template: " + error);
    return t;
}

// Null gives an empty reference. A path is loaded right away, so a bad file fails the template
// that names it. It also means that a cached load whose field names its own file, directly or
// through others, is refused as a cycle.
bool ValueCodec<TemplateRef>::read(const nlohmann::json& v, TemplateRef& out, ReadContext& ctx) {
    out = TemplateRef{};
    if (v.is_null()) return true;
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        return ctx.fail("expected a template path (\"templates/name.json\")");
    const std::string& path = v.get_ref<const std::string&>();
    auto t = ctx.loadTemplate(path);
    if (!t) return false;
    out = TemplateRef(std::move(t), path);
    return true;
}

// ---- The loader ----------------------------------------------------------------------

namespace {

// Reads one document into the Plan it is given. State and Plan are held by reference and must
// outlive it; node() adds one entry to both p_.nodes and s_.nodeTypes, so an index means the same
// node in both.
class Loader {
public:
    Loader(ReadContext::State& s, Template::Plan& p) : s_(s), p_(p), ctx_(s) {}

    bool document(const nlohmann::json& doc) {
        if (!doc.is_object()) return ctx_.fail("expected an object {\"version\": 1, \"root\": {...}}");
        // Unknown keys are errors here, in node() and in fields(), so a misspelt key is reported
        // and does not quietly leave a default in place.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "version" && it.key() != "root" && it.key() != "nodes") {
                auto scope = ctx_.enter(it.key());
                return ctx_.fail("unknown key");
            }
        auto version = doc.find("version");
        if (version == doc.end()) return ctx_.fail("missing key 'version'");
        {
            auto scope = ctx_.enter("version");
            // is_number_integer() also holds for unsigned values; 1.0 is a floating-point number
            // and is refused.
            if (!version->is_number_integer()) return ctx_.fail("expected an integer");
            if (version->get<std::int64_t>() != plan::formatVersion)
                return ctx_.fail("unsupported version " + version->dump() + " (this build reads version 1)");
        }
        auto root = doc.find("root");
        auto nodes = doc.find("nodes");
        if (root != doc.end() && nodes != doc.end()) return ctx_.fail("a template has \"root\" or \"nodes\", not both");
        if (root != doc.end()) {
            auto scope = ctx_.enter("root");
            if (!node(*root, plan::none, 0)) return false;
        } else if (nodes != doc.end()) {
            auto scope = ctx_.enter("nodes");
            if (!nodes->is_array()) return ctx_.fail("expected an array of nodes");
            if (nodes->empty()) return ctx_.fail("expected at least one node");
            for (std::size_t i = 0; i < nodes->size(); ++i) {
                auto inner = ctx_.enter(i);
                if (!node((*nodes)[i], plan::none, 0)) return false;
            }
        } else {
            return ctx_.fail("missing key 'root' (or 'nodes' for a scene)");
        }
        // Runs after the last node is recorded and after the scopes above have closed; fields()
        // depends on both.
        if (!fields()) return false;
        // Some root exists by now: either "root" was read or "nodes" held at least one entry.
        p_.firstRootComponents = s_.nodeTypes[p_.roots.front()];
        return true;
    }

private:
    // A component whose fields wait for the second pass. The object pointer leads into the parsed
    // document, which must stay alive and unchanged until fields() is done; the tokens let later
    // errors name the right place.
    struct Pending {
        std::size_t node, slot;
        const nlohmann::json* object;
        std::vector<std::string> tokens;
    };

    // Records the node before its children, which gives the parent-first order that create()
    // needs. Depth starts at 0 for a root, so levels 0 to 63 pass and 64 is refused.
    bool node(const nlohmann::json& j, std::size_t parent, int depth) {
        if (depth >= plan::maxNodeDepth) return ctx_.fail("nodes nested deeper than " + std::to_string(plan::maxNodeDepth));
        if (!j.is_object()) return ctx_.fail("expected an object (a node)");
        static constexpr std::string_view keys[] = {"id",       "name",       "tag",      "active",  "position",
                                                    "rotation", "scale",      "template", "children", "components"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys)) {
                auto scope = ctx_.enter(it.key());
                return ctx_.fail("unknown key");
            }
        // Taken before the member scopes open, so the message about a duplicate id names the node
        // and not its "id" key.
        const std::string nodePointer = ctx_.pointer();
        const std::size_t index = p_.nodes.size();
        p_.nodes.emplace_back();
        s_.nodeTypes.emplace_back();
        p_.nodes[index].parent = parent;
        if (parent == plan::none) p_.roots.push_back(index);

        // Null means the key is absent. A key with the value null is present and goes to its
        // reader, so "name": null fails instead of counting as left out.
        auto member = [&j](const char* key) -> const nlohmann::json* {
            auto it = j.find(key);
            return it == j.end() ? nullptr : &*it;
        };
        // Read before the other keys because their rules depend on it: an instance may omit its
        // name and may not have components or children.
        if (const auto* t = member("template")) {
            auto scope = ctx_.enter("template");
            if (!t->is_string() || t->get_ref<const std::string&>().empty())
                return ctx_.fail("expected a template path (\"templates/name.json\")");
            auto nested = ctx_.loadTemplate(t->get_ref<const std::string&>());
            if (!nested) return false;
            // The nested root takes the place of this one node, which works for exactly one root.
            if (nested->rootCount() != 1) return ctx_.fail("a nested template must have a single root");
            p_.totalNodes += nested->nodeCount();
            s_.nodeTypes[index] = nested->plan().firstRootComponents;
            p_.nodes[index].nested = std::move(nested);
        }
        if (p_.nodes[index].nested) {
            for (const char* key : {"components", "children"})
                if (member(key)) {
                    auto scope = ctx_.enter(key);
                    return ctx_.fail("a template instance takes no components or children");
                }
        } else {
            // An instance adds no node of its own, since the nested root counted above stands in
            // its place.
            p_.totalNodes += 1;
        }
        // Instances multiply: ten instances of a template that holds ten others already pass a
        // hundred nodes from two small files. Checking at each node keeps the sum at 200000 at
        // most, as a nested total has passed the same limit, so it cannot wrap.
        if (p_.totalNodes > plan::maxNodes)
            return ctx_.fail("the template would create more than " + std::to_string(plan::maxNodes) + " nodes");

        plan::Node& n = p_.nodes[index]; // NOTE: children grow p_.nodes, so they come last
        if (const auto* name = member("name")) {
            auto scope = ctx_.enter("name");
            if (!ValueCodec<std::string>::read(*name, n.name, ctx_)) return false;
            n.hasName = true;
        } else if (!n.nested) {
            return ctx_.fail("missing key 'name'");
        }
        if (const auto* id = member("id")) {
            auto scope = ctx_.enter("id");
            if (!id->is_string()) return ctx_.fail("expected a string");
            const std::string& text = id->get_ref<const std::string&>();
            if (!validId(text)) return ctx_.fail("an id holds only letters, digits, '_' and '-'");
            // try_emplace() leaves an existing entry alone, so on a clash the iterator leads to
            // the first user of the id.
            auto [it, fresh] = s_.ids.try_emplace(text, ReadContext::State::Id{index, nodePointer});
            if (!fresh) return ctx_.fail("duplicate id '" + text + "' (also at " + it->second.pointer + ")");
        }
        if (const auto* tag = member("tag")) {
            auto scope = ctx_.enter("tag");
            if (!ValueCodec<std::string>::read(*tag, n.tag, ctx_)) return false;
            n.hasTag = true;
        }
        if (const auto* active = member("active")) {
            auto scope = ctx_.enter("active");
            if (!ValueCodec<bool>::read(*active, n.active, ctx_)) return false;
            n.hasActive = true;
        }
        // With two numbers z stays 0. This holds for an instance too: [5, 7] places it at z 0 and
        // does not keep the nested root's z.
        if (const auto* pos = member("position")) {
            auto scope = ctx_.enter("position");
            float f[3] = {0, 0, 0};
            if (!detail::readFloats(*pos, f, 2, 3, ctx_, "expected [x, y] or [x, y, z]")) return false;
            n.position = {f[0], f[1], f[2]};
            n.hasPosition = true;
        }
        // A plain number turns about z, so 90 becomes (0, 0, 90). An array needs all three angles.
        if (const auto* rot = member("rotation")) {
            auto scope = ctx_.enter("rotation");
            if (rot->is_number()) {
                float z = 0;
                if (!ValueCodec<float>::read(*rot, z, ctx_)) return false;
                n.rotation = {0, 0, z};
            } else {
                float f[3] = {0, 0, 0};
                if (!detail::readFloats(*rot, f, 3, 3, ctx_, "expected [x, y, z] or a number (degrees about z)"))
                    return false;
                n.rotation = {f[0], f[1], f[2]};
            }
            n.hasRotation = true;
        }
        // A plain number scales the three axes alike, so 2 becomes (2, 2, 2). The array starts at
        // 1 so that [2, 3] becomes (2, 3, 1); starting at 0 would flatten the node.
        if (const auto* scale = member("scale")) {
            auto scope = ctx_.enter("scale");
            if (scale->is_number()) {
                float s = 1;
                if (!ValueCodec<float>::read(*scale, s, ctx_)) return false;
                n.scale = {s, s, s};
            } else {
                float f[3] = {1, 1, 1};
                if (!detail::readFloats(*scale, f, 2, 3, ctx_, "expected [x, y], [x, y, z] or a number")) return false;
                n.scale = {f[0], f[1], f[2]};
            }
            n.hasScale = true;
        }
        if (const auto* comps = member("components")) {
            auto scope = ctx_.enter("components");
            if (!comps->is_array()) return ctx_.fail("expected an array of components");
            for (std::size_t k = 0; k < comps->size(); ++k) {
                auto inner = ctx_.enter(k);
                if (!component((*comps)[k], index)) return false;
            }
        }
        // The children get their parent as an index, because the recursion may move the nodes in
        // memory.
        if (const auto* children = member("children")) {
            auto scope = ctx_.enter("children");
            if (!children->is_array()) return ctx_.fail("expected an array of nodes");
            for (std::size_t i = 0; i < children->size(); ++i) {
                auto inner = ctx_.enter(i);
                if (!node((*children)[i], index, depth + 1)) return false;
            }
        }
        return true;
    }

    // Settles just the type and the enabled flag. The other keys wait for fields(), as they may
    // refer to nodes further down the document.
    bool component(const nlohmann::json& c, std::size_t nodeIndex) {
        if (!c.is_object()) return ctx_.fail("expected an object (a component)");
        auto type = c.find("type");
        if (type == c.end()) return ctx_.fail("missing key 'type'");
        plan::Component pc;
        {
            auto scope = ctx_.enter("type");
            if (!type->is_string()) return ctx_.fail("expected a string");
            const std::string& name = type->get_ref<const std::string&>();
            pc.type = s_.registry->find(name);
            if (!pc.type) return ctx_.fail("unknown component type '" + name + "'");
            // create is null for a type that is abstract or lacks a default constructor. Such a
            // type can still be named in a reference, where a derived component matches it.
            if (!pc.type->create) return ctx_.fail("component type '" + name + "' cannot be created (it is abstract)");
        }
        if (auto enabled = c.find("enabled"); enabled != c.end()) {
            auto scope = ctx_.enter("enabled");
            if (!ValueCodec<bool>::read(*enabled, pc.enabled, ctx_)) return false;
        }
        auto& list = p_.nodes[nodeIndex].components;
        // The list size before the push is this component's slot. The list and nodeTypes grow
        // together, so one slot number serves both.
        pending_.push_back({nodeIndex, list.size(), &c, s_.tokens});
        s_.nodeTypes[nodeIndex].push_back(pc.type);
        list.push_back(std::move(pc));
        return true;
    }

    // Every id and component type is known now, so references may point anywhere.
    bool fields() {
        for (const auto& p : pending_) {
            // Replacing the whole token list is possible only because no Scope is open here; an
            // open one would later pop a token that is not its own.
            s_.tokens = p.tokens;
            plan::Component& pc = p_.nodes[p.node].components[p.slot];
            for (auto it = p.object->begin(); it != p.object->end(); ++it) {
                // Already read by component(). The registry refuses fields with these names, so
                // skipping them hides nothing.
                if (it.key() == "type" || it.key() == "enabled") continue;
                auto scope = ctx_.enter(it.key());
                const FieldInfo* f = pc.type->findField(it.key());
                if (!f) return ctx_.fail("unknown field of " + pc.type->name);
                ErasedApply a;
                bool ok = false;
                // Caught while the field's scope is still open, so the error names the field. In
                // parseRaw() that token would already be gone.
                try {
                    ok = f->read(it.value(), ctx_, a);
                } catch (const std::exception& e) {
                    return ctx_.fail(std::string("unreadable value: ") + e.what());
                }
                if (!ok) return ctx_.failed() ? false : ctx_.fail("invalid value");
                pc.fields.push_back(std::move(a));
            }
        }
        return true;
    }

    ReadContext::State& s_;
    Template::Plan& p_;
    ReadContext ctx_;
    std::vector<Pending> pending_;
};

// Parses text into a template, or returns null with an unescaped error. The JSON and the State end
// with this call, so the writers must hold copies or indexes and no views into the document.
std::shared_ptr<const Template> parseRaw(std::string_view text, const std::string& fileName, std::string& error,
                                         const ComponentRegistry& registry) {
    bool tooDeep = false;
    nlohmann::json doc;
    try {
        // The callback keeps hostile nesting from ever being built.
        doc = nlohmann::json::parse(
            text.begin(), text.end(),
            [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                // Returning false drops the value but does not stop the parser, so the flag is
                // needed: without it the document would load with its deep parts missing.
                if (depth <= plan::maxJsonDepth) return true;
                tooDeep = true;
                return false;
            });
    } catch (const nlohmann::json::exception& e) { // syntax, and numbers too large for a double
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        error = fileName + ": " + what;
        return nullptr;
    }
    if (tooDeep) {
        error = fileName + ": values nested deeper than " + std::to_string(plan::maxJsonDepth);
        return nullptr;
    }
    ReadContext::State state;
    state.file = fileName;
    state.registry = &registry;
    auto p = std::make_unique<Template::Plan>();
    p->path = fileName;
    Loader loader(state, *p);
    bool ok = false;
    try {
        ok = loader.document(doc);
    } catch (const std::exception& e) {
        // A second ReadContext on the same State works like the loader's own, and an error
        // recorded before the exception stays the one reported.
        ReadContext(state).fail(std::string("unreadable template: ") + e.what());
    }
    if (!ok) {
        error = state.error.empty() ? fileName + ": invalid template" : state.error;
        return nullptr;
    }
    return std::make_shared<const Template>(std::move(p));
}

// ---- The template cache --------------------------------------------------------------

struct CacheState {
    // Weak: a template holds the assets its fields name (every sprite of a level), so keeping
    // it after its last holder lets go would keep a gone level's art alive for good.
    std::map<std::pair<const ComponentRegistry*, std::string>, std::weak_ptr<const Template>> entries;
    // Works as a stack: an outer template stays listed while those it names are loaded, which is
    // how cycles and depth are found.
    std::vector<std::pair<std::string, std::string>> loading; // (file, name) of the loads under way
};

// One state for the whole program, made on first use. Nothing here takes a lock, so loads must not
// run at the same time.
CacheState& templateCache() {
    static CacheState state;
    return state;
}

// Tests the size before allocating, so an oversized file costs no memory.
bool readWholeFile(const std::string& path, std::string& out, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read: " + ec.message();
        return false;
    }
    if (size > plan::maxFileBytes) {
        error = "file larger than " + std::to_string(plan::maxFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.assign(static_cast<std::size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    // Reaching the end early is accepted, as the file may have shrunk since its size was taken;
    // the resize below then cuts the text to what was read. A file that does not open has no
    // end-of-file flag and fails here.
    if (!in && !in.eof()) {
        error = "cannot read";
        return false;
    }
    out.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

// Returns the live cached template or reads the file. The cache is asked first, so a template that
// is already loaded passes without the cycle and depth tests.
std::shared_ptr<const Template> loadCachedRaw(std::string_view assetPath, std::string& error,
                                              const ComponentRegistry& registry) {
    const std::string name(assetPath);
    auto path = Assets::resolve(name, error);
    if (!path) return nullptr;
    CacheState& cache = templateCache();
    // The registry is part of the key because a plan points at the types of the registry it was
    // read with.
    const auto key = std::make_pair(&registry, *path);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        // lock() yields a strong pointer, so the template cannot expire between the test and the
        // return.
        if (auto live = it->second.lock()) return live;
        cache.entries.erase(it);
    }

    auto& loading = cache.loading;
    // If a names b and b names a, the list holds a and b, and the error reads "a includes itself
    // (a -> b -> a)". Without this test the recursion would run until the depth limit and blame
    // the nesting.
    if (std::any_of(loading.begin(), loading.end(), [&](const auto& l) { return l.first == *path; })) {
        std::string chain;
        for (const auto& l : loading) chain += l.second + " -> ";
        error = name + " includes itself (" + chain + name + ")";
        return nullptr;
    }
    // The files under way are counted before this one joins them: the 16th still loads and the
    // 17th in a chain is refused.
    if (loading.size() >= plan::maxNesting) {
        error = name + ": templates nested deeper than " + std::to_string(plan::maxNesting);
        return nullptr;
    }
    std::string text, readError;
    if (!readWholeFile(*path, text, readError)) {
        error = name + ": " + readError;
        return nullptr;
    }
    // Added after the last early return, so each push is matched by a pop below.
    loading.emplace_back(*path, name);
    std::shared_ptr<const Template> t;
    try {
        t = parseRaw(text, name, error, registry);
    } catch (...) {
        // An entry left behind by an exception would make later loads of this file look like a
        // cycle.
        loading.pop_back();
        throw;
    }
    loading.pop_back();
    if (t) {
        // Expired entries are swept on a successful load, so the map does not keep growing. A
        // failed load is not remembered, and the next call reads the file again.
        std::erase_if(cache.entries, [](const auto& e) { return e.second.expired(); });
        cache.entries.insert_or_assign(key, t);
    }
    return t;
}

} // namespace

// Reads text that the caller already has and does not enter it in the cache; templates it names
// still go through the cache.
std::shared_ptr<const Template> parseTemplate(std::string_view text, const std::string& fileName, std::string& error,
                                              const ComponentRegistry& registry) {
    auto t = parseRaw(text, fileName, error, registry);
    // Errors can quote keys and ids from the file. They are escaped once, at this outer edge,
    // since escaping at each nested level would escape the escapes.
    if (!t) error = Log::escape(error);
    return t;
}

std::shared_ptr<const Template> TemplateCache::load(std::string_view assetPath, std::string& error,
                                                    const ComponentRegistry& registry) {
    auto t = loadCachedRaw(assetPath, error, registry);
    if (!t) error = Log::escape(error);
    return t;
}

// Forgets the entries and frees no template: holders keep theirs, and the next load of that path
// reads the file into a second, separate one.
void TemplateCache::clear() { templateCache().entries.clear(); }
// Skips expired entries, which can stay in the map until the next successful load.
std::size_t TemplateCache::size() {
    const auto& entries = templateCache().entries;
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e.second.expired(); }));
}

// "ui/menu" is loaded as "resources/ui/menu.json". The error goes to the log and the caller just
// gets null.
std::shared_ptr<const Template> Resources::load(std::string_view resourcePath, const ComponentRegistry& registry) {
    std::string error;
    auto t = TemplateCache::load("resources/" + std::string(resourcePath) + ".json", error, registry);
    if (!t) log(error);
    return t;
}

Ref<Node> Resources::instantiate(std::string_view resourcePath, Node* parent, bool keepWorldPosition,
                                 const ComponentRegistry& registry) {
    auto t = load(resourcePath, registry);
    if (!t) return {};
    // The qualified name reaches the free function, which the member of the same name would
    // otherwise hide. The local t keeps the template alive during the copy; if nobody else holds
    // it, the next call reads the file again.
    return eng::instantiate(*t, parent, keepWorldPosition);
}

// ---- Instantiation -------------------------------------------------------------------

namespace {

// The nodes and components made for one plan, which its writers look up by index. An index outside
// the copy gives null.
struct Built final : Resolver {
    const Template::Plan* plan = nullptr;
    std::vector<Node*> nodes;
    std::vector<std::vector<Component*>> comps;
    // Nested instances keep their own tables, because their writers hold indexes into the nested
    // plan and not into this one.
    std::vector<std::unique_ptr<Built>> nested;

    Node* node(std::size_t i) const override { return i < nodes.size() ? nodes[i] : nullptr; }
    Component* component(std::size_t n, std::size_t s) const override {
        return n < comps.size() && s < comps[n].size() ? comps[n][s] : nullptr;
    }
};

struct BuiltRoot {
    Node* node;
    bool active; // the flag to set once the whole copy is filled
};

// For an instance, overridesOnly leaves the nested root's transform in place except for the parts
// this node sets.
void setTransform(Node& n, const plan::Node& pn, bool overridesOnly) {
    Transform& t = n.transform();
    if (!overridesOnly || pn.hasPosition) t.setLocalPosition(pn.position);
    if (!overridesOnly || pn.hasRotation) t.setLocalEulerAngles(pn.rotation);
    if (!overridesOnly || pn.hasScale) t.setLocalScale(pn.scale);
}

// Creates every node and component of the plan, the roots inactive, under `attachTo` (or as
// scene roots). Nothing runs: no node of the copy is active in the hierarchy yet.
void create(const Template::Plan& plan, Scene& scene, Node* attachTo, Built& out, std::vector<BuiltRoot>& roots) {
    out.plan = &plan;
    out.nodes.assign(plan.nodes.size(), nullptr);
    out.comps.assign(plan.nodes.size(), {});
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        const plan::Node& pn = plan.nodes[i];
        const bool isRoot = pn.parent == plan::none;
        // The parent has been created already, since the plan lists it before its children.
        Node* parent = isRoot ? attachTo : out.nodes[pn.parent];
        if (pn.nested) {
            auto sub = std::make_unique<Built>();
            std::vector<BuiltRoot> subRoots;
            create(pn.nested->plan(), scene, parent, *sub, subRoots);
            // The loader refuses nested templates without exactly one root, so front() is the
            // whole instance.
            Node& root = *subRoots.front().node;
            if (pn.hasName) root.setName(pn.name);
            if (pn.hasTag) root.setTag(pn.tag);
            setTransform(root, pn, true);
            // The instance's own flag wins; without one, the flag stored for the nested root
            // applies, not the node's present state, which is inactive.
            const bool active = pn.hasActive ? pn.active : subRoots.front().active;
            out.nodes[i] = &root;
            // References from this template to the instance use the slots of the nested root,
            // matching the types the loader listed for it.
            out.comps[i] = sub->comps[pn.nested->plan().roots.front()];
            if (isRoot) roots.push_back({&root, active});
            else root.setActive(active); // an ancestor is still inactive: nothing runs
            out.nested.push_back(std::move(sub));
            continue;
        }
        // Roots start inactive whatever the plan says, and the wanted flag is handed back in
        // roots. An active child can be created as such because its root holds it back.
        Node& n = (isRoot || !pn.active) ? scene.createInactiveNode(pn.name, parent) : scene.createNode(pn.name, parent);
        n.setTag(pn.tag);
        setTransform(n, pn, false);
        for (const auto& pc : pn.components) {
            std::unique_ptr<Component> c = pc.type->create();
            // Set before attaching, so the component arrives on the node with its flag in place.
            c->setEnabled(pc.enabled);
            out.comps[i].push_back(&n.attachComponent(std::move(c)));
        }
        out.nodes[i] = &n;
        if (isRoot) roots.push_back({&n, pn.active});
    }
}

// Runs the writers once the whole copy exists, so a reference may point forwards or into an
// instance. Nested copies are filled first, each against its own tables.
void fill(const Built& b) {
    for (const auto& sub : b.nested) fill(*sub);
    for (std::size_t i = 0; i < b.plan->nodes.size(); ++i) {
        const auto& comps = b.plan->nodes[i].components; // empty for a nested instance
        // The address passed on must be that of the Component base: the writers made by
        // ComponentType::field() cast back to Component first and then to the real type.
        for (std::size_t k = 0; k < comps.size(); ++k)
            for (const auto& apply : comps[k].fields) apply(static_cast<void*>(b.comps[i][k]), b);
    }
}

} // namespace

// Returns one Ref per root in file order, or an empty list when the parent is in another scene.
// The order create, fill, attach, activate matters: component code must not run before its fields
// are written.
std::vector<Ref<Node>> instantiateAll(const Template& t, Scene& scene, Node* parent, bool keepWorldPosition) {
    if (parent && &parent->scene() != &scene) {
        log("instantiate " + Log::escape(t.path()) + ": the parent belongs to another scene");
        return {};
    }
    Built built;
    std::vector<BuiltRoot> roots;
    // Built without the parent and moved under it afterwards by setParent(), which is where
    // keepWorldPosition takes effect.
    create(t.plan(), scene, nullptr, built, roots);
    fill(built);
    std::vector<Ref<Node>> out;
    // Parents and Refs are settled for the whole list before the first activation, because from
    // then on a raw pointer in roots may be stale and only the Ref can tell.
    for (const auto& r : roots) {
        if (parent) r.node->setParent(parent, keepWorldPosition);
        out.emplace_back(r.node);
    }
    // onCreate may destroy nodes, even other roots of this copy.
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].active)
            if (Node* n = out[i].get()) n->setActive(true);
    return out;
}

// Returns the first root. A template with several roots is still created in full, and the others
// have to be found through the scene or instantiateAll().
Ref<Node> instantiate(const Template& t, Scene& scene, Node* parent, bool keepWorldPosition) {
    auto roots = instantiateAll(t, scene, parent, keepWorldPosition);
    return roots.empty() ? Ref<Node>() : roots.front();
}

Ref<Node> instantiate(const Template& t, Node* parent, bool keepWorldPosition) {
    // The parent's scene takes precedence over the current one, so the scene check in
    // instantiateAll() holds by construction.
    Scene* scene = parent ? &parent->scene() : Scene::current();
    if (!scene) {
        log("instantiate " + Log::escape(t.path()) + ": no scene");
        return {};
    }
    return instantiate(t, *scene, parent, keepWorldPosition);
}

// An empty field is logged and gives an empty Ref, so callers must check the result before using
// the node.
Ref<Node> TemplateRef::instantiate(Node* parent, bool keepWorldPosition) const {
    if (!t_) {
        log("instantiate: the template field is empty");
        return {};
    }
    return eng::instantiate(*t_, parent, keepWorldPosition);
}

} // namespace eng
