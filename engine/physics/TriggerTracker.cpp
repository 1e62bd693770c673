#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace eng {

namespace {


ColliderPair KeyOf(const Collider2D& a, const Collider2D& b) {
    return std::minmax(a.Serial(), b.Serial());
}

bool Moves(const b2Body& body) { return body.GetType() != b2_staticBody && body.IsEnabled(); }

// Bodies joined without "EnableCollision" ignore each other, triggers included, as in Box2D.
bool Jointed(const b2Body& a, const b2Body& b) {
    for (const b2JointEdge* e = a.GetJointList(); e; e = e->next)
        if (e->other == &b && !e->joint->GetCollideConnected()) return true;
    return false;
}

// Overlap tests at evenly spaced moments of the step, for sweeps that start already touching.
constexpr int kSubSteps = 8;

}  // namespace

void TriggerTracker::AfterStep(const std::vector<Collider2D*>& colliders, ContactDispatcher& out) {
    std::map<ColliderPair, Pair> now;
    for (Collider2D* c : colliders)
        if (c->IsTrigger() && !c->Fixtures().empty()) Collect(*c, now);

    for (auto& [key, pair] : _pairs)
        if (!now.count(key) && pair.Entered) out.Queue({ContactKind::TriggerExit, key, pair.A, pair.B, {}, {}});
    for (auto& [key, pair] : now) {
        auto old = _pairs.find(key);
        if (old != _pairs.end())
            pair.Entered = old->second.Entered;
        else
            out.Queue({ContactKind::TriggerEnter, key, pair.A, pair.B, {}, {}});
    }
    _pairs = std::move(now);
}

void TriggerTracker::Collect(Collider2D& trigger, std::map<ColliderPair, Pair>& now) {
    struct Query : b2QueryCallback {
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (Collider2D* c = ColliderOf(*f); c && std::find(found.begin(), found.end(), c) == found.end())
                found.push_back(c);
            return true;
        }
    } query;
    // A fixture's bounds cover its whole sweep over the last step.
    for (b2Fixture* f : trigger.Fixtures())
        if (f->GetBody()->IsEnabled()) _world.Box2D().QueryAABB(&query, f->GetAABB(0));
    for (Collider2D* other : query.found) {
        if (other == &trigger) continue;
        ColliderPair key = KeyOf(trigger, *other);
        if (now.count(key) || !Qualifies(trigger, *other) || !Touching(trigger, *other)) continue;
        Pair& p = now[key];
        bool triggerFirst = trigger.Serial() < other->Serial();
        p.A = triggerFirst ? &trigger : other;
        p.B = triggerFirst ? other : &trigger;
    }
}

bool TriggerTracker::Qualifies(Collider2D& a, Collider2D& b) const {
    if (a.Fixtures().empty() || b.Fixtures().empty()) return false;
    const b2Body& bodyA = *a.Fixtures().front()->GetBody();
    const b2Body& bodyB = *b.Fixtures().front()->GetBody();
    if (&bodyA == &bodyB || !bodyA.IsEnabled() || !bodyB.IsEnabled()) return false;
    if (!Moves(bodyA) && !Moves(bodyB)) return false;
    if (Jointed(bodyA, bodyB)) return false;
    return _world.LayersCollide(a.Layer(), b.Layer());
}

bool TriggerTracker::Touching(Collider2D& a, Collider2D& b) const {
    for (b2Fixture* fa : a.Fixtures())
        for (b2Fixture* fb : b.Fixtures())
            if (Touching(*fa, *fb)) return true;
    return false;
}

float TriggerTracker::Reach(const b2Fixture& fixture) {
    b2Vec2 center = fixture.GetBody()->GetLocalCenter();
    const b2Shape* shape = fixture.GetShape();
    if (shape->GetType() == b2Shape::e_circle)
        return (static_cast<const b2CircleShape*>(shape)->m_p - center).Length() + shape->m_radius;
    float reach = 0;
    auto* polygon = static_cast<const b2PolygonShape*>(shape);
    for (int i = 0; i < polygon->m_count; ++i) reach = std::max(reach, (polygon->m_vertices[i] - center).Length());
    return reach + shape->m_radius;
}

