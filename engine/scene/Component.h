#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace eng {

class Collider2D;
struct Collision2D;
class Clock;

// Behaviour attached to an Object. Lifecycle, in order: Awake (once, when first active),
// OnEnable, Start (before the first Update), Update / LateUpdate each frame, OnDisable,
// OnDestroy.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    Object* GetObject() const { return _object; }
    Scene& GetScene() const { return _object->GetScene(); }
    const Clock& Time() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabled && _object && _object->ActiveInHierarchy(); }
    bool IsDestroyed() const override { return _destroyPending || (_object && _object->IsDestroyed()); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts, delivered after the physics step that found them.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

    // Checks that need the whole built template (a button's handler on its target), run when a
    // template is checked at load; each problem found is added to `problems`.
    virtual void CheckTemplate(std::vector<std::string>& /*problems*/) const {}

    // Named handlers: animation events, button clicks and delayed calls by name. Those a
    // template names are best described (Fields::Message), so the template is checked at load.
    template <class T>
    void RegisterMessage(std::string name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        _messages[std::move(name)] = [self, method] { (self->*method)(); };
    }
    void RegisterMessage(std::string name, std::function<void()> handler) {
        _messages[std::move(name)] = std::move(handler);
    }
    bool HasMessage(std::string_view name) const;
    bool CallMessage(std::string_view name);

    // Delayed calls on scaled time, owned by this component.
    void Invoke(const std::string& name, float delay);
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        T* self = static_cast<T*>(this);
        InvokeFunction([self, method] { (self->*method)(); }, delay, "");
    }
    void InvokeFunction(std::function<void()> fn, float delay, std::string name = "");
    void InvokeRepeating(const std::string& name, float delay, float repeatRate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Timed sequences. The first step runs at once; the routine stops with this component
    // or when its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Shortcuts to the owning object.
    template <class T>
    T* GetComponent() const { return _object->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return _object->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const { return _object->GetComponentInParent<T>(); }

    // Registered type name, for logs and dumps.
    const std::string& TypeName() const;

private:
    friend class Object;
    friend class Scene;

    Object* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;      // Awake was called (set first, so that it never runs twice)
    bool _awakeDone = false;   // and returned: only then do OnEnable ... OnDestroy follow
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _parked = false;  // not started, and off: waits for WakeComponent rather than each frame
    bool _destroyPending = false;
    int _class = ComponentClass::kNone;  // set when attached
    std::map<std::string, std::function<void()>, std::less<>> _messages;
};

// Here rather than in Object.h, which sees Component only declared: component lookups inline them.
inline bool Object::IsComponentDead(const Component* c) { return c->_destroyPending; }
inline int Object::ClassOf(const Component* c) { return c->_class; }

}  // namespace eng
