#include "engine/physics/PhysicsWorld.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/WorldListener.h"
#include "engine/scene/Layers.h"

namespace eng {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

float AngleOf(Quat rotation) {
    Vec3 right = rotation.Rotate({1, 0, 0});
    return std::atan2(right.y, right.x);
}

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Identifies the chain of ancestors, so that re-parenting is noticed.
std::uintptr_t ChainOf(const Object& o) {
    std::uintptr_t h = 0;
    for (const Object* p = &o; p; p = p->Parent()) h = h * 31 + reinterpret_cast<std::uintptr_t>(p);
    return h;
}

// An angle in [0, 360), as the transform keeps its Euler angles.
float Degrees360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 359.9995f ? 0 : a;
}

// The quaternion of a plain turn, from the cosine and sine Box2D keeps: half-angle identities,
// taken on whichever side keeps their precision.
Quat TurnAboutZ(const b2Rot& r) {
    if (r.c >= 0) {
        float w = std::sqrt(0.5f * (1 + r.c));
        return {0, 0, r.s / (2 * w), w};
    }
    float z = std::copysign(std::sqrt(0.5f * (1 - r.c)), r.s);
    return {0, 0, z, r.s / (2 * z)};
}

bool SameFrame(const Vec2 a[3], const Vec2 b[3]) {
    constexpr float kEps = 1e-5f;  // metres
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i].x - b[i].x) > kEps || std::fabs(a[i].y - b[i].y) > kEps) return false;
    return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(scene),
      _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      _listener(std::make_unique<WorldListener>(*this)),
      _triggers(std::make_unique<TriggerTracker>(*this)),
      _dispatcher(std::make_unique<ContactDispatcher>()) {
    _world->SetContactFilter(_listener.get());
    _world->SetContactListener(_listener.get());
    _world->SetDestructionListener(_listener.get());
    b2BodyDef ground;
    _ground = _world->CreateBody(&ground);
    scene.AddSystem(this, Phase::FixedStep);
    if (const Settings* settings = scene.Find<Settings>()) Configure(*settings);
}

PhysicsWorld::~PhysicsWorld() {
    _scene.RemoveSystem(this);
    // The scene destroys its objects before its services; anything left just lets go.
    for (RigidBody2D* b : _bodies) b->_world = nullptr, b->_body = nullptr, b->_poseOwed = false;
    for (Collider2D* c : _colliders) c->_world = nullptr, c->_fixtures.clear(), c->_ownBody = nullptr;
    for (HingeJoint2D* j : _joints) j->_world = nullptr, j->_joint = nullptr;
}

// --- settings ------------------------------------------------------------------------------

void PhysicsWorld::Configure(const Settings& settings) {
    const nlohmann::json& all = settings.Json();
    if (all.is_object() && all.contains("physics")) Configure(all["physics"]);
}

void PhysicsWorld::Configure(const nlohmann::json& physics) {
    if (!physics.is_object()) return;
    if (auto g = physics.find("gravity"); g != physics.end()) {
        if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number())
            SetGravity({(*g)[0].get<float>(), (*g)[1].get<float>()});
        else
            spdlog::warn("physics: gravity must be [x, y]");
    }
    Layers& layers = _scene.Get<Layers>();
    if (auto names = physics.find("layers"); names != physics.end() && names->is_array()) {
        std::vector<std::string> list;
        for (auto& n : *names)
            if (n.is_string()) list.push_back(n.get<std::string>());
        if (list.size() > 32) list.resize(32);
        layers.SetNames(std::move(list));
    }
    std::fill(std::begin(_ignore), std::end(_ignore), 0u);
    if (auto ignore = physics.find("ignore"); ignore != physics.end() && ignore->is_array()) {
        for (auto& pair : *ignore) {
            bool named = pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
            int a = named ? layers.IndexOf(pair[0].get<std::string>()) : -1;
            int b = named ? layers.IndexOf(pair[1].get<std::string>()) : -1;
            if (a < 0 || b < 0) {
                spdlog::warn("physics: ignore entry {} names no pair of layers", pair.dump());
                continue;
            }
            _ignore[a] |= 1u << b;
            _ignore[b] |= 1u << a;
        }
    }
    RefilterAll();
}

