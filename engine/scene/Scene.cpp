#include "engine/scene/Scene.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ScopedCount.h"
#include "engine/scene/Template.h"

namespace eng {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;  // a long hitch drops time rather than spiralling

// Runs one lifecycle call of a component. An error in it is logged and goes no further, so
// that the scene's own bookkeeping (pairs of calls, the tree being torn down) stays whole.
template <class F>
bool Guarded(Component& c, const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        spdlog::error("{} on '{}': {} failed: {}", c.TypeName(), c.GetObject()->Path(), what, e.what());
    } catch (...) {
        spdlog::error("{} on '{}': {} failed", c.TypeName(), c.GetObject()->Path(), what);
    }
    return false;
}

std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
}  // namespace

Scene* Scene::Current() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

struct Scene::DeferredRoom {
    std::vector<BindContext::Deferred> list;
};

Scene::Scene(std::uint64_t seed) : _seed(seed), _deferredRoom(std::make_unique<DeferredRoom>()) {
    Random root(seed);
    _gameplayRandom = root.Split();
    _presentationRandom = root.Split();
    LiveScenes().push_back(this);
}

std::size_t Scene::NewServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Random Scene::SeparateRandom() const {
    Random root(_seed);
    root.Split();  // gameplay
    root.Split();  // presentation
    return root.Split();
}

Scene::~Scene() {
    _tearingDown = true;
    // Objects go first, while the services they talk to in OnDestroy still exist.
    while (!_roots.empty()) DestroyNow(_roots.back().get());
    _services.clear();
    while (!_serviceOrder.empty()) _serviceOrder.pop_back();  // newest first
    std::erase(LiveScenes(), this);
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* raw = owned.get();
    raw->_parent = parent;
    raw->_activeInHierarchy = parent ? parent->_activeInHierarchy : true;
    (parent ? parent->_children : _roots).push_back(std::move(owned));
    return raw;
}

void Scene::Track(Component* component) {
    // Only classes with an Update or a LateUpdate of their own are walked every frame.
    if (ComponentClass::HooksOf(component->_class) != 0) _components.emplace_back(component);
    _unstarted.emplace_back(component);
}

