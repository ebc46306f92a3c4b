/*
 * Owns the node tree, the systems and the scheduled work, and drives them one frame at a time
 * through step(). Components are walked in registration order, while timers, routines and delayed
 * destruction share one scheduled list. Destruction is normally only marked during the frame and
 * carried out at its end by removeNode, which runs the callbacks before freeing anything. Since
 * callbacks can add or remove almost anything, loops here use Refs, moved-out queues or indexes up
 * to a count taken at the start.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/Contract.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <limits>

namespace eng {
namespace {
Scene* currentScene = nullptr;
}

// Scenes stack: the newest becomes current and remembers the one before it, which the destructor
// puts back.
Scene::Scene() : previous_(currentScene) {
    currentScene = this;
    Time::resetSceneClock();
}

Scene::~Scene() {
    tearingDown_ = true;
    while (!roots_.empty()) removeNode(*roots_.back());
    // Handles do not free their coroutine frames by themselves, so those still waiting are
    // destroyed by hand.
    for (auto& s : scheduled_)
        if (s.routine) s.routine.destroy();
    scheduled_.clear();
    systemsByType_.clear();
    // These lists point into systems_, so they are emptied before the systems are freed.
    for (auto& list : phaseOrder_) list.clear();
    systems_.clear();
    if (currentScene == this) currentScene = previous_;
}

Scene* Scene::current() { return currentScene; }

Node& Scene::makeNode(std::string name, Node* parent, bool active) {
    // Node's constructor is private and open to Scene as a friend, which make_unique could not
    // use.
    std::unique_ptr<Node> n(new Node(*this, std::move(name)));
    // Set directly and not through setActive: the node has no components yet, so there is nothing
    // to notify.
    n->activeSelf_ = active;
    n->parent_ = parent;
    Node& ref = *n;
    (parent ? parent->children_ : roots_).push_back(std::move(n));
    return ref;
}

Node& Scene::createNode(std::string name, Node* parent) { return makeNode(std::move(name), parent, true); }
Node& Scene::createInactiveNode(std::string name, Node* parent) { return makeNode(std::move(name), parent, false); }

Node* Scene::findNode(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name) return r.get();
        if (Node* n = r->findDescendant(name)) return n;
    }
    return nullptr;
}

std::vector<std::unique_ptr<Node>>& Scene::siblingsOf(Node& node) {
    return node.parent_ ? node.parent_->children_ : roots_;
}

double Scene::nextScheduledAt() const {
    // Queued first frames and removals need a step right away, so the answer is the present time.
    if (!firstFrameQueue_.empty() || !destroyQueue_.empty()) return Time::gameClock();
    // Infinity is returned when nothing is waiting. With the clock at 10 and entries at 0 and
    // 12.5, the result is 10.
    double next = std::numeric_limits<double>::infinity();
    for (const auto& s : scheduled_) {
        if (!s.ownerless && !s.owner) continue; // finished or cancelled
        next = std::min(next, std::max(s.at, Time::gameClock())); // a frame wait is due now
    }
    return next;
}

std::size_t Scene::nodeCount() const {
    std::size_t count = 0;
    auto walk = [&count](auto& self, const Node& n) -> void {
        ++count;
        for (const auto& c : n.children()) self(self, *c);
    };
    for (const auto& r : roots_) walk(walk, *r);
    return count;
}

void Scene::registerComponent(Component& c) {
    // The component keeps its own index, so unregistering needs no search.
    c.orderSlot_ = order_.size();
    order_.push_back(&c);
    ++liveOrderCount_;
}

void Scene::unregisterComponent(Component& c) {
    if (c.orderSlot_ < order_.size() && order_[c.orderSlot_] == &c) {
        // The entry is blanked and not erased, because step() may be walking the list by index;
        // flushDestroyed closes the gaps later.
        order_[c.orderSlot_] = nullptr;
        --liveOrderCount_;
    }
}

void Scene::queueFirstFrame(Component& c) {
    c.firstFrameQueued_ = true;
    firstFrameQueue_.emplace_back(&c);
}

void Scene::destroy(Node& node) {
    if (node.pendingDestroy_ || node.removing_) return;
    std::vector<Ref<Node>> sub;
    node.collectSubtree(sub);
    // The whole subtree is marked, so its components get no more frame calls, but only the top
    // node is queued, as its removal takes the rest along. A child queued earlier does no harm:
    // its Ref reads null if the parent goes first.
    for (auto& r : sub) r->pendingDestroy_ = true;
    destroyQueue_.emplace_back(&node);
}

void Scene::destroy(Node& node, float seconds) {
    Scheduled s;
    s.destroyTarget = Ref<Node>(&node);
    s.at = Time::gameClock() + static_cast<double>(seconds);
    // Even a delay of 0 waits for a later frame. When due, the entry goes through destroy(), so
    // the node is removed at the end of that frame.
    s.frame = Time::frameCount() + 1;
    s.ownerless = true;
    scheduled_.push_back(std::move(s));
}

// Skips the queue: callbacks run and the node is freed before this returns, so references to it
// must not be used afterwards.
void Scene::destroyNow(Node& node) { removeNode(node); }

void Scene::removeNode(Node& node) {
    if (node.removing_) return;
    Ref<Node> self(&node);
    std::vector<Ref<Node>> sub;
    node.collectSubtree(sub);
    // Marked before any callback runs, so a nested removal of a node in this subtree returns at
    // once and components attached to it are not created.
    for (auto& r : sub) r->removing_ = true;
    // onDisable for everything live, then onDestroy for everything that was created.
    for (auto& r : sub) {
        if (!r) continue;
        std::vector<Ref<Component>> comps(r->components_.begin(), r->components_.end());
        for (auto& c : comps)
            if (c) {
                // Set before updateLiveness so that the component is already known as destroyed
                // when its liveness is worked out.
                c->destroyed_ = true;
                c->updateLiveness();
            }
    }
    for (auto& r : sub) {
        if (!r) continue;
        std::vector<Ref<Component>> comps(r->components_.begin(), r->components_.end());
        for (auto& c : comps)
            if (c && c->created_) {
                ENG_CONTRACT(!c->destroyCalled_, "onDestroy twice");
                c->destroyCalled_ = true;
                c->onDestroy();
            }
    }
    // A callback may have led to the node being freed already, and then the reference is no longer
    // valid.
    if (!self) return;
    auto& list = siblingsOf(node);
    auto it = std::find_if(list.begin(), list.end(), [&node](const auto& p) { return p.get() == &node; });
    if (it == list.end()) return;
    // Taken off the list before it is freed, so code run by the destructors does not find a
    // half-destroyed node among its siblings.
    std::unique_ptr<Node> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

// Only the flag on a root counts: a child marked to be kept still goes with an unmarked root. The
// roots are collected first because removeNode edits that list.
void Scene::unloadAll() {
    std::vector<Ref<Node>> doomed;
    for (auto& r : roots_)
        if (!r->keepAcrossLoads()) doomed.emplace_back(r.get());
    for (auto& r : doomed)
        if (r) removeNode(*r);
    Time::resetSceneClock();
}

void Scene::scheduleRoutine(Component& owner, Routine::Handle h) {
    Scheduled s;
    s.owner = Ref<Component>(&owner);
    // The scene now owns the handle and destroys it once the routine finishes, is cancelled or
    // loses its owner.
    s.routine = h;
    // A routine that has not reached a wait carries 0 for both values and is due at the next pass.
    s.at = h.promise().resumeAt;
    s.frame = h.promise().resumeFrame;
    scheduled_.push_back(std::move(s));
}

void Scene::scheduleCall(Component& owner, std::function<void()> fn, float seconds) {
    Scheduled s;
    s.owner = Ref<Component>(&owner);
    s.call = std::move(fn);
    s.at = Time::gameClock() + static_cast<double>(seconds);
    s.frame = Time::frameCount() + 1;
    scheduled_.push_back(std::move(s));
}

void Scene::cancelRoutines(const Component& owner) {
    for (auto& s : scheduled_)
        if (!s.ownerless && s.owner.id() == owner.objectId()) {
            s.owner.reset(); // collected at the next scheduling pass, never resumed
            s.call = nullptr;
        }
}

void Scene::runScheduled() {
    const double now = Time::gameClock();
    const std::uint64_t frame = Time::frameCount();
    // Entries added during the pass lie beyond this count and wait for the next one.
    const std::size_t count = scheduled_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (scheduled_[i].ownerless) {
            if (scheduled_[i].frame > frame || scheduled_[i].at > now) continue;
            if (Node* n = scheduled_[i].destroyTarget.get()) destroy(*n);
            scheduled_[i].destroyTarget.reset();
            scheduled_[i].ownerless = false; // done: collected below
            continue;
        }
        if (!scheduled_[i].owner) continue;
        // Both limits must be reached: wait(0.5) at time 2 in frame 100 resumes no earlier than
        // time 2.5 and frame 101.
        if (scheduled_[i].frame > frame || scheduled_[i].at > now) continue;
        if (scheduled_[i].routine) {
            Routine::Handle h = scheduled_[i].routine;
            h.resume();
            // The owner may be gone now, and the vector may have grown: index again.
            if (h.done()) {
                scheduled_[i].owner.reset();
            } else {
                scheduled_[i].at = h.promise().resumeAt;
                scheduled_[i].frame = h.promise().resumeFrame;
            }
        } else {
            // Moved out and marked finished before it runs, so the function may cancel its owner's
            // work or schedule more without destroying itself or moving under its own feet.
            auto fn = std::move(scheduled_[i].call);
            scheduled_[i].owner.reset();
            if (fn) fn();
        }
    }
    // Collect finished and cancelled entries.
    auto dead = [](const Scheduled& s) { return !s.ownerless && !s.owner; };
    for (auto& s : scheduled_)
        if (dead(s) && s.routine) {
            s.routine.destroy();
            s.routine = {};
        }
    std::erase_if(scheduled_, dead);
}

// The order per phase is cached and rebuilt when marked dirty. Systems with equal order() keep
// their order in systems_, thanks to the stable sort.
void Scene::runSystems(SceneSystem::Phase phase) {
    if (phasesDirty_) {
        phasesDirty_ = false;
        for (auto& list : phaseOrder_) list.clear();
        for (const auto& s : systems_)
            if (s->phase() != SceneSystem::Phase::None) phaseOrder_[static_cast<int>(s->phase())].push_back(s.get());
        for (auto& list : phaseOrder_)
            std::stable_sort(list.begin(), list.end(),
                             [](const SceneSystem* a, const SceneSystem* b) { return a->order() < b->order(); });
    }
    // By index over the count at the start: a system created meanwhile joins next frame.
    const auto& list = phaseOrder_[static_cast<int>(phase)];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) list[i]->run(*this);
}

void Scene::flushDestroyed() {
    // Callbacks run by removeNode may queue more nodes, so this repeats until none are left; each
    // batch is moved out so that the queue can grow meanwhile.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue)
            if (Node* n = r.get()) removeNode(*n);
    }
    // Keep the creation-order list dense enough to walk cheaply.
    if (order_.size() > 64 && liveOrderCount_ * 2 < order_.size()) {
        std::vector<Component*> dense;
        dense.reserve(liveOrderCount_);
        for (Component* c : order_)
            if (c) {
                c->orderSlot_ = dense.size();
                dense.push_back(c);
            }
        order_ = std::move(dense);
    }
}

// The order matters: first frames come before ordinary frames, scheduled work sees their results,
// late systems see both, and removal comes last so that nodes marked at any point in the step go
// in the same step.
void Scene::step(float dt) {
    Time::advance(dt);
    runSystems(SceneSystem::Phase::Input);

    // Components queued by a callback below land in the emptied member queue and get their first
    // frame in the next step.
    auto queue = std::move(firstFrameQueue_);
    firstFrameQueue_.clear();
    for (auto& r : queue) {
        Component* c = r.get();
        if (!c || c->firstFrameDone_) continue;
        if (!c->live_ || c->node_->pendingDestroy_) {
            c->firstFrameQueued_ = false; // queued again when it next becomes live
            continue;
        }
        c->firstFrameDone_ = true;
        c->firstFrameQueued_ = false;
        ENG_CONTRACT(c->created_ && !c->destroyed_, "onFirstFrame outside onCreate .. onDestroy");
        c->onFirstFrame();
    }

    // Components registered during the walk are left for the next step. Indexing stays valid when
    // the list grows, and those unregistered meanwhile show up as null.
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (!c || !c->live_ || !c->firstFrameDone_ || c->node_->pendingDestroy_) continue;
        ENG_CONTRACT(c->created_ && !c->destroyed_, "onFrame outside onCreate .. onDestroy");
        c->onFrame();
    }

    runScheduled();
    runSystems(SceneSystem::Phase::Late);
    flushDestroyed();
}

} // namespace eng
