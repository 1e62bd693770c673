/*
 * Carries out a component's requests through its scene: waking goes to the scene itself, delayed
 * calls and new routines to the scene's scheduler with this component as owner. Named calls look
 * first among the handlers registered on this instance, then in the description of its class in
 * the registry. The clock and the scheduler are reached through the owning object, so those calls
 * need an attached component.
 */
#include "engine/scene/Component.h"

#include <spdlog/spdlog.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

Component::~Component() = default;

const Clock& Component::Time() const { return GetScene().GetClock(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored, so an unattached or inactive component just keeps it and no hook
    // runs here. The null test must stay first, because GetScene reads through _object.
    if (!_object || !_object->ActiveInHierarchy() || GetScene().Instantiating()) return;
    if (enabled) {
        GetScene().WakeComponent(*this);
    } else if (_enabledCalled) {
        // Cleared before the hook, so code inside OnDisable that toggles the component finds this
        // OnEnable already matched.
        _enabledCalled = false;
        OnDisable();
    }
}

namespace {

const MessageInfo* DescribedMessage(const Component& c, std::string_view name) {
    const ComponentType* type = ComponentRegistry::Get().Find(typeid(c));
    return type ? type->Message(name) : nullptr;
}

}  // namespace

bool Component::HasMessage(std::string_view name) const {
    return _messages.find(name) != _messages.end() || DescribedMessage(*this, name);
}

// One registered at run time wins over the described one of the same name.
bool Component::CallMessage(std::string_view name) {
    if (auto it = _messages.find(name); it != _messages.end()) {
        auto handler = it->second;  // the handler may register others
        handler();
        return true;
    }
    const MessageInfo* described = DescribedMessage(*this, name);
    if (!described) return false;
    described->call(*this);
    return true;
}

void Component::Invoke(const std::string& name, float delay) {
    if (!HasMessage(name)) {
        spdlog::error("{}: no handler named '{}' to invoke", TypeName(), name);
        return;
    }
    // The name is looked up again when the delay ends, so a handler registered meanwhile replaces
    // the one found above.
    InvokeFunction([this, name] { CallMessage(name); }, delay, name);
}

void Component::InvokeFunction(std::function<void()> fn, float delay, std::string name) {
    GetScene().GetScheduler().Invoke(this, std::move(fn), delay, std::move(name));
}

void Component::InvokeRepeating(const std::string& name, float delay, float repeatRate) {
    GetScene().GetScheduler().Invoke(this, [this, name] { CallMessage(name); }, delay, name, repeatRate);
}

void Component::CancelInvoke(const std::string& name) { GetScene().GetScheduler().CancelInvoke(this, name); }

void Component::CancelInvoke() { GetScene().GetScheduler().CancelInvoke(this, ""); }

bool Component::IsInvoking(const std::string& name) const {
    return GetScene().GetScheduler().IsInvoking(this, name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object alone: a disabled component on an active object still gets its routine.
    if (!_object || !_object->ActiveInHierarchy()) {
        spdlog::warn("{} on '{}': routine not started, the object is inactive", TypeName(),
                     _object ? _object->Name() : "");
        return {};
    }
    return GetScene().GetScheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().GetScheduler().Stop(handle); }

void Component::StopAllRoutines() { GetScene().GetScheduler().StopAll(this); }

const std::string& Component::TypeName() const { return ComponentRegistry::Get().NameOf(*this); }

}  // namespace eng