// A component whose Awake fails never runs: it gets no OnEnable, Start, Update or OnDestroy,
// and is removed at the end of the frame.
void Scene::WakeComponent(Component& c) {
    if (!c._awoken) {
        c._awoken = true;
        if (Guarded(c, "Awake", [&] { c.Awake(); }))
            c._awakeDone = true;
        else
            Destroy(&c);
    }
    if (!c._awakeDone) return;  // failed, or still inside its own Awake
    if (c._parked) {
        c._parked = false;
        _unstarted.emplace_back(&c);
    }
    if (c._enabled && !c._enabledCalled && !c._destroyPending && c._object->ActiveInHierarchy()) {
        c._enabledCalled = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Scene::Retire(Component& c) {
    _scheduler.StopAll(&c);
    _scheduler.CancelInvoke(&c, "");
    if (c._enabledCalled) {
        c._enabledCalled = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c._awakeDone) {
        c._awakeDone = false;
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
}

void Scene::WakeComponents(Object& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component* c = object._components[i].get();
        if (!object.ActiveInHierarchy()) return;  // a component turned its object off again
        WakeComponent(*c);
    }
}

void Scene::SleepComponents(Object& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component* c = object._components[i].get();
        _scheduler.StopAll(c);
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
}

// --- templates ---------------------------------------------------------------------------

namespace {

// Where a node sits in the template, spelled out only when an error or a deferred reference
// needs it: most builds never make the string.
struct NodePath {
    const NodePath* parent;
    const std::string& name;

    std::string Text() const { return parent ? parent->Text() + "/" + name : name; }
};

struct Builder {
    Scene& scene;
    BindContext& ctx;
    std::vector<std::string>& errors;
    const TemplateNode& top;
    Object* root = nullptr;  // the first object made, to take the rest down if the build throws

    // The NodePath text of an object made by this build, from the tree: each object bears its
    // node's name, but the root may have been named for the template since.
    std::string PathText(const Object* o) const {
        if (o == root || !o->Parent()) return top.name;
        return PathText(o->Parent()) + "/" + o->Name();
    }
    std::string Label(const BindContext::Deferred& d) const {
        return d.object ? "object '" + PathText(d.object) + "', " + *d.component + "." + *d.field : std::string();
    }

    Object* Build(const TemplateNode& node, Object* parent, const NodePath& path) {
        Object* o = scene.CreateObject(node.name, parent);
        o->Reserve(node.children.size(), node.components.size());
        if (!root) root = o;
        o->SetTag(node.tag);
        int layer = scene.Get<Layers>().IndexOf(node.layer);
        if (layer < 0) errors.push_back("object '" + path.Text() + "': unknown layer '" + node.layer + "'");
        o->SetLayer(std::max(0, layer));
        o->SetLocalPosition(node.position);
        o->SetLocalEulerAngles(node.rotation);
        o->SetLocalScale(node.scale);
        o->SetActive(node.active);
        Object* outerScope = ctx.Scope();
        if (!node.instanceOf.empty()) ctx.SetScope(o);
        for (const ComponentEntry& entry : node.components) AddComponent(*o, entry, path);
        for (const TemplateNode& child : node.children) Build(child, o, NodePath{&path, child.name});
        ctx.SetScope(outerScope);
        return o;
    }

    void AddComponent(Object& o, const ComponentEntry& entry, const NodePath& path) {
        // What a frozen entry found last time still holds: its type and field names never change.
        const bool frozen = entry.memo.Frozen();
        const ComponentType* type = entry.foundType && (frozen || entry.foundType->name == entry.type)
                                        ? entry.foundType
                                        : ComponentRegistry::Get().Find(entry.type);
        if (!type || !type->make) {
            errors.push_back("object '" + path.Text() + "': unknown component type '" + entry.type + "'");
            return;
        }
        if (type != entry.foundType) {
            entry.foundType = type;
            entry.foundFields.clear();
        }
        if (entry.foundFields.size() != entry.fields.size()) entry.foundFields.assign(entry.fields.size(), nullptr);
        Component* c = o.AddComponent(type->make());
        ctx.SetCurrentObject(&o);
        ctx.SetCurrentEntry(&entry);
        std::size_t index = 0;
        for (auto& [key, value] : entry.fields.items()) {
            const FieldInfo*& found = entry.foundFields[index++];
            if (!found || (!frozen && found->name != key)) found = type->Field(key);
            const FieldInfo* field = found;
            if (!field) {
                errors.push_back("object '" + path.Text() + "', " + entry.type + ": unknown field '" + key + "'");
                continue;
            }
            std::size_t before = ctx.PendingCount();
            try {
                field->apply(*c, value, ctx);
            } catch (const BindError& e) {
                errors.push_back("object '" + path.Text() + "', " + entry.type + "." + key + ": " + e.what());
            }
            if (ctx.PendingCount() > before) ctx.LabelDeferred(before, &o, entry.type, key);
        }
        ctx.SetCurrentEntry(nullptr);
    }
};

}  // namespace

Object* Scene::Instantiate(const Template& tmpl, Object* parent) {
    return InstantiateAt(tmpl, nullptr, parent);
}

Object* Scene::Instantiate(const Template& tmpl, Vec3 worldPosition, Object* parent) {
    return InstantiateAt(tmpl, &worldPosition, parent);
}

Object* Scene::InstantiateAt(const Template& tmpl, const Vec3* worldPosition, Object* parent) {
    std::vector<std::string> errors;
    BindContext ctx(*this, tmpl.name, _validating);
    ctx.AdoptRoom(std::move(_deferredRoom->list));  // a build inside this one starts a list of its own
    Object* root = nullptr;
    {
        ScopedCount building(_instantiating);
        Builder builder{*this, ctx, errors, tmpl.root};
        try {
            root = builder.Build(tmpl.root, parent, NodePath{nullptr, tmpl.root.name});
            if (!tmpl.name.empty() && tmpl.root.name.empty()) root->SetName(tmpl.name);
            ctx.SetRoot(root);
            std::vector<BindContext::Deferred> deferred = ctx.TakeDeferred();
            for (const BindContext::Deferred& d : deferred) {
                try {
                    d.bind();
                } catch (const BindError& e) {
                    errors.push_back(builder.Label(d) + ": " + e.what());
                }
            }
            deferred.clear();
            if (deferred.capacity() > _deferredRoom->list.capacity()) _deferredRoom->list = std::move(deferred);
            if (_validating && errors.empty()) CheckTemplate(*root, errors);
            if (worldPosition) root->SetPosition(*worldPosition);
        } catch (...) {
            // Nothing was woken yet: the half-built tree goes without a lifecycle call.
            if (builder.root) DetachAndFree(builder.root);
            throw;
        }
    }
    if (!errors.empty()) {
        std::string all = "template '" + tmpl.name + "': " + errors.front();
        for (std::size_t i = 1; i < errors.size(); ++i) all += "; " + errors[i];
        if (_validating) {
            DetachAndFree(root);
            throw TemplateError(all);
        }
        spdlog::error("{}", all);  // the rest of the object still works
    }
    if (root->ActiveInHierarchy() && !_validating) WakeSubtree(*root);
    return root;
}

void Scene::CheckTemplate(const Object& object, std::vector<std::string>& errors) const {
    for (const auto& c : object._components) {
        std::vector<std::string> problems;
        c->CheckTemplate(problems);
        for (auto& p : problems) errors.push_back("object '" + object.Path() + "', " + c->TypeName() + "." + p);
    }
    for (const auto& child : object._children) CheckTemplate(*child, errors);
}

void Scene::ValidateTemplate(const Template& tmpl) {
    _validating = true;
    try {
        Object* root = InstantiateAt(tmpl, nullptr, nullptr);
        _validating = false;
        DetachAndFree(root);
    } catch (...) {
        _validating = false;
        throw;
    }
}

void Scene::WakeSubtree(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    WakeComponents(object);
    // The children as they are now, on one list for the whole walk instead of a list made for
    // each object; each call reads and drops only its own stretch of it.
    const std::size_t first = _wakeChildren.size();
    for (auto& c : object._children) _wakeChildren.push_back(c.get());
    const std::size_t end = _wakeChildren.size();
    for (std::size_t i = first; i < end; ++i)
        if (Object* c = _wakeChildren[i]; Ref<Object>(c)) WakeSubtree(*c);
    _wakeChildren.resize(first);
}

// --- destruction ---------------------------------------------------------------------------

void Scene::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay <= 0) {
        object->_destroyPending = true;
        _destroysMarked = true;
    }
    _pendingDestroys.push_back({Ref<Object>(object), _clock.Time() + std::max(0.0f, delay)});
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroyPending) return;
    component->_destroyPending = true;
    _destroysMarked = true;
    Object::BumpStructure();
    _pendingComponentDestroys.emplace_back(component);
}

