#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Affine.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace eng {

class Component;
class Scene;

// A node of the scene tree. Owns its children and its components.
class Object : public Trackable {
public:
    Object(Scene& scene, std::string name);
    ~Object() override;

    Scene& GetScene() const { return *_scene; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // Active flags. Activating wakes components the first time; deactivating disables them
    // and stops their routines.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const override;  // this object or an ancestor awaits destruction

    // Hierarchy.
    Object* Parent() const { return _parent; }
    void SetParent(Object* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Object* Child(int index) const { return _children[index].get(); }
    const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Room for this many children and components, for a tree built from a template.
    void Reserve(std::size_t children, std::size_t components);
    Object* FindChild(std::string_view name) const;
    // Slash-separated path below this object ("Body/Head"); "" or "." is this object.
    Object* Find(std::string_view path) const;
    std::string Path() const;  // from the top of the scene, for logs and dumps
    bool IsChildOf(const Object* ancestor) const;

    // Transform. Rotation is Euler degrees (z is the 2D angle; 180 on x or y mirrors).
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Vec3 LocalEulerAngles() const { return _eulerStale ? EulerFromRotation() : _localEuler; }
    void SetLocalEulerAngles(Vec3 e);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q);
    // For callers that already have both forms of the same rotation: no conversion between them.
    void SetLocalRotation(Quat q, Vec3 euler);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const {
        if (!_parent) return _localPosition;
        return _worldStale ? PositionFromParent() : _world.matrix.origin;
    }
    void SetPosition(Vec3 p);
    Quat Rotation() const {
        if (!_parent) return _localRotation;
        return _worldStale ? RotationFromParent() : _world.rotation;
    }
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::FromEuler(e)); }
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return World().rotation.Rotate(local); }
    Vec3 Right() const { return TransformDirection({1, 0, 0}); }
    Vec3 Up() const { return TransformDirection({0, 1, 0}); }
    // Changes whenever this object's or an ancestor's transform changes; setting a value the
    // transform already has changes nothing.
    unsigned long long PoseVersion() const { return _poseUnread ? ReadPoseVersion() : _poseVersion; }
    // Changes whenever any object anywhere gets a new parent or loses or gains a component:
    // what caches of the tree's shape (UI layout) check.
    static unsigned long long StructureStamp();

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        ComponentClass::NoteHooks<T>();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (T* t = As<T>(c.get()); t && !IsComponentDead(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents<T>(out);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    // The component as a T, or null: an integer compare for its own class, a remembered
    // answer for a base class.
    template <class T>
    static T* As(Component* c) {
        return ComponentClass::Cast<T>(c, ClassOf(c));
    }

    // Calls the handler registered under `name` on every component of this object.
    // Returns whether any component had one.
    bool SendMessage(std::string_view name);
    // Whether SendMessage would reach a handler.
    bool HasMessageHandler(std::string_view name) const;

private:
    friend class Scene;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> component);
    static bool IsComponentDead(const Component* c);
    static int ClassOf(const Component* c);
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (T* t = As<T>(c.get()); t && !IsComponentDead(c.get())) out.push_back(t);
    }
    // The world pose, composed from the parent's and kept until this object or an ancestor moves.
    struct WorldPose {
        Affine matrix;
        Quat rotation;
        Vec3 lossyScale{1, 1, 1};
    };
    const WorldPose& World() const;
    Vec3 EulerFromRotation() const;
    Vec3 PositionFromParent() const;
    Quat RotationFromParent() const;
    unsigned long long ReadPoseVersion() const;
    Vec3 InverseTransformPointDeep(Vec3 world) const;
    Vec3 FromParent(Vec3 p) const;  // a point in the parent's space into this object's
    void UpdateActiveInHierarchy(bool parentActive);
    // Marks this object and everything below it as moved.
    void Moved();
    static void BumpStructure();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        AppendComponents<T>(out);
        for (auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;

    Vec3 _localPosition{};
    mutable Vec3 _localEuler{};
    mutable bool _eulerStale = false;  // set from a rotation: its angles are worked out when read
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};
    bool _rotationFromEuler = false;  // _localRotation is exactly FromEuler(_localEuler)
    // A moved object is stale (its world pose is composed again when asked) and unread (its
    // version is new and nobody has asked for it yet). Either mark on an object is also on
    // everything below it, so marking a subtree stops where both are already set.
    mutable bool _worldStale = true;
    mutable bool _poseUnread = true;
    unsigned long long _poseVersion;
    mutable WorldPose _world;
};

}  // namespace eng