Vec2 PhysicsWorld::Gravity() const { return ToUnits(_world->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) { _world->SetGravity(ToMetres(g)); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        _ignore[a] |= 1u << b;
        _ignore[b] |= 1u << a;
    } else {
        _ignore[a] &= ~(1u << b);
        _ignore[b] &= ~(1u << a);
    }
    RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (_ignore[a] >> b) & 1u;
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (a._world != this || b._world != this || &a == &b) return;
    const std::pair<std::uint64_t, std::uint64_t> key = std::minmax(a._serial, b._serial);
    auto at = std::lower_bound(_ignoredPairs.begin(), _ignoredPairs.end(), key);
    bool known = at != _ignoredPairs.end() && *at == key;
    if (ignore == known) return;
    if (ignore)
        _ignoredPairs.insert(at, key);
    else
        _ignoredPairs.erase(at);
    // Box2D asks the filter again for the fixtures' contacts, made or to be made.
    for (b2Fixture* f : a._fixtures) f->Refilter();
    for (b2Fixture* f : b._fixtures) f->Refilter();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    if (_ignoredPairs.empty() || a._world != this || b._world != this) return false;
    const std::pair<std::uint64_t, std::uint64_t> key = std::minmax(a._serial, b._serial);
    return std::binary_search(_ignoredPairs.begin(), _ignoredPairs.end(), key);
}

bool PhysicsWorld::Collide(const Collider2D& a, const Collider2D& b) const {
    return LayersCollide(a.Layer(), b.Layer()) && !GetIgnoreCollision(a, b);
}

void PhysicsWorld::RefilterAll() {
    for (Collider2D* c : _colliders)
        for (b2Fixture* f : c->_fixtures) f->Refilter();
}

// --- registration --------------------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody2D& body) {
    if (body._world) return;
    body._world = this;
    CreateBody(body);
    _bodies.push_back(&body);
    ++_bodiesVersion;
    _bodiesUnsorted = true;
}

void PhysicsWorld::CreateBody(RigidBody2D& rb) {
    const Object& o = *rb.GetObject();
    b2BodyDef def;
    def.type = ToBox2D(rb._bodyType);
    def.position = ToMetres(o.Position().XY());
    def.angle = AngleOf(o.Rotation());
    def.linearVelocity = ToMetres(rb._velocity);
    def.angularVelocity = rb._angularVelocity * kDeg2Rad;
    def.gravityScale = rb._gravityScale;
    def.linearDamping = rb._drag;
    def.angularDamping = rb._angularDrag;
    def.fixedRotation = rb._freezeRotation;
    def.enabled = rb._simulated;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb._body = _world->CreateBody(&def);
    rb._syncAngle = def.angle;
    rb._syncRotation = o.Rotation();
    rb._seenPose = o.PoseVersion();
    rb._poseOwed = false;
    rb._massDirty = true;
    if (rb._pendingForce != Vec2{}) rb._body->ApplyForceToCenter(ToMetres(rb._pendingForce), true);
    if (rb._pendingTorque != 0)
        rb._body->ApplyTorque(rb._pendingTorque / (kUnitsPerMetre * kUnitsPerMetre), true);
    rb._stepForce = rb._pendingForce;
    rb._stepTorque = rb._pendingTorque;
    rb._pendingForce = {};
    rb._pendingTorque = 0;
}

void PhysicsWorld::RemoveBody(RigidBody2D& rb) {
    if (rb._world != this) return;
    rb._velocity = rb.Velocity();
    rb._angularVelocity = rb.AngularVelocity();
    // Box2D drops the body's fixtures and joints with it; the listener tells their components.
    _world->DestroyBody(rb._body);
    rb._body = nullptr;
    rb._world = nullptr;
    rb._poseOwed = false;
    std::erase(_bodies, &rb);
    ++_bodiesVersion;
}