void Scene::FlushDestroys() {
    // Whatever is marked now goes below; a destroy asked for on the way marks again.
    _destroysMarked = false;
    const bool componentsGone = !_pendingComponentDestroys.empty();
    for (std::size_t i = 0; i < _pendingComponentDestroys.size(); ++i) {
        Component* c = _pendingComponentDestroys[i].Get();
        if (!c) continue;
        Retire(*c);
        auto& list = c->_object->_components;
        std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    _pendingComponentDestroys.clear();

    // Those due leave the list in their order and the rest stay in theirs, moved, not copied:
    // a battle keeps many timed destroys waiting.
    std::vector<Ref<Object>> due;
    const double now = _clock.Time() + 1e-6;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
        PendingDestroy& p = _pendingDestroys[i];
        if (p.due <= now) {
            due.push_back(std::move(p.object));
        } else {
            if (kept != i) _pendingDestroys[kept] = std::move(p);
            ++kept;
        }
    }
    _pendingDestroys.resize(kept);
    for (auto& ref : due)
        if (Object* o = ref.Get()) DestroyNow(o);
    if (componentsGone || !due.empty()) CompactComponents();
}

void Scene::DestroyNow(Object* object) {
    object->_destroyPending = true;
    // The lists keep their room from one destroy to the next; a destroy inside this one
    // finds them taken and makes its own.
    std::vector<Object*> order = std::exchange(_destroyOrder, {});  // parents before children
    std::vector<Object*> stack = std::exchange(_destroyStack, {});
    order.clear();
    stack.assign(1, object);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (Object* o : order)
        for (std::size_t i = 0; i < o->_components.size(); ++i) Retire(*o->_components[i]);
    DetachAndFree(object);
    order.clear();
    _destroyOrder = std::move(order);
    _destroyStack = std::move(stack);
}

