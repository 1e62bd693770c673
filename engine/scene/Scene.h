#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Random.h"
#include "engine/scene/System.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace eng {

class Component;
struct Template;

// One world: the object tree, its clock, its scheduler and its services.
class Scene {
public:
    explicit Scene(std::uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game runs in: the newest live scene. Plain managers without scene presence
    // reach the saved store, the tables and the random source through it.
    static Scene* Current();
    // The scene is made, run and asked for its services on one thread.
    bool OnOwnThread() const { return std::this_thread::get_id() == _thread; }

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    Scheduler& GetScheduler() { return _scheduler; }
    // Two streams from the run's seed. Gameplay: everything that changes what happens (draws
    // of enemies, hit rolls, rewards). Presentation: particles, sound variants, shakes, clouds.
    // Nothing a player switches on or off may draw from the gameplay stream.
    Random& GameplayRandom() { return _gameplayRandom; }
    Random& PresentationRandom() { return _presentationRandom; }
    // A third stream from the run's seed, for a player the program brings along: its draws
    // take nothing from the other two, so the game plays the same draws with or without it.
    Random SeparateRandom() const;

    // Objects.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    Object* Instantiate(const Template& tmpl, Object* parent = nullptr);
    Object* Instantiate(const Template& tmpl, Vec3 worldPosition, Object* parent = nullptr);
    // Builds the template in full and throws TemplateError naming the first bad field or path.
    // No component is woken and nothing is kept.
    void ValidateTemplate(const Template& tmpl);
    // Deferred to the end of the frame, or after `delay` seconds of scaled time.
    void Destroy(Object* object, float delay = 0);
    void Destroy(Component* component);
    const std::vector<std::unique_ptr<Object>>& Roots() const { return _roots; }
    // Path from the top: "Canvas/StartView/PlayButton".
    Object* Find(std::string_view path) const;
    Object* FindByName(std::string_view name) const;  // first match, depth first
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;

    // Services: one instance of each type, made on first use with (Scene&) or (). Systems
    // are services too, but once the scene's systems are sealed (the application makes
    // them all in one order, then seals) asking for one that was not made is an error.
    template <class S>
    S& Get() {
        if (S* found = Find<S>()) return *found;
        if constexpr (std::is_base_of_v<System, S>)
            if (_systemsSealed) throw std::logic_error(std::string("a scene system was asked for but never made: ") + typeid(S).name());
        std::shared_ptr<S> made;
        if constexpr (std::is_constructible_v<S, Scene&>)
            made = std::make_shared<S>(*this);
        else
            made = std::make_shared<S>();
        S& ref = *made;
        Set(std::move(made));
        return ref;
    }
    template <class S>
    S* Find() const {
        const std::size_t slot = ServiceSlot<S>();
        return slot < _services.size() ? static_cast<S*>(_services[slot].get()) : nullptr;
    }
    template <class S>
    void Set(std::shared_ptr<S> service) {
        const std::size_t slot = ServiceSlot<S>();
        if (slot >= _services.size()) _services.resize(slot + 1);
        _services[slot] = service;
        _serviceOrder.push_back(std::move(service));
    }

    // Systems are run in the order added within each phase.
    void AddSystem(System* system, Phase phase);
    void SealSystems() { _systemsSealed = true; }
    bool SystemsSealed() const { return _systemsSealed; }
    void RemoveSystem(System* system);

    // Advances one frame by `unscaledDeltaTime` seconds of real time.
    void Frame(float unscaledDeltaTime);
    // Runs pending destroys now (tests and shutdown).
    void FlushDestroys();

    // Called by objects and components; not for game code.
    void Track(Component* component);
    bool Instantiating() const { return _instantiating > 0; }
    void WakeComponent(Component& c);
    void WakeComponents(Object& object);
    void SleepComponents(Object& object);
    std::uint64_t NextPoseStamp() { return ++_poseStamp; }

private:
    friend class Object;
    // Services are asked for many times a frame: each type gets a place in a list, the first
    // time any scene asks for it, instead of a hash of its name at every call.
    template <class S>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NewServiceSlot();
        return slot;
    }
    static std::size_t NewServiceSlot();
    Object* InstantiateAt(const Template& tmpl, const Vec3* worldPosition, Object* parent);
    void WakeSubtree(Object& object);
    // Each component's own checks of a template being validated, named by object path.
    void CheckTemplate(const Object& object, std::vector<std::string>& errors) const;
    void RunPhase(Phase phase, float deltaTime);
    // Before the list of systems changes: a phase being walked keeps to the list it began with.
    void KeepWalkedSystems();
    void StartPending();
    void RunUpdate(bool late);
    void DestroyNow(Object* object);
    // Stops a component's later work and runs its OnDisable and OnDestroy, each once.
    void Retire(Component& c);
    void DetachAndFree(Object* object);
    void CompactComponents();

    std::thread::id _thread = std::this_thread::get_id();
    Clock _clock;
    Scheduler _scheduler{_clock};
    Random _gameplayRandom;
    Random _presentationRandom;
    std::uint64_t _seed;
    std::vector<std::unique_ptr<Object>> _roots;
    std::vector<Ref<Component>> _components;  // creation order, those with an Update or LateUpdate
    std::vector<Ref<Component>> _unstarted;   // creation order, not started yet
    std::vector<Ref<Component>> _updateSnapshot;  // _components as the last Update began
    bool _componentsCompacted = false;
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<Ref<Component>> _pendingComponentDestroys;
    std::vector<std::shared_ptr<void>> _services;  // by ServiceSlot
    std::vector<std::shared_ptr<void>> _serviceOrder;
    // By phase, each in the order added: a phase walks only its own.
    std::array<std::vector<System*>, static_cast<std::size_t>(Phase::EndOfFrame) + 1> _systems;
    std::vector<System*> _systemsScratch;  // the walked list, once it changed
    Phase _walkedPhase = Phase::Input;
    bool _walkingSystems = false;
    bool _walkedSystemsKept = false;
    // Something was marked for destruction at the end of the frame: until then, and only
    // then, a component may belong to an object on its way out.
    bool _destroysMarked = false;
    float _fixedAccumulator = 0;
    std::uint64_t _poseStamp = 0;
    bool _tearingDown = false;
    bool _systemsSealed = false;
    std::vector<Object*> _wakeChildren;  // WakeSubtree's walk
    std::vector<Object*> _destroyOrder, _destroyStack;  // DestroyNow's room, kept
    struct DeferredRoom;
    std::unique_ptr<DeferredRoom> _deferredRoom;  // InstantiateAt's list of later bindings, kept
    int _instantiating = 0;
    bool _validating = false;
};

}  // namespace eng