void PhysicsWorld::BodyChanged(RigidBody2D& rb) {
    b2Body* b = rb._body;
    if (!b) return;
    if (rb._poseOwed) TeleportBody(rb);
    if (b->GetType() != ToBox2D(rb._bodyType)) b->SetType(ToBox2D(rb._bodyType));
    if (b->IsEnabled() != rb._simulated) {
        b->SetEnabled(rb._simulated);
        rb._seenPose = 0;  // it followed the transform while off
    }
    rb._massDirty = true;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c._world) return;
    c._world = this;
    c._serial = _nextSerial++;
    c._dirty = true;
    _colliders.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool deliverExits) {
    if (c._world != this) return;
    _triggers->Forget(c, *_dispatcher);
    std::erase_if(_ignoredPairs, [&](const auto& p) { return p.first == c._serial || p.second == c._serial; });
    DetachCollider(c);
    std::erase(_colliders, &c);
    c._world = nullptr;
    if (deliverExits) _dispatcher->Deliver(*_triggers);
}

void PhysicsWorld::Settle(RigidBody2D& rb) {
    if (rb._world == this && rb._poseOwed) TeleportBody(rb);
}

void PhysicsWorld::AddJoint(HingeJoint2D& j) {
    if (j._world) return;
    j._world = this;
    j._dirty = true;
    _joints.push_back(&j);
}

void PhysicsWorld::RemoveJoint(HingeJoint2D& j) {
    if (j._world != this) return;
    DestroyJoint(j);
    std::erase(_joints, &j);
    j._world = nullptr;
}

// --- keeping Box2D in step with the scene -------------------------------------------------

void PhysicsWorld::Sync() {
    SyncBodies();
    SyncColliders();
    for (RigidBody2D* b : _bodies)
        if (b->_massDirty) ApplyMass(*b);
    SyncJoints();
}

void PhysicsWorld::SortBodies() {
    for (RigidBody2D* b : _bodies) {
        b->_depth = 0;
        for (const Object* p = b->GetObject()->Parent(); p; p = p->Parent()) ++b->_depth;
    }
    std::stable_sort(_bodies.begin(), _bodies.end(), [](auto* a, auto* b) { return a->_depth < b->_depth; });
    _bodiesUnsorted = false;
    _sortedStructure = Object::StructureStamp();
}

void PhysicsWorld::SyncBodies() {
    // Depths change only with the tree's shape.
    if (_bodiesUnsorted || Object::StructureStamp() != _sortedStructure) SortBodies();
    // A body Box2D does not simulate catches up with its object when it is simulated again.
    bool owed = false;
    for (RigidBody2D* b : _bodies)
        if (b->_simulated) owed |= CatchUp(*b, true);
    // Box2D looks for new contacts at the next step after any body is moved: so it does
    // whether the moves it was owed are made now or later.
    if (owed) _ground->SetTransform(_ground->GetPosition(), _ground->GetAngle());
}

// A kinematic body without shapes or joints standing still touches nothing: moved, it is put
// where its object is only once something can tell, which spares the skeletons of the living
// most of their moves.
bool PhysicsWorld::Unseen(const RigidBody2D& rb) {
    const b2Body& b = *rb._body;
    return b.GetType() == b2_kinematicBody && !b.GetFixtureList() && !b.GetJointList() &&
           b.GetLinearVelocity() == b2Vec2_zero && b.GetAngularVelocity() == 0;
}

bool PhysicsWorld::CatchUp(RigidBody2D& rb, bool mayWait) {
    bool moved = rb.GetObject()->PoseVersion() != rb._seenPose;
    if (!moved && !rb._poseOwed) return false;
    if (mayWait && Unseen(rb)) {
        if (!moved) return false;
        const Object& o = *rb.GetObject();
        rb._seenPose = o.PoseVersion();
        rb._poseOwed = true;
        b2Vec2 at = ToMetres(o.Position().XY());
        rb._owedAt = {at.x, at.y};
        return true;
    }
    TeleportBody(rb);
    return false;
}

void PhysicsWorld::TeleportBody(RigidBody2D& rb) {
    const Object& o = *rb.GetObject();
    const Quat rotation = o.Rotation();
    // Most parts of a walking skeleton slide without turning: an unchanged rotation keeps its angle.
    const bool turned = std::memcmp(&rotation, &rb._syncRotation, sizeof rotation) != 0;
    const float angle = turned ? AngleOf(rotation) : rb._syncAngle;
    rb._body->SetTransform(ToMetres(o.Position().XY()), angle);
    // A kinematic body moved into others must be awake for its contacts to wake what it meets;
    // one that overlaps nothing may go on sleeping.
    b2BodyType type = rb._body->GetType();
    if (type == b2_dynamicBody || (type == b2_kinematicBody && rb._body->GetContactList()))
        rb._body->SetAwake(true);
    rb._syncAngle = angle;
    rb._syncRotation = rotation;
    rb._seenPose = o.PoseVersion();
    rb._poseOwed = false;
    rb._stepStartCurrent = false;
}

