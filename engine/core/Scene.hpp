#pragma once
// The scene owns the node tree and runs the frame step:
//   input systems -> pending onFirstFrame -> onFrame (creation order)
//   -> routines, delayed calls and delayed destroys -> tween systems -> removals.
// Drawing is the front end's business after step() returns.
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Scene;

// A per-scene service that takes part in the frame step (tweens, UI input, ...).
class SceneSystem {
public:
    enum class Phase { Input, Late, None };
    virtual ~SceneSystem() = default;
    virtual Phase phase() const { return Phase::None; }
    // Lower runs first within a phase (an open advertisement takes the pointer before anyone).
    virtual int order() const { return 0; }
    virtual void run(Scene&) {}
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene most recently created and still alive (the game has one at a time).
    static Scene* current();

    // A new active node, a root when parent is null; components added to it run onCreate at once.
    Node& createNode(std::string name, Node* parent = nullptr);
    // Same, inactive: fill its components first, then setActive(true).
    Node& createInactiveNode(std::string name, Node* parent = nullptr);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    Node* findNode(std::string_view name) const; // depth first over every root

    // Removed at the end of the current frame.
    void destroy(Node& node);
    // Removed at the end of the frame in which `seconds` of game time have passed.
    void destroy(Node& node, float seconds);
    // Removed at once (onDisable/onDestroy run inside this call).
    void destroyNow(Node& node);
    // Removes every root not marked keepAcrossLoads and restarts the scene clock.
    void unloadAll();

    // One frame: advances Time by dt (real seconds) and runs every phase.
    void step(float dt);

    // Systems are created on first use and live as long as the scene.
    template <class T> T& system() {
        auto it = systemsByType_.find(typeid(T));
        if (it != systemsByType_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        systemsByType_.emplace(typeid(T), owned.get());
        systems_.push_back(std::move(owned));
        phasesDirty_ = true;
        return ref;
    }
    template <class T> T* findSystem() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    template <class F> void forEachSystem(F&& f) const {
        for (const auto& s : systems_) f(*s);
    }

    // Components in creation order (null where one was removed); renderers and tests walk it.
    template <class F> void forEachComponent(F&& f) const {
        for (std::size_t i = 0; i < order_.size(); ++i)
            if (order_[i]) f(*order_[i]);
    }
    std::size_t nodeCount() const;
    // Game-clock time at which the earliest pending routine, delayed call or delayed
    // destroy falls due (now when first-frame calls or removals wait; +infinity when
    // nothing waits). Front ends sleep until then while nothing else changes.
    double nextScheduledAt() const;

    // Engine use.
    void scheduleRoutine(Component& owner, Routine::Handle h);
    void scheduleCall(Component& owner, std::function<void()> fn, float seconds);
    void cancelRoutines(const Component& owner);

private:
    friend class Node;
    friend class Component;

    struct Scheduled {
        Ref<Component> owner;   // routines and calls end with their owner
        Routine::Handle routine{};
        std::function<void()> call;
        double at = 0.0;
        std::uint64_t frame = 0;
        Ref<Node> destroyTarget; // delayed destroy
        bool ownerless = false;
    };

    Node& makeNode(std::string name, Node* parent, bool active);
    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void queueFirstFrame(Component& c);
    void removeNode(Node& node); // onDisable/onDestroy, then delete
    void runScheduled();
    void flushDestroyed();
    void runSystems(SceneSystem::Phase phase);
    std::vector<std::unique_ptr<Node>>& siblingsOf(Node& node);

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> order_;
    std::size_t liveOrderCount_ = 0;
    std::vector<Ref<Component>> firstFrameQueue_;
    std::vector<Ref<Node>> destroyQueue_;
    std::vector<Scheduled> scheduled_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, SceneSystem*> systemsByType_;
    // Systems of each phase in run order, rebuilt only after a system was added.
    std::vector<SceneSystem*> phaseOrder_[2];
    bool phasesDirty_ = false;
    Scene* previous_ = nullptr;
    bool tearingDown_ = false;
};

} // namespace eng
