/*
 * Creates, runs and destroys the game's objects, systems and coroutines. Objects and components
 * remember their index in the world's lists, so leaving a list just nulls a slot, and callbacks
 * may do so while a loop walks it; the gaps are closed later and the indices rewritten. Requests
 * to destroy something or to load a scene are only recorded when made, and endOfFrame carries them
 * out in a fixed order. Coroutines are kept as heap-held records that runCoroutines resumes when
 * their wait is over.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/template.h"

namespace engine {
namespace {

// Top of a chain: each world keeps its predecessor in previous_ and puts it back when it dies,
// which presumes that worlds are destroyed in reverse order of creation.
World* gCurrent = nullptr;

// Visits a parent before its children; destroyNow walks the collected result backwards to delete
// children first.
template <class Fn>
void forEachSubtree(GameObject* root, Fn&& fn) {
    fn(root);
    const auto& kids = root->transform().children();
    for (size_t i = 0; i < kids.size(); ++i) forEachSubtree(&kids[i]->gameObject(), fn);
}

// Drops the gaps a list has, keeping its order, and tells each item its new place in it.
template <class T>
void closeGaps(std::vector<T*>& list, int T::*place) {
    // Compacts in place, as `kept` never passes the read position: [A, null, B] becomes [A, B],
    // and B's stored index changes from 2 to 1. A stale index would make a later removal null the
    // wrong slot.
    size_t kept = 0;
    for (T* item : list)
        if (item) {
            item->*place = static_cast<int>(kept);
            list[kept++] = item;
        }
    list.resize(kept);
}

}  // namespace

World::World(std::string contentDir) : resources_(std::move(contentDir)), previous_(gCurrent) {
    gCurrent = this;
    // Done in the body because layers_ is declared after resources_ and so is constructed later.
    resources_.setLayers(&layers_);
    registerCoreTypes();
}

World::~World() {
    // Objects go first, while the systems and the current world still exist for their onDestroy
    // calls to use.
    destroyAll();
    systems_.clear();
    gCurrent = previous_;
}

World& World::current() {
    if (!gCurrent) throw std::logic_error("no world exists");
    return *gCurrent;
}

bool World::exists() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, Transform* parent) {
    auto* o = new GameObject(*this, std::move(name));
    o->worldIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(o);
    if (parent) {
        // Holds back the refreshActive inside setParent, so the object is activated once, by the
        // call below.
        o->building_ = true;
        o->transform().setParent(parent, false);
        o->building_ = false;
    } else {
        addRoot(&o->transform());
    }
    o->refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    return o;
}

GameObject* World::instantiate(const Template& t, Transform* parent) { return build(t, parent, nullptr, nullptr); }

GameObject* World::instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
    return build(t, parent, &position, &rotation);
}

// Works in stages: make all objects and components, apply the stored values, place the root, then
// activate. Nothing wakes before the whole tree is ready. The template needs at least one node,
// and the first is the root.
GameObject* World::build(const Template& t, Transform* parent, const Vec3* position, const Quat* rotation) {
    const auto& nodes = t.nodes();
    std::vector<GameObject*> made(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Template::Node& n = nodes[i];
        auto* o = new GameObject(*this, n.name);
        o->building_ = true;
        o->worldIndex_ = static_cast<int>(objects_.size());
        objects_.push_back(o);
        o->tag = n.tag;
        o->layer_ = n.layer;
        o->activeSelf_ = n.active;
        Transform& tr = o->transform();
        tr.localPosition_ = n.position;
        tr.localRotation_ = n.rotation;
        tr.localScale_ = n.scale;
        // A parent must come before its children in the node list, since made[] is filled only
        // below i. The links are set directly, as the local values are already relative to the
        // parent.
        if (n.parent >= 0) {
            tr.parent_ = &made[n.parent]->transform();
            tr.parent_->children_.push_back(&tr);
        }
        o->components_.reserve(1 + n.components.size());
        for (const auto& proto : n.components) o->attach(proto.cls->create());
        made[i] = o;
    }
    // A second pass, because a value is given the whole array of made objects through ctx and may
    // refer to a node later than its own.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto& protos = nodes[i].components;
        for (size_t k = 0; k < protos.size(); ++k) {
            // Slot 0 holds the transform, so prototype 0 is component 1.
            Component& c = *made[i]->components_[1 + k];
            InstanceContext ctx{made.data(), static_cast<int>(i)};
            for (const auto& v : protos[k].values) v->apply(c, ctx);
        }
    }
    GameObject* root = made.front();
    if (parent) {
        root->transform().setParent(parent, false);
    } else {
        addRoot(&root->transform());
    }
    // The root is placed before anything wakes, since awake may read where it is.
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    for (GameObject* o : made) o->building_ = false;
    root->refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    return root;
}

void World::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyPending_) return;
    // A timed request does not set destroyPending_, so the object can still be found until it is
    // due. With time 10 and a delay of 2, it goes at the end of the first frame that reaches 12.
    if (delaySeconds > 0) {
        timedDestroys_.push_back({object, time_.time + delaySeconds});
        return;
    }
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    if (component == &component->gameObject().transform()) {
        log::warn("a transform cannot be destroyed without its object: " + component->gameObject().name);
        return;
    }
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root because unloadScene looks only at roots; the whole tree around the
    // object therefore survives.
    Transform* root = object->transform().root();
    root->gameObject().persistent_ = true;
}

// Searches in creation order and includes inactive objects.
GameObject* World::findObject(std::string_view name) const {
    for (GameObject* o : objects_)
        if (o && o->name == name && !o->destroyPending_) return o;
    return nullptr;
}

GameObject* World::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* r : roots_) {
        if (r->gameObject().name != first || r->gameObject().destroyPending_) continue;
        if (slash == std::string_view::npos) return &r->gameObject();
        // Roots may share a name, so when the rest of the path fails under one, the search goes on
        // to the next.
        if (Transform* t = r->find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

size_t World::objectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](GameObject* o) { return o != nullptr; }));
}

void World::addRoot(Transform* t) { roots_.push_back(t); }

void World::removeRoot(Transform* t) {
    // A miss is normal: a new object that goes straight under a parent was never listed as a root.
    auto it = std::find(roots_.begin(), roots_.end(), t);
    if (it != roots_.end()) roots_.erase(it);
}

// ---------------------------------------------------------------- systems

void World::addSystem(std::unique_ptr<System> system, SystemOrder order) {
    system->order_ = order;
    // upper_bound places the new system behind those of equal order, so equals run in the order
    // they were added.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](SystemOrder o, const std::unique_ptr<System>& s) { return o < s->order_; });
    const size_t index = static_cast<size_t>(at - systems_.begin());
    systems_.insert(at, std::move(system));
    // Made during a phase: the running system moved one place on; the new one takes part in
    // this phase only if its place is still ahead.
    if (phaseCursor_ != kNoPhase && index <= phaseCursor_) ++phaseCursor_;
}

void World::runPhase(void (System::*phase)()) {
    // The cursor is a member so that addSystem can shift it, and the size is read again each turn
    // so that a system added further on still runs.
    for (phaseCursor_ = 0; phaseCursor_ < systems_.size(); ++phaseCursor_) (systems_[phaseCursor_].get()->*phase)();
    phaseCursor_ = kNoPhase;
}

// ---------------------------------------------------------------- lifecycle

void World::enableComponent(Component* c) {
    // awake runs once, even for a component that is not enabled. The flag is set first so that a
    // nested call cannot run it again.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    // Checked after awake, which may itself have disabled, destroyed or already enabled this
    // component.
    if (!c->enabled_ || c->live_ || c->destroyPending_ || !c->owner_->activeInHierarchy_) return;
    c->live_ = true;
    // A transform becomes live but stays out of the dispatch lists, so it gets no start or update;
    // disableComponent tests its indices for that reason.
    if (c != c->owner_->transform_) {
        c->dispatchIndex_ = static_cast<int>(live_.size());
        live_.push_back(c);
        if (!c->started_) {
            c->startIndex_ = static_cast<int>(starting_.size());
            starting_.push_back(c);
        }
    }
    c->onEnable();
}

void World::disableComponent(Component* c) {
    if (!c->live_) return;
    // Cleared before onDisable, so a nested disable returns at once.
    c->live_ = false;
    if (c->dispatchIndex_ >= 0) {
        // Nulled rather than erased: the loops in frame walk live_ by index, and an erase would
        // make them skip a component.
        live_[c->dispatchIndex_] = nullptr;
        c->dispatchIndex_ = -1;
        liveDirty_ = true;
    }
    if (c->startIndex_ >= 0) {
        // Disabled before its start, the component gives up its place; started_ stays false, so
        // enabling it again queues it anew.
        starting_[c->startIndex_] = nullptr;
        c->startIndex_ = -1;
    }
    c->onDisable();
}

void World::runStarts() {
    // Fixed now, so that components enabled by a start are not started in this pass.
    size_t n = starting_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = starting_[i];
        if (!c) continue;
        // Slot and index are cleared before start(), so a component that disables itself there
        // finds nothing left to remove from this list.
        starting_[i] = nullptr;
        c->startIndex_ = -1;
        c->started_ = true;
        c->start();
    }
    // Components enabled during these starts begin next frame.
    size_t kept = 0;
    for (size_t i = n; i < starting_.size(); ++i)
        if (Component* c = starting_[i]) {
            // The first n slots are all null by now, so the late ones move to the front: with n =
            // 2, the entry at 2 goes to 0.
            c->startIndex_ = static_cast<int>(kept);
            starting_[kept++] = c;
        }
    starting_.resize(kept);
}

void World::frame(float unscaledDt) {
    time_.advance(unscaledDt);
    input_.beginFrame();
    runPhase(&System::onInput);
    runPhase(&System::onPhysics);
    runStarts();
    // A component first enabled during this loop is passed over because it has not started. One
    // that had started earlier and is enabled again is appended and can still be updated in this
    // pass.
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->started_) c->update();
    runCoroutines();
    runPhase(&System::onTweens);
    runPhase(&System::onAnimation);
    runPhase(&System::onNavigation);
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->started_) c->lateUpdate();
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->started_) c->onGui();
    endOfFrame();
}

void World::applicationPause(bool paused) {
    // started_ is not checked, so a component may hear of a pause before its start.
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]) c->onApplicationPause(paused);
}

// ---------------------------------------------------------------- destruction

void World::destroyNow(GameObject* object) {
    // Every object of the subtree leaves the dispatch first, then hears onDestroy, then goes.
    std::vector<GameObject*> subtree;
    forEachSubtree(object, [&](GameObject* o) { subtree.push_back(o); });
    for (GameObject* o : subtree) {
        o->destroyPending_ = true;
        for (auto& c : o->components_) {
            disableComponent(c.get());
            stopRoutines(c.get());
        }
        // While this is false, enableComponent will not make the object's components live again.
        o->activeInHierarchy_ = false;
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->awoken_) o->components_[i]->onDestroy();
    // Only the top of the subtree is unlinked, as the inner links die with their objects. It
    // happens after onDestroy, so those callbacks still see the parent.
    Transform& t = object->transform();
    if (t.parent_) {
        auto& kids = t.parent_->children_;
        kids.erase(std::find(kids.begin(), kids.end(), &t));
        t.parent_ = nullptr;
    } else {
        removeRoot(&t);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        // The slot is nulled to keep the other objects' indices valid until compactObjects runs.
        objects_[(*it)->worldIndex_] = nullptr;
        delete *it;
    }
}

void World::destroyComponentNow(Component* c) {
    disableComponent(c);
    stopRoutines(c);
    // onDestroy is paired with awake: a component that never woke does not hear it.
    if (c->awoken_) c->onDestroy();
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// The order matters. Due timed requests feed the object queue drained below. Components go before
// objects, because their queue holds plain pointers that would dangle once an owner is deleted.
// The scene load is last, so systems finish the frame with the old scene in place.
void World::endOfFrame() {
    queueDueTimedDestroys();
    destroyQueuedComponents();
    destroyQueuedObjects();
    compactDispatch();
    dropFinishedRoutines();
    compactObjects();
    runPhase(&System::onEndOfFrame);
    loadPendingScene();
}

void World::queueDueTimedDestroys() {
    // i moves on only past an entry that stays, since an erase shifts the next one into its slot.
    // The 1e-9 keeps rounding from costing a frame: a time of 0.2999999999 already meets 0.3.
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (!timedDestroys_[i].object) {
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
        } else if (time_.time + 1e-9 >= timedDestroys_[i].at) {
            destroy(timedDestroys_[i].object.get());
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void World::destroyQueuedComponents() {
    // The size is read again each turn, so components queued by an onDestroy are handled in this
    // same pass.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i];
        // A component whose object goes too is destroyed with it.
        if (!c->owner_->destroyPending_) destroyComponentNow(c);
    }
    componentDestroyQueue_.clear();
}

void World::destroyQueuedObjects() {
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Ref<GameObject> o = destroyQueue_[i];
        if (o) destroyNow(o.get());
    }
    destroyQueue_.clear();
}

// Closes the gaps that disables and destroys left in the update list.
void World::compactDispatch() {
    if (!liveDirty_) return;
    closeGaps(live_, &Component::dispatchIndex_);
    liveDirty_ = false;
}

void World::dropFinishedRoutines() {
    // Finished routines are removed here, and not when they end, because runCoroutines walks the
    // list by index.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
                    routines_.end());
}

// Keeps creation order, on which findObject, findFirst and findAll base their results.
void World::compactObjects() { closeGaps(objects_, &GameObject::worldIndex_); }

void World::loadPendingScene() {
    if (!scenePending_) return;
    // The flag is cleared and the name moved out first, so a scene that calls loadScene while
    // being built leaves a fresh request for the next frame's end.
    scenePending_ = false;
    std::string name = std::move(pendingScene_);
    unloadScene();
    buildScene(name);
}

void World::destroyAll() {
    while (!roots_.empty()) destroyNow(&roots_.back()->gameObject());
    // What the queues still hold points at objects that are now gone.
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    timedDestroys_.clear();
    // A coroutine handle does not free its frame by itself, so frames still suspended are
    // destroyed by hand.
    for (auto& r : routines_)
        if (r->root) r->root.destroy();
    routines_.clear();
    live_.clear();
    starting_.clear();
    objects_.clear();
}

// ---------------------------------------------------------------- scenes

void World::registerScene(const std::string& name, std::function<void(World&)> build) {
    sceneBuilders_[name] = std::move(build);
}

void World::loadScene(const std::string& name) {
    // A later request in the same frame replaces an earlier one.
    pendingScene_ = name;
    scenePending_ = true;
}

void World::unloadScene() {
    // Collected first, because destroyNow takes entries out of roots_ while it works.
    std::vector<GameObject*> doomed;
    for (Transform* r : roots_)
        if (!r->gameObject().persistent_) doomed.push_back(&r->gameObject());
    for (GameObject* o : doomed) destroyNow(o);
    destroyQueue_.clear();
    // Systems are told once the old objects are gone and before the new scene is built.
    runPhase(&System::onSceneUnloaded);
    // Drop what the destroys left behind so the new scene starts from compact lists.
    compactObjects();
}

void World::buildScene(const std::string& name) {
    sceneName_ = name;
    ++sceneLoads_;
    // A scene registered in code wins over a file of the same name.
    if (auto it = sceneBuilders_.find(name); it != sceneBuilders_.end()) {
        it->second(*this);
        return;
    }
    auto scene = resources_.load<SceneFile>("Scenes/" + name);
    if (!scene) {
        log::error("no scene \"" + name + "\"");
        return;
    }
    for (const auto& t : scene->objects) instantiate(*t);
}

// ---------------------------------------------------------------- coroutines

CoroutineHandle World::startRoutine(Component* owner, Co routine) {
    if (!owner || !owner->owner_->activeInHierarchy()) {
        log::warn("a coroutine cannot start on an inactive object" +
                  (owner ? ": " + owner->gameObject().name : std::string()));
        return {};
    }
    Co::Handle h = routine.release();
    if (!h) return {};
    auto r = std::make_unique<Routine>();
    r->id = nextRoutineId_++;
    r->owner = owner;
    r->root = h;
    r->current = h;
    // The Routine lives on the heap, so this pointer stays valid when routines_ grows.
    h.promise().routine = r.get();
    Routine* raw = r.get();
    routines_.push_back(std::move(r));
    // Runs the coroutine at once, up to its first suspension. Even if it finishes here, its entry
    // stays until dropFinishedRoutines, so raw->id can still be read.
    resumeRoutine(*raw);
    return {raw->id};
}

void World::resumeRoutine(Routine& r) {
    // With None, runCoroutines never finds the routine due; it takes a new wait to have it resumed
    // again.
    r.wait = WaitKind::None;
    // Counts the resumes in progress. Destroying a coroutine frame while it runs is undefined
    // behaviour, so a stop from inside only sets `stopped`, and the frame is freed below once the
    // count is back to 0.
    ++r.running;
    // `current` is what resumes, but the routine counts as finished only when `root` is done.
    r.current.resume();
    --r.running;
    if (r.root && r.root.done()) {
        if (r.root.promise().error) {
            try {
                // Rethrown only to read its message; the exception ends here, so one failed
                // coroutine does not break off the frame.
                std::rethrow_exception(r.root.promise().error);
            } catch (const std::exception& e) {
                log::error(std::string("coroutine failed: ") + e.what());
            } catch (...) {
                log::error("coroutine failed");
            }
        }
        r.done = true;
    }
    if ((r.done || r.stopped) && r.running == 0 && r.root) {
        r.root.destroy();
        r.root = {};
        r.done = true;
    }
}

void World::stopRoutine(CoroutineHandle handle) {
    if (!handle) return;
    for (auto& r : routines_)
        if (r->id == handle.id && !r->done) {
            r->stopped = true;
            // A suspended routine can be freed right away; a running one is left for resumeRoutine
            // to free.
            if (r->running == 0) {
                r->root.destroy();
                r->root = {};
                r->done = true;
            }
            return;
        }
}

void World::stopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner && !r->done) stopRoutine({r->id});
}

void World::runCoroutines() {
    const uint64_t frame = time_.frameCount;
    // Fixed now: a routine started during this loop has already run to its first suspension and
    // waits for a later frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine& r = *routines_[i];
        if (r.done || r.stopped || r.running) continue;
        if (r.frame >= frame) continue;  // suspended this frame: never resumed in the same frame
        bool due = false;
        switch (r.wait) {
            case WaitKind::GameSeconds: due = time_.time + 1e-6 >= r.until; break;
            case WaitKind::RealSeconds: due = time_.unscaledTime + 1e-6 >= r.until; break;
            case WaitKind::Frame: due = true; break;
            // An empty predicate counts as met.
            case WaitKind::Until: due = !r.predicate || r.predicate(); break;
            case WaitKind::None: due = false; break;
        }
        // `stopped` is tested again because the predicate may have stopped this very routine,
        // whose frame is then already destroyed.
        if (due && !r.stopped) resumeRoutine(*routines_[i]);
    }
}

}  // namespace engine
