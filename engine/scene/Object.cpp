/*
 * Keeps the tree of scene objects consistent while objects are moved, reparented, switched on or
 * off and given components. Local position, rotation and scale are the stored truth: their setters
 * skip values with identical bits, and otherwise store them and call Moved, which marks the
 * subtree; World composes a pose from the parent's only when asked. Active state flows from parent
 * to child, and the scene wakes or sleeps components along the way. Reparenting and attaching also
 * raise a stamp shared by all objects.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {

Object::Object(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _poseVersion(scene.NextPoseStamp()) {}

Object::~Object() {
    // Children first, then components: a component's destructor may still look at its object.
    _children.clear();
    _components.clear();
}


// Below an inactive parent only the object's own flag changes; the effective state stays false
// until the parent becomes active.
void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // Children depend on this object only through this value, so when it has not changed the walk
    // can stop here.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // During instantiation only the flags are kept up to date; no component is woken or put to
    // sleep from here.
    if (!_scene->Instantiating()) {
        if (now)
            _scene->WakeComponents(*this);
        else
            _scene->SleepComponents(*this);
    }
    // The pointers are copied first because a component woken or put to sleep further down could
    // change _children, which would break a loop over the list itself.
    std::vector<Object*> children;
    for (auto& c : _children) children.push_back(c.get());
    for (Object* c : children) c->UpdateActiveInHierarchy(_activeInHierarchy);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    // Refusing a parent from the object's own subtree prevents a cycle, which would make the
    // upward walks endless. IsChildOf does not count the object itself, hence the separate test.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose has to be read before the links change; afterwards it would be composed from
    // the new parent.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    auto& from = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is taken out of the list before the erase, which would otherwise destroy this
    // object in the middle of the call.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    _parent = parent;
    (parent ? parent->_children : _scene->_roots).push_back(std::move(self));
    Moved();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Each axis is divided by the new parent's scale: a world scale of 2 under a parent of 4
        // becomes 0.5 locally. An axis of nearly zero is divided by 1 instead.
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
        SetLocalScale({worldScale.x / safe(ps.x), worldScale.y / safe(ps.y), worldScale.z / safe(ps.z)});
    }
    BumpStructure();
    // Comes last so that components woken or put to sleep by the move find the new parent and the
    // final pose.
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

int Object::SiblingIndex() const {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int from = SiblingIndex();
    // The clamp is what lets SetAsLastSibling pass a huge index.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    std::unique_ptr<Object> self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the final position, counted after the removal: in A B C D, moving A to 2 leaves
    // B C D and then gives B C A D.
    list.insert(list.begin() + index, std::move(self));
}

void Object::Reserve(std::size_t children, std::size_t components) {
    _children.reserve(children);
    _components.reserve(components);
}

// Looks at direct children only; among equal names the first sibling wins, active or not.
Object* Object::FindChild(std::string_view name) const {
    for (auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty parts and "." stay where they are, so "/Body//Head" finds the same object as
        // "Body/Head". Going above the top with ".." or missing a name makes this null, which ends
        // the loop and is returned.
        if (!part.empty() && part != ".") at = part == ".." ? at->_parent : at->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = _parent; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

bool Object::IsDestroyed() const {
    for (const Object* o = this; o; o = o->_parent)
        if (o->_destroyPending) return true;
    return false;
}

namespace {
// One counter serves the objects of all scenes. Relaxed order is enough for a number that is only
// compared and guards no other data.
std::atomic<unsigned long long> gStructureStamp{1};
}  // namespace

unsigned long long Object::StructureStamp() { return gStructureStamp.load(std::memory_order_relaxed); }
void Object::BumpStructure() { gStructureStamp.fetch_add(1, std::memory_order_relaxed); }

void Object::Moved() {
    // With both marks set here, everything below has them too, so the subtree need not be walked
    // again.
    if (_worldStale && _poseUnread) return;
    _worldStale = true;
    // Moves between two reads share one version: a new stamp is drawn only if the last one was
    // read.
    if (!_poseUnread) {
        _poseUnread = true;
        _poseVersion = _scene->NextPoseStamp();
    }
    for (auto& child : _children)
        if (!child->_worldStale || !child->_poseUnread) child->Moved();
}

// The version only changes on the next move after someone has read it; reading marks the
// ancestors read as well, so that a move of any of them gives this object a new version.
unsigned long long Object::ReadPoseVersion() const {
    // Stopping at the first object already read is enough: an unread ancestor would have left its
    // mark on everything below it.
    for (const Object* o = this; o && o->_poseUnread; o = o->_parent) o->_poseUnread = false;
    return _poseVersion;
}

namespace {
// Bit for bit: a set of the value already there (the animator writes every bone every frame)
// moves nothing, and -0 against 0 still counts as a change.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Object::SetLocalPosition(Vec3 p) {
    if (SameBits(p, _localPosition)) return;
    _localPosition = p;
    Moved();
}

void Object::SetLocalEulerAngles(Vec3 e) {
    // The stored angles count as the same only if the rotation was computed from them; angles
    // supplied beside a quaternion may not convert to exactly its bits.
    if (_rotationFromEuler && !_eulerStale && SameBits(e, _localEuler)) return;
    const Quat q = Quat::FromEuler(e);
    _localEuler = e;
    _eulerStale = false;
    _rotationFromEuler = true;
    if (SameBits(q, _localRotation)) return;
    _localRotation = q;
    Moved();
}

// Physics writes a rotation to every moving body each step; few of them are asked for
// their angles.
void Object::SetLocalRotation(Quat q) {
    // Done even when the rotation is unchanged: after angles of 370 about z, setting the same
    // quaternion makes the next read give about 10.
    _eulerStale = true;
    _rotationFromEuler = false;
    if (SameBits(q, _localRotation)) return;
    _localRotation = q;
    Moved();
}

void Object::SetLocalRotation(Quat q, Vec3 euler) {
    _localEuler = euler;
    _eulerStale = false;
    // The pair is taken as given, so a later call to SetLocalEulerAngles with these angles still
    // converts them.
    _rotationFromEuler = false;
    if (SameBits(q, _localRotation)) return;
    _localRotation = q;
    Moved();
}

Vec3 Object::EulerFromRotation() const {
    _localEuler = _localRotation.ToEuler();
    _eulerStale = false;
    return _localEuler;
}

void Object::SetLocalScale(Vec3 s) {
    if (SameBits(s, _localScale)) return;
    _localScale = s;
    Moved();
}

// Climbs only as far as the nearest ancestor whose pose is current, and leaves each pose composed
// on the way cached. The unread mark is untouched, since reading a pose is not reading its
// version.
const Object::WorldPose& Object::World() const {
    if (!_worldStale) return _world;
    Affine local = Affine::FromTRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        const WorldPose& up = _parent->World();
        _world.matrix = up.matrix.Then(local);
        _world.rotation = up.rotation * _localRotation;
        _world.lossyScale = Vec3::Scale(up.lossyScale, _localScale);
    } else {
        _world.matrix = local;
        _world.rotation = _localRotation;
        _world.lossyScale = _localScale;
    }
    _worldStale = false;
    return _world;
}

Vec3 Object::TransformPoint(Vec3 local) const { return World().matrix.Apply(local); }

// Undone from the top of the scene down, one object at a time.
Vec3 Object::InverseTransformPoint(Vec3 world) const {
    // Holds up to 64 levels on the stack, this object first and the top last, so unwinding from
    // the end starts at the top. Deeper trees use the recursive form.
    const Object* chain[64];
    int depth = 0;
    for (const Object* o = this; o; o = o->_parent) {
        if (depth == 64) return InverseTransformPointDeep(world);
        chain[depth++] = o;
    }
    Vec3 p = world;
    while (depth > 0) p = chain[--depth]->FromParent(p);
    return p;
}

Vec3 Object::InverseTransformPointDeep(Vec3 world) const {
    return FromParent(_parent ? _parent->InverseTransformPointDeep(world) : world);
}

namespace {
bool IsNegativeZero(float v) { return v == 0 && std::signbit(v); }
}  // namespace

Vec3 Object::FromParent(Vec3 p) const {
    // The scene's grouping objects sit at the origin unturned: undoing them gives back the
    // point itself, bit for bit, as long as it has no -0 (the rotation would make that +0).
    static constexpr Vec3 kOrigin{}, kUnit{1, 1, 1};
    static constexpr Quat kUnturned{};
    if (SameBits(_localPosition, kOrigin) && SameBits(_localRotation, kUnturned) && SameBits(_localScale, kUnit) &&
        !IsNegativeZero(p.x) && !IsNegativeZero(p.y) && !IsNegativeZero(p.z))
        return p;
    // Undoes translation, then rotation, then scale. With position (10, 0, 0), 90 degrees about z
    // and scale 2, the point (10, 4, 0) becomes (0, 4, 0), then (4, 0, 0), then (2, 0, 0).
    p = _localRotation.Inverse().Rotate(p - _localPosition);
    auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1e-9f : v; };
    return {p.x / safe(_localScale.x), p.y / safe(_localScale.y), p.z / safe(_localScale.z)};
}

// The same sums World() would make, without composing the whole pose when only the position
// or the rotation is asked for (a body that slides, a part written back from physics).
Vec3 Object::PositionFromParent() const { return _parent->TransformPoint(_localPosition); }

void Object::SetPosition(Vec3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

Quat Object::RotationFromParent() const { return _parent->World().rotation * _localRotation; }

// World rotation is parent * local, so the parent's inverse must stand on the left.
void Object::SetRotation(Quat q) { SetLocalRotation(_parent ? _parent->Rotation().Inverse() * q : q); }

Vec3 Object::LossyScale() const { return _parent ? World().lossyScale : _localScale; }

Component* Object::AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

// Both forms of AddComponent end here. The component must not be null, and its owner and class are
// set before the scene tracks or wakes it.
Component* Object::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_object = this;
    raw->_class = ComponentClass::IdOf(typeid(*raw));
    BumpStructure();
    _components.push_back(std::move(component));
    _scene->Track(raw);
    if (_activeInHierarchy && !_scene->Instantiating()) _scene->WakeComponent(*raw);
    return raw;
}

bool Object::HasMessageHandler(std::string_view name) const {
    for (const auto& c : _components)
        if (!IsComponentDead(c.get()) && c->HasMessage(name)) return true;
    return false;
}

bool Object::SendMessage(std::string_view name) {
    bool any = false;
    // Goes by index and rereads the size because a handler may add components and so reallocate
    // the list; those added are reached as well.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        // CallMessage stands before any in the condition, so an earlier success does not keep
        // later handlers from running.
        if (!c->_destroyPending && c->HasMessage(name)) any = c->CallMessage(name) || any;
    }
    return any;
}

}  // namespace eng