RigidBody2D* PhysicsWorld::FindBody(const Object& object) const {
    for (const Object* o = &object; o; o = o->Parent())
        for (RigidBody2D* rb : o->GetComponents<RigidBody2D>())
            if (rb->_world == this) return rb;
    return nullptr;
}

b2Body* PhysicsWorld::HostOf(const Collider2D& c) const {
    if (c._attached && c._attached->_body) return c._attached->_body;
    return c._ownBody;
}

// A collider whose body Box2D does not simulate is left as it is until the body is simulated again.
bool PhysicsWorld::Unsimulated(const Collider2D& c) {
    return !c._dirty && c._attached && !c._attached->_simulated;
}

void PhysicsWorld::SyncColliders() {
    for (Collider2D* c : _colliders) {
        if (Unsimulated(*c)) continue;
        const Object& o = *c->GetObject();
        unsigned long long pose = o.PoseVersion();
        bool moved = pose != c->_seenPose;
        if (!c->_dirty && (moved || c->_seenBodies != _bodiesVersion)) {
            std::uintptr_t chain = ChainOf(o);
            if (c->_seenBodies != _bodiesVersion || chain != c->_seenChain) {
                if (FindBody(o) != c->_attached) c->_dirty = true;
                c->_seenChain = chain;
                c->_seenBodies = _bodiesVersion;
            }
        }
        if (!c->_dirty && moved) {
            if (c->_ownBody) c->_ownBody->SetTransform(ToMetres(o.Position().XY()), AngleOf(o.Rotation()));
            Vec2 frame[3];
            ColliderGeometry::Frame(*c, HostOf(*c)->GetTransform(), frame);
            if (!SameFrame(frame, c->_frame)) c->_dirty = true;
        }
        if (c->_dirty) BuildFixtures(*c);
        if (o.Layer() != c->_seenLayer) {
            for (b2Fixture* f : c->_fixtures) f->Refilter();
            c->_seenLayer = o.Layer();
        }
        c->_seenPose = pose;
    }
}

void PhysicsWorld::DetachCollider(Collider2D& c) {
    for (b2Fixture* f : c._fixtures) f->GetBody()->DestroyFixture(f);
    c._fixtures.clear();
    c._localBoundsStale = true;
    if (c._attached) c._attached->_massDirty = true;
    c._attached = nullptr;
    if (c._ownBody) _world->DestroyBody(c._ownBody);
    c._ownBody = nullptr;
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    const Object& o = *c.GetObject();
    DetachCollider(c);
    RigidBody2D* body = FindBody(o);
    b2Body* host = nullptr;
    if (body) {
        if (body->_poseOwed) TeleportBody(*body);  // the shapes are laid out in where it is
        host = body->_body;
        body->_massDirty = true;
    } else {
        b2BodyDef def;  // static
        def.position = ToMetres(o.Position().XY());
        def.angle = AngleOf(o.Rotation());
        host = c._ownBody = _world->CreateBody(&def);
    }
    c._attached = body;
    b2FixtureDef def;
    def.density = 1;  // scaled to the body's mass afterwards
    def.friction = 0.4f;
    def.isSensor = c._isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    ShapeSet shapes = ColliderGeometry::Build(c, host->GetTransform());
    for (auto& s : shapes.Circles) {
        def.shape = &s;
        c._fixtures.push_back(host->CreateFixture(&def));
    }
    for (auto& s : shapes.Polygons) {
        def.shape = &s;
        c._fixtures.push_back(host->CreateFixture(&def));
    }
    ColliderGeometry::Frame(c, host->GetTransform(), c._frame);
    c._dirty = false;
    c._seenLayer = o.Layer();
    c._seenChain = ChainOf(o);
    c._seenBodies = _bodiesVersion;
}