float TriggerTracker::Thickness(const b2Fixture& fixture) {
    const b2Shape* shape = fixture.GetShape();
    if (shape->GetType() == b2Shape::e_circle) return shape->m_radius;
    auto* polygon = static_cast<const b2PolygonShape*>(shape);
    float inner = b2_maxFloat;
    for (int i = 0; i < polygon->m_count; ++i)
        inner = std::min(inner, b2Dot(polygon->m_normals[i], polygon->m_vertices[i] - polygon->m_centroid));
    return inner + shape->m_radius;
}

b2Sweep TriggerTracker::SweepOf(const b2Fixture& fixture) {
    const b2Body& body = *fixture.GetBody();
    b2Sweep s;
    s.localCenter = body.GetLocalCenter();
    s.c = body.GetWorldCenter();
    s.a = body.GetAngle();
    s.c0 = s.c;
    s.a0 = s.a;
    s.alpha0 = 0;
    RigidBody2D* rb = BodyOf(body);
    if (rb && Moves(body)) {
        s.c0 = b2Vec2(rb->_stepStartCenter.x, rb->_stepStartCenter.y);
        s.a0 = rb->_stepStartAngle;
    }
    return s;
}

bool TriggerTracker::Touching(const b2Fixture& a, const b2Fixture& b) const {
    b2DistanceInput din;
    din.proxyA.Set(a.GetShape(), 0);
    din.proxyB.Set(b.GetShape(), 0);
    din.transformA = a.GetBody()->GetTransform();
    din.transformB = b.GetBody()->GetTransform();
    din.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput dout;
    b2Distance(&dout, &cache, &din);
    if (dout.distance < 10.0f * b2_epsilon) return true;

    // However the two moved during the step, they came no closer than this bound allows.
    b2Sweep sa = SweepOf(a), sb = SweepOf(b);
    float travel = ((sa.c - sa.c0) - (sb.c - sb.c0)).Length() + std::fabs(sa.a - sa.a0) * Reach(a) +
                   std::fabs(sb.a - sb.a0) * Reach(b);
    if (travel <= dout.distance) return false;
    // Slower than the thinner shape is thick: nothing can have been passed over in between.
    if (travel < std::min(Thickness(a), Thickness(b))) return false;

    b2TOIInput in;
    in.proxyA = din.proxyA;
    in.proxyB = din.proxyB;
    in.sweepA = sa;
    in.sweepB = sb;
    in.tMax = 1;
    b2TOIOutput toi;
    b2TimeOfImpact(&toi, &in);
    if (toi.state == b2TOIOutput::e_touching && toi.t > 1e-4f) return true;
    if (toi.state != b2TOIOutput::e_touching) return false;
    // Touching as the step began: it may still have passed through later in the step.
    for (int i = 1; i < kSubSteps; ++i) {
        float beta = static_cast<float>(i) / kSubSteps;
        b2Transform ta, tb;
        sa.GetTransform(&ta, beta);
        sb.GetTransform(&tb, beta);
        if (b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, ta, tb)) return true;
    }
    return false;
}

void TriggerTracker::Forget(Collider2D& collider, ContactDispatcher& out) {
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        Pair& p = it->second;
        if (p.A == &collider || p.B == &collider) {
            if (p.Entered) out.Queue({ContactKind::TriggerExit, it->first, p.A, p.B, {}, {}});
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
}

bool TriggerTracker::ClaimEnter(ColliderPair key) {
    auto it = _pairs.find(key);
    if (it == _pairs.end() || it->second.Entered) return false;
    it->second.Entered = true;
    return true;
}

}  // namespace eng