void Scene::DetachAndFree(Object* object) {
    auto& list = object->_parent ? object->_parent->_children : _roots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
    if (it == list.end()) return;
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void Scene::CompactComponents() {
    if (std::erase_if(_components, [](const Ref<Component>& r) { return !r; }) > 0) _componentsCompacted = true;
}

// --- the frame -----------------------------------------------------------------------------

void Scene::AddSystem(System* system, Phase phase) {
    KeepWalkedSystems();
    _systems[static_cast<std::size_t>(phase)].push_back(system);
}

void Scene::RemoveSystem(System* system) {
    KeepWalkedSystems();
    for (auto& systems : _systems) std::erase(systems, system);
}

void Scene::KeepWalkedSystems() {
    if (!_walkingSystems || _walkedSystemsKept) return;
    _systemsScratch = _systems[static_cast<std::size_t>(_walkedPhase)];
    _walkedSystemsKept = true;
}

// A system may add or remove others (an animator made by an animation event): the walk keeps
// to the list as it stood when it began, copied only on the rare frame when it changes.
void Scene::RunPhase(Phase phase, float deltaTime) {
    const std::vector<System*>& own = _systems[static_cast<std::size_t>(phase)];
    if (_walkingSystems) {  // a phase run from inside another walks a copy of its own
        const std::vector<System*> systems = own;
        for (System* s : systems) s->Run(phase, deltaTime);
        return;
    }
    struct Walk {
        Scene& scene;
        Walk(Scene& s, Phase phase) : scene(s) {
            scene._walkingSystems = true;
            scene._walkedPhase = phase;
        }
        ~Walk() { scene._walkingSystems = scene._walkedSystemsKept = false; }
    } walk(*this, phase);
    for (std::size_t i = 0;; ++i) {
        const std::vector<System*>& systems = _walkedSystemsKept ? _systemsScratch : own;
        if (i >= systems.size()) break;
        systems[i]->Run(phase, deltaTime);
    }
}

// Only components that have not started yet are looked at; those made during a Start wait
// for the next frame. One that is off is parked until it is woken (enabled, or its object
// activated), rather than looked at again every frame.
void Scene::StartPending() {
    std::vector<Ref<Component>> pending;
    pending.swap(_unstarted);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->_started || c->_parked) continue;
        if (c->_awakeDone && c->IsActiveAndEnabled() && !c->IsDestroyed()) {
            c->_started = true;
            c->Start();
        } else if ((c->_awakeDone || !c->_awoken) && !c->IsDestroyed()) {
            // Inactive or disabled, or on an object not yet active (no Awake yet): it comes
            // back when it is woken or enabled, rather than being looked at every frame.
            c->_parked = true;
        } else {
            _unstarted.push_back(ref);
        }
    }
}

// Update and LateUpdate walk the same snapshot: components made during Update have not
// started, so they would be skipped anyway.
void Scene::RunUpdate(bool late) {
    // Between compactions the list only grows at its end: the snapshot of the last frame takes
    // on what was added instead of being copied afresh (each copy of a Ref is an atomic count).
    if (!late) {
        if (_componentsCompacted || _updateSnapshot.size() > _components.size()) {
            _updateSnapshot = _components;
            _componentsCompacted = false;
        } else {
            _updateSnapshot.insert(_updateSnapshot.end(), _components.begin() + _updateSnapshot.size(), _components.end());
        }
    }
    for (auto& ref : _updateSnapshot) {
        Component* c = ref.Get();
        if (!c || !c->_started || !c->IsActiveAndEnabled() || (_destroysMarked && c->IsDestroyed())) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void Scene::Frame(float unscaledDeltaTime) {
    _clock.BeginFrame(unscaledDeltaTime);
    RunPhase(Phase::Input, _clock.DeltaTime());

    _fixedAccumulator += _clock.DeltaTime();
    int steps = 0;
    while (_fixedAccumulator >= Clock::kFixedDeltaTime - 1e-6f) {
        if (++steps > kMaxFixedStepsPerFrame) {
            _fixedAccumulator = 0;
            break;
        }
        _clock.SetInFixedStep(true);
        RunPhase(Phase::FixedStep, Clock::kFixedDeltaTime);
        _clock.SetInFixedStep(false);
        _fixedAccumulator -= Clock::kFixedDeltaTime;
    }

    StartPending();
    RunUpdate(false);
    _scheduler.Run();
    RunUpdate(true);
    RunPhase(Phase::Animate, _clock.DeltaTime());
    RunPhase(Phase::Tween, _clock.DeltaTime());
    RunPhase(Phase::EndOfFrame, _clock.DeltaTime());
    FlushDestroys();
}

// --- look-up -------------------------------------------------------------------------------

Object* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->Name() != first || r->IsDestroyed()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Object* o = r->Find(path.substr(slash + 1)); o) return o;
    }
    return nullptr;
}

static Object* FindByNameIn(const std::vector<std::unique_ptr<Object>>& list, std::string_view name) {
    for (auto& o : list) {
        if (o->Name() == name) return o.get();
        if (Object* found = FindByNameIn(o->Children(), name)) return found;
    }
    return nullptr;
}

Object* Scene::FindByName(std::string_view name) const { return FindByNameIn(_roots, name); }

static void CollectTag(const std::vector<std::unique_ptr<Object>>& list, std::string_view tag,
                       std::vector<Object*>& out) {
    for (auto& o : list) {
        if (o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
        CollectTag(o->Children(), tag, out);
    }
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    CollectTag(_roots, tag, out);
    return out;
}

}  // namespace eng