void PhysicsWorld::ApplyMass(RigidBody2D& rb) {
    rb._massDirty = false;
    rb._stepStartCurrent = false;  // the centre of mass may move: a body asleep starts from it anew
    b2Body* b = rb._body;
    if (!b) return;
    if (b->GetType() == b2_dynamicBody) SpreadMass(rb);
    MeasureSize(rb);
}

void PhysicsWorld::SpreadMass(RigidBody2D& rb) {
    b2Body* b = rb._body;
    b->ResetMassData();
    b->SetFixedRotation(rb._freezeRotation);
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0) {
        // The shapes give the spread of the mass; the body's Mass gives its amount.
        md.I *= rb._mass / md.mass;
        md.mass = rb._mass;
    } else {
        md.mass = rb._mass;
        md.center.SetZero();
        md.I = rb._mass * 0.01f;  // as if 10 cm across
    }
    b->SetMassData(&md);
}

// Measured about the centre of mass, so after the mass is set.
void PhysicsWorld::MeasureSize(RigidBody2D& rb) {
    rb._solid = false;
    rb._thinnest = b2_maxFloat;
    rb._reach = 0;
    for (const b2Fixture* f = rb._body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        rb._solid = true;
        rb._thinnest = std::min(rb._thinnest, ColliderGeometry::Thickness(*f));
        rb._reach = std::max(rb._reach, ColliderGeometry::Reach(*f));
    }
}

void PhysicsWorld::SyncJoints() {
    for (HingeJoint2D* j : _joints)
        if (j->_dirty) {
            DestroyJoint(*j);
            CreateJoint(*j);
        }
}

void PhysicsWorld::CreateJoint(HingeJoint2D& j) {
    RigidBody2D* own = j.GetComponent<RigidBody2D>();
    RigidBody2D* other = j._connectedBody.Get();
    if (!own || !own->_body || (other && !other->_body)) return;  // tried again next step
    CatchUp(*own);
    if (other) CatchUp(*other);
    b2Body* a = other ? other->_body : _ground;
    b2Body* b = own->_body;
    j._dirty = false;
    if (a == b) {
        spdlog::warn("HingeJoint2D on '{}' connects a body to itself", j.GetObject()->Name());
        return;
    }
    const Object& o = *j.GetObject();
    Vec2 anchor = o.TransformPoint(j._anchor).XY();
    Vec2 connected;
    if (j._autoConfigureConnectedAnchor) {
        connected = anchor;
        j._connectedAnchor = other ? other->GetObject()->InverseTransformPoint(anchor).XY() : anchor;
    } else {
        connected = other ? other->GetObject()->TransformPoint(j._connectedAnchor).XY() : j._connectedAnchor;
    }
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(ToMetres(connected));
    def.localAnchorB = b->GetLocalPoint(ToMetres(anchor));
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.enableLimit = j._useLimits;
    def.lowerAngle = std::min(j._lowerAngle, j._upperAngle) * kDeg2Rad;
    def.upperAngle = std::max(j._lowerAngle, j._upperAngle) * kDeg2Rad;
    def.collideConnected = j._enableCollision;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
    j._joint = static_cast<b2RevoluteJoint*>(_world->CreateJoint(&def));
}

