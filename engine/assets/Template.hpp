#pragma once
// Templates: node trees read from JSON, checked in full at load, then built on demand.
//   {"version": 1, "root": node}            a prefab or a level
//   {"version": 1, "nodes": [node, ...]}    a scene: several roots
// The format is described in docs/templates.md.
#include "engine/assets/Registry.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Ref.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

// A parsed and checked template: immutable, shareable, instantiated any number of times.
class Template {
public:
    struct Plan; // what the loader built; only the loader and instantiate read it
    explicit Template(std::unique_ptr<Plan> plan);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& path() const; // the file name used in messages
    std::size_t rootCount() const;
    std::size_t nodeCount() const; // nodes one instantiation creates, nested templates included
    const Plan& plan() const { return *plan_; }

private:
    std::unique_ptr<Plan> plan_;
};

// Parses and checks JSON text. Null and `error` ("file: /pointer: message", one line) when it is
// not a valid template; nothing else changes.
std::shared_ptr<const Template> parseTemplate(std::string_view text, const std::string& fileName, std::string& error,
                                              const ComponentRegistry& registry = ComponentRegistry::global());

// Builds a new copy of every root of `t` under `parent` (a scene root when null) and returns the
// first root. Every field is filled and every reference points into the new copy before the tree
// is activated, so onCreate of its active components runs inside this call. keepWorldPosition:
// the template's root transform is read as world values instead of local to the parent.
Ref<Node> instantiate(const Template& t, Scene& scene, Node* parent = nullptr, bool keepWorldPosition = false);
// Same, in the parent's scene (Scene::current() when parent is null; null and a log line without one).
Ref<Node> instantiate(const Template& t, Node* parent = nullptr, bool keepWorldPosition = false);
// Every root, in file order.
std::vector<Ref<Node>> instantiateAll(const Template& t, Scene& scene, Node* parent = nullptr,
                                      bool keepWorldPosition = false);

// A field naming another template file ("templates/particle_win.json"): parsed at load,
// built whenever the component wants a copy. Null in JSON is no template.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::shared_ptr<const Template> t, std::string path) : t_(std::move(t)), path_(std::move(path)) {}

    explicit operator bool() const { return t_ != nullptr; }
    const Template* get() const { return t_.get(); }
    const std::string& path() const { return path_; }
    // A new copy under parent (see instantiate); null and a log line when empty.
    Ref<Node> instantiate(Node* parent = nullptr, bool keepWorldPosition = false) const;

private:
    std::shared_ptr<const Template> t_;
    std::string path_;
};

template <> struct ValueCodec<TemplateRef> {
    static bool read(const nlohmann::json& v, TemplateRef& out, ReadContext& ctx);
};

class TemplateCache {
public:
    // The template at an asset path ("resources/level/lv5.json"), parsed on first use and shared
    // while anything holds it (a component's template field, a template that nests it, a
    // caller); once nothing does it goes, with the assets it names, and the next load parses it
    // again. Failures are not kept. A template that includes itself is an error.
    // A registry must outlive the templates read with it (clear() first when dropping one).
    static std::shared_ptr<const Template> load(std::string_view assetPath, std::string& error,
                                                const ComponentRegistry& registry = ComponentRegistry::global());
    static void clear();
    static std::size_t size(); // templates alive now
};

class Resources {
public:
    // assets/resources/<path>.json ("level/lv5"), through TemplateCache. Null and one log line
    // naming file, pointer and field when it is missing or bad; never throws.
    static std::shared_ptr<const Template> load(std::string_view resourcePath,
                                                const ComponentRegistry& registry = ComponentRegistry::global());
    // load, then instantiate; null when the template cannot be loaded.
    static Ref<Node> instantiate(std::string_view resourcePath, Node* parent = nullptr, bool keepWorldPosition = false,
                                 const ComponentRegistry& registry = ComponentRegistry::global());
};

} // namespace eng