void PhysicsWorld::DestroyJoint(HingeJoint2D& j) {
    if (j._joint) _world->DestroyJoint(j._joint);
    j._joint = nullptr;
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::Run(Phase phase, float dt) {
    if (phase == Phase::FixedStep) Step(dt);
}

void PhysicsWorld::Step(float dt) {
    Sync();
    for (RigidBody2D* b : _bodies) {
        // Only what Box2D moves needs its start; a body asleep since the last step is where it was.
        bool asleep = !b->_body->IsAwake();
        if (!b->_simulated || (asleep && b->_stepStartCurrent)) continue;
        b->_stepStartCurrent = asleep;
        b2Vec2 c = b->_body->GetWorldCenter();
        const b2Transform& xf = b->_body->GetTransform();
        b->_stepStartCenter = {c.x, c.y};
        b->_stepStartOrigin = {xf.p.x, xf.p.y};
        b->_stepStartAngle = b->_body->GetAngle();
        b->_stepStartAxis = {xf.q.c, xf.q.s};
    }
    // Box2D's continuous collision finds a time of impact for every pair of a dynamic body and
    // a static or kinematic one, every step; it is needed only while something solid may pass
    // through what it meets within the step. Triggers are the tracker's, always.
    _world->SetContinuousPhysics(NeedsContinuous(dt));
    for (RigidBody2D* b : _bodies) {
        b->_stepForce = {};
        b->_stepTorque = 0;
    }
    _world->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    RecordPoses();
    _triggers->AfterStep(_colliders, *_dispatcher);
    for (ContactEvent& e : _listener->TakeCollisions()) _dispatcher->Queue(std::move(e));
    _dispatcher->Deliver(*_triggers);
}

// The speed counts what gravity and the forces handed to it add; Box2D moves a kinematic body
// by its velocity alone.
float PhysicsWorld::Travel(const RigidBody2D& rb, float dt, float gravity) const {
    const b2Body& b = *rb._body;
    if (!b.IsAwake() || !rb._solid || !b.IsEnabled() || b.GetType() == b2_staticBody) return 0;
    float speed = b.GetLinearVelocity().Length();
    float spin = std::fabs(b.GetAngularVelocity());
    if (b.GetType() == b2_dynamicBody) {
        speed += gravity * std::fabs(b.GetGravityScale()) * dt;
        if (b.GetMass() > 0 && rb._stepForce != Vec2{}) speed += ToMetres(rb._stepForce).Length() / b.GetMass() * dt;
        if (b.GetMass() > 0 && rb._stepTorque != 0) {
            float inertia = b.GetInertia() - b.GetMass() * b2Dot(b.GetLocalCenter(), b.GetLocalCenter());
            if (inertia > 0) spin += std::fabs(rb._stepTorque) / (kUnitsPerMetre * kUnitsPerMetre) / inertia * dt;
        }
    }
    return (speed + spin * rb._reach) * dt;
}

// Box2D's times of impact are between a dynamic body and a static or kinematic one. Closing in
// by less than half of their two half-widths together in a step, such a pair's discrete contact
// catches them long before either middle gets past the other's.
bool PhysicsWorld::NeedsContinuous(float dt) {
    _obstaclesListed = false;
    _moving.clear();  // what stands still is met by what moves
    const float gravity = _world->GetGravity().Length();
    float farthest[2] = {0, 0};  // of dynamic bodies, and of kinematic ones
    for (RigidBody2D* b : _bodies) {
        b->_travel = Travel(*b, dt, gravity);
        if (b->_travel == 0) continue;
        _moving.push_back(b);
        bool kinematic = b->_body->GetType() == b2_kinematicBody;
        farthest[kinematic] = std::max(farthest[kinematic], b->_travel);
    }
    for (RigidBody2D* b : _moving) {
        float other = farthest[b->_body->GetType() != b2_kinematicBody];
        if (b->_travel + other < 0.5f * b->_thinnest) continue;
        if (MayPassThrough(*b, other)) return true;
    }
    return false;
}

namespace {

// Hands each fixture the broadphase finds to `report`, which returns false to stop.
template <class Report>
struct FixtureQuery : b2QueryCallback {
    Report report;
    explicit FixtureQuery(Report r) : report(std::move(r)) {}
    bool ReportFixture(b2Fixture* f) override { return report(f); }
};

}  // namespace

// Looks round the body as far as it and anything of the other kind may go, twice over for the
// pushes of joints and contacts its speed does not foresee.
bool PhysicsWorld::MayPassThrough(const RigidBody2D& rb, float otherTravel) {
    b2AABB box;
    bool any = false;
    for (const b2Fixture* f = rb._body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        if (any) box.Combine(f->GetAABB(0));
        else box = f->GetAABB(0);
        any = true;
    }
    if (!any) return false;
    float grow = 2 * (rb._travel + otherTravel);
    box.lowerBound -= b2Vec2(grow, grow);
    box.upperBound += b2Vec2(grow, grow);
    b2Body& body = *rb._body;
    if (body.GetType() == b2_dynamicBody) {
        // Few shapes stand still or are carried by animation: a list of them is quicker to
        // look through than the broadphase, which holds every ragdoll's too.
        if (!_obstaclesListed) {
            _obstacles.clear();
            for (b2Body* b = _world->GetBodyList(); b; b = b->GetNext())
                if (b->GetType() != b2_dynamicBody && b->IsEnabled())
                    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                        if (!f->IsSensor()) _obstacles.push_back(f);
            _obstaclesListed = true;
        }
        for (b2Fixture* f : _obstacles)
            if (b2TestOverlap(box, f->GetAABB(0)) && CouldPassThrough(rb, *f)) return true;
        return false;
    }
    bool found = false;
    FixtureQuery query([&](b2Fixture* f) {
        b2Body& host = *f->GetBody();
        if (host.GetType() != b2_dynamicBody || f->IsSensor() || !CouldPassThrough(rb, *f)) return true;
        found = true;
        return false;
    });
    _world->QueryAABB(&query, box);
    return found;
}

// Whether the body and a solid shape of the other kind, coming at each other this fast, could
// pass through each other.
bool PhysicsWorld::CouldPassThrough(const RigidBody2D& rb, b2Fixture& other) {
    b2Body& body = *rb._body;
    b2Body& host = *other.GetBody();
    const RigidBody2D* hostBody = BodyOf(host);
    float closing = rb._travel + (hostBody ? hostBody->_travel : 0);
    float thickness = ColliderGeometry::Thickness(other);
    for (b2Fixture* own = body.GetFixtureList(); own; own = own->GetNext()) {
        if (own->IsSensor() || closing < 0.5f * (ColliderGeometry::Thickness(*own) + thickness)) continue;
        if (_listener->ShouldCollide(own, &other) && !JointedApart(body, host)) return true;
    }
    return false;
}

void PhysicsWorld::WriteBack() {
    for (RigidBody2D* rb : _bodies) {
        const b2Body& b = *rb->_body;
        if (!b.IsEnabled() || b.GetType() == b2_staticBody) continue;
        // Asleep, a body stays put: it is written back only when what it hangs under in the tree
        // has just carried it off.
        bool carried = !b.IsAwake() && b.GetType() == b2_dynamicBody && rb->GetObject()->PoseVersion() != rb->_seenPose;
        if (!b.IsAwake() && !carried) continue;
        bool still = b.GetLinearVelocity() == b2Vec2_zero && b.GetAngularVelocity() == 0;
        if (b.GetType() == b2_kinematicBody && still) continue;  // it follows its transform
        Object& o = *rb->GetObject();
        Vec2 p = ToUnits(b.GetPosition());
        o.SetPosition({p.x, p.y, o.Position().z});
        float turned = b.GetAngle() - rb->_syncAngle;
        if (turned == 0 && !carried) continue;
        if (!o.Parent() && rb->_syncRotation.x == 0 && rb->_syncRotation.y == 0)
            o.SetLocalRotation(TurnAboutZ(b.GetTransform().q), {0, 0, Degrees360(b.GetAngle() * kRad2Deg)});
        else
            o.SetRotation(Quat::AngleAxis(turned * kRad2Deg, {0, 0, 1}) * rb->_syncRotation);
    }
}

void PhysicsWorld::RecordPoses() {
    for (RigidBody2D* b : _bodies)
        if (b->_simulated && !b->_poseOwed) b->_seenPose = b->GetObject()->PoseVersion();
    for (Collider2D* c : _colliders)
        if (!Unsimulated(*c)) c->_seenPose = c->GetObject()->PoseVersion();
}


// --- queries -------------------------------------------------------------------------------

namespace {


bool InMask(const Collider2D& c, unsigned mask) { return c.Layer() >= 0 && c.Layer() < 32 && ((mask >> c.Layer()) & 1u); }

// Every fixture whose bounds meet a box, once each, on colliders of the mask.
struct BoundsQuery : b2QueryCallback {
    unsigned mask;
    std::vector<b2Fixture*> found;
    explicit BoundsQuery(unsigned m) : mask(m) {}
    bool ReportFixture(b2Fixture* f) override {
        if (Collider2D* c = ColliderOf(*f); c && InMask(*c, mask)) found.push_back(f);
        return true;
    }
};

b2Transform At(b2Vec2 p) {
    b2Transform xf;
    xf.Set(p, 0);
    return xf;
}

}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 point, float radius, unsigned layerMask) {
    Sync();
    b2CircleShape circle;
    circle.m_radius = radius / kUnitsPerMetre;
    b2Transform xf = At(ToMetres(point));
    b2AABB box;
    circle.ComputeAABB(&box, xf, 0);
    BoundsQuery query(layerMask);
    _world->QueryAABB(&query, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : query.found) {
        Collider2D* c = ColliderOf(*f);
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->Serial() < b->Serial(); });
    return out;
}

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                      unsigned layerMask) {
    Sync();
    Vec2 dir = direction.Normalized();
    b2CircleShape circle;
    circle.m_radius = radius / kUnitsPerMetre;
    b2Transform start = At(ToMetres(origin));
    b2Vec2 translation = ToMetres(dir * distance);
    b2AABB a, b, box;
    circle.ComputeAABB(&a, start, 0);
    circle.ComputeAABB(&b, At(start.p + translation), 0);
    box.Combine(a, b);
    BoundsQuery query(layerMask);
    _world->QueryAABB(&query, box);

    std::vector<RaycastHit2D> hits;
    for (b2Fixture* f : query.found) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        RaycastHit2D hit;
        hit.Collider = ColliderOf(*f);
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, start, xf)) {
            hit.Point = origin;
            hit.Normal = -dir;
        } else {
            b2ShapeCastInput in;
            in.proxyA.Set(f->GetShape(), 0);
            in.proxyB.Set(&circle, 0);
            in.transformA = xf;
            in.transformB = start;
            in.translationB = translation;
            b2ShapeCastOutput cast;
            if (!b2ShapeCast(&cast, &in)) continue;
            hit.Point = ToUnits(cast.point);
            hit.Normal = Vec2{cast.normal.x, cast.normal.y};
            hit.Fraction = cast.lambda;
            hit.Distance = cast.lambda * distance;
        }
        auto same = std::find_if(hits.begin(), hits.end(), [&](auto& h) { return h.Collider == hit.Collider; });
        if (same == hits.end())
            hits.push_back(hit);
        else if (hit.Distance < same->Distance)
            *same = hit;  // the nearest of a collider's fixtures
    }
    std::sort(hits.begin(), hits.end(), [](auto& x, auto& y) {
        return x.Distance != y.Distance ? x.Distance < y.Distance : x.Collider->Serial() < y.Collider->Serial();
    });
    return hits;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    Sync();
    struct Nearest : b2RayCastCallback {
        unsigned mask;
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = ColliderOf(*f);
            if (!c || !InMask(*c, mask)) return -1;  // ignore and go on
            hit.Collider = c;
            hit.Point = ToUnits(point);
            hit.Normal = {normal.x, normal.y};
            hit.Fraction = fraction;
            return fraction;  // keep looking for nearer ones
        }
    } nearest;
    nearest.mask = layerMask;
    Vec2 dir = direction.Normalized();
    if (distance <= 0 || dir == Vec2{}) return {};
    _world->RayCast(&nearest, ToMetres(origin), ToMetres(origin + dir * distance));
    nearest.hit.Distance = nearest.hit.Fraction * distance;
    return nearest.hit;
}

bool PhysicsWorld::Overlaps(Collider2D& a, Collider2D& b) {
    Sync();
    if (Unsimulated(a) || Unsimulated(b)) return false;
    for (b2Fixture* fa : a._fixtures)
        for (b2Fixture* fb : b._fixtures)
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                              fb->GetBody()->GetTransform()))
                return true;
    return false;
}

std::vector<DebugOutline> PhysicsWorld::DebugOutlines() {
    std::vector<DebugOutline> out;
    if (!_debugDraw) return out;
    Sync();
    for (RigidBody2D* b : _bodies) CatchUp(*b);  // shown where they are, simulated or not
    for (Collider2D* c : _colliders)
        for (b2Fixture* f : c->_fixtures) {
            DebugOutline line;
            line.Points = ColliderGeometry::Outline(*f);
            line.IsTrigger = c->_isTrigger;
            line.IsStatic = f->GetBody()->GetType() == b2_staticBody;
            out.push_back(std::move(line));
        }
    return out;
}

}  // namespace eng
