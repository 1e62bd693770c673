#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace eng {

namespace {

ColliderPair KeyOf(const Collider2D& a, const Collider2D& b) {
    return std::minmax(a.Serial(), b.Serial());
}

bool Moves(const b2Body& body) { return body.GetType() != b2_staticBody && body.IsEnabled(); }

// Overlap tests at evenly spaced moments of the step, for sweeps that start already touching.
constexpr int kSubSteps = 8;

// Slack around swept bounds: time of impact calls shapes touching a little before they meet.
constexpr float kBoxMargin = 2 * b2_linearSlop;

}  // namespace

void TriggerTracker::AfterStep(const std::vector<Collider2D*>& colliders, ContactDispatcher& out) {
    _found.clear();
    if (_membersStale || _sorted.size() != colliders.size()) Enlist(colliders);
    if (Refresh()) {
        SortByX();
        FindTouching();
    }
    Compare(out);
}

void TriggerTracker::Enlist(const std::vector<Collider2D*>& colliders) {
    _sorted.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Bounds b{};
        b.Collider = colliders[i];
        b.Order = static_cast<std::uint32_t>(i);
        _sorted.push_back(b);
    }
    _membersStale = false;
}

// This step's bounds of every collider; false when no trigger takes part. Colliders Box2D does
// not simulate get bounds that are nowhere, which sort last.
bool TriggerTracker::Refresh() {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    bool anyTrigger = false;
    for (Bounds& b : _sorted) {
        Collider2D& c = *b.Collider;
        const b2Body* body = c.Fixtures().empty() ? nullptr : c.Fixtures().front()->GetBody();
        if (!body || !body->IsEnabled()) {
            b.Box.lowerBound.Set(kFar, kFar);
            b.Box.upperBound.Set(-kFar, -kFar);
            b.Body = nullptr;
            b.Trigger = b.Moves = false;
            continue;
        }
        b.Box = BoxOf(c, *body);
        b.Body = body;
        b.Layer = c.Layer();
        b.Trigger = c.IsTrigger();
        b.Moves = Moves(*body);
        anyTrigger |= b.Trigger;
    }
    return anyTrigger;
}

// Last step's order is nearly right, as things move little between steps: an insertion sort of
// it costs next to nothing.
void TriggerTracker::SortByX() {
    for (std::size_t i = 1; i < _sorted.size(); ++i) {
        if (!(_sorted[i - 1].Box.lowerBound.x > _sorted[i].Box.lowerBound.x)) continue;
        Bounds moving = _sorted[i];
        std::size_t j = i;
        for (; j > 0 && _sorted[j - 1].Box.lowerBound.x > moving.Box.lowerBound.x; --j) _sorted[j] = _sorted[j - 1];
        _sorted[j] = moving;
    }
    _triggersByX.clear();
    for (std::size_t i = 0; i < _sorted.size(); ++i) {
        _sorted[i].NextTrigger = static_cast<std::uint32_t>(_triggersByX.size());
        if (_sorted[i].Trigger) _triggersByX.push_back(static_cast<std::uint32_t>(i));
    }
}

// Sweeps along x: each box meets only those that start before it ends. A trigger looks at
// everything after it, anything else only at the triggers after it.
void TriggerTracker::FindTouching() {
    // The cheapest rejects first: the other shapes of a trigger's own body, then bounds apart in y.
    auto near = [](const Bounds& a, const Bounds& b) {
        return a.Body != b.Body && b.Box.lowerBound.y <= a.Box.upperBound.y && a.Box.lowerBound.y <= b.Box.upperBound.y;
    };
    const std::size_t count = _sorted.size(), triggers = _triggersByX.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Bounds& a = _sorted[i];
        float end = a.Box.upperBound.x;
        if (a.Trigger) {
            for (std::size_t j = i + 1; j < count && _sorted[j].Box.lowerBound.x <= end; ++j)
                if (near(a, _sorted[j])) Consider(a, _sorted[j]);
        } else {
            for (std::size_t k = a.NextTrigger; k < triggers && _sorted[_triggersByX[k]].Box.lowerBound.x <= end; ++k)
                if (near(a, _sorted[_triggersByX[k]])) Consider(a, _sorted[_triggersByX[k]]);
        }
    }
    std::sort(_found.begin(), _found.end(), [](const Found& x, const Found& y) { return x.Key < y.Key; });
}

void TriggerTracker::Consider(const Bounds& a, const Bounds& b) {
    if (!Qualifies(a, b)) return;
    if (!(a.Order < b.Order ? PairTouches(a, b) : PairTouches(b, a))) return;
    bool aLower = a.Collider->Serial() < b.Collider->Serial();
    Collider2D* lower = aLower ? a.Collider : b.Collider;
    Collider2D* upper = aLower ? b.Collider : a.Collider;
    _found.push_back({KeyOf(*lower, *upper), lower, upper});
}

// The trigger's side leads the test, as each trigger looks for what it touches; two triggers
// each get their look.
bool TriggerTracker::PairTouches(const Bounds& a, const Bounds& b) const {
    if (a.Trigger && Touching(*a.Collider, *b.Collider)) return true;
    return b.Trigger && Touching(*b.Collider, *a.Collider);
}

// Pairs already known stay as they are; exits of vanished ones go out first, then new enters.
void TriggerTracker::Compare(ContactDispatcher& out) {
    _next.clear();
    _entering.clear();
    std::size_t old = 0;
    auto exit = [&](const Pair& p) {
        if (p.Entered) out.Queue({ContactKind::TriggerExit, p.Key, p.A, p.B, {}, {}});
    };
    for (const Found& f : _found) {
        for (; old < _pairs.size() && _pairs[old].Key < f.Key; ++old) exit(_pairs[old]);
        if (old < _pairs.size() && _pairs[old].Key == f.Key) {
            _next.push_back(std::move(_pairs[old++]));
        } else {
            _next.push_back({f.Key, f.A, f.B, false});
            _entering.push_back(_next.size() - 1);
        }
    }
    for (; old < _pairs.size(); ++old) exit(_pairs[old]);
    // What a fast body met first in the step is told first: a spear meets the helmet before
    // the head inside it. Pairs met at the same moment keep the colliders' order.
    if (_entering.size() > 1) {
        _enterTimes.clear();
        for (std::size_t i : _entering) _enterTimes.push_back({EnterTime(*_next[i].A, *_next[i].B), i});
        std::stable_sort(_enterTimes.begin(), _enterTimes.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t k = 0; k < _entering.size(); ++k) _entering[k] = _enterTimes[k].second;
    }
    for (std::size_t i : _entering) out.Queue({ContactKind::TriggerEnter, _next[i].Key, _next[i].A, _next[i].B, {}, {}});
    _pairs.swap(_next);
}

float TriggerTracker::EnterTime(Collider2D& a, Collider2D& b) {
    float first = 1;
    for (b2Fixture* fa : a.Fixtures())
        for (b2Fixture* fb : b.Fixtures()) {
            b2TOIInput in;
            in.proxyA.Set(fa->GetShape(), 0);
            in.proxyB.Set(fb->GetShape(), 0);
            in.sweepA = SweepOf(*fa);
            in.sweepB = SweepOf(*fb);
            in.tMax = 1;
            b2TOIOutput toi;
            b2TimeOfImpact(&toi, &in);
            if (toi.state == b2TOIOutput::e_overlapped) return 0;
            if (toi.state == b2TOIOutput::e_touching) first = std::min(first, toi.t);
        }
    return first;
}

bool TriggerTracker::Qualifies(const Bounds& a, const Bounds& b) const {
    if (a.Body == b.Body || (!a.Moves && !b.Moves) || !a.Body || !b.Body) return false;
    if (!_world.LayersCollide(a.Layer, b.Layer) || _world.GetIgnoreCollision(*a.Collider, *b.Collider)) return false;
    return !JointedApart(*a.Body, *b.Body);  // triggers included, as in Box2D
}

bool TriggerTracker::Touching(Collider2D& a, Collider2D& b) const {
    for (b2Fixture* fa : a.Fixtures())
        for (b2Fixture* fb : b.Fixtures())
            if (Touching(*fa, *fb)) return true;
    return false;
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

void TriggerTracker::MeasureLocal(Collider2D& c) {
    b2Transform identity;
    identity.SetIdentity();
    b2AABB all, box;
    c.Fixtures().front()->GetShape()->ComputeAABB(&all, identity, 0);
    for (const b2Fixture* f : c.Fixtures()) {
        f->GetShape()->ComputeAABB(&box, identity, 0);
        all.Combine(box);
    }
    b2Vec2 center = all.GetCenter(), half = all.GetExtents();
    c._localCenter = {center.x, center.y};
    c._localHalf = {half.x, half.y};
    c._localBoundsStale = false;
}

// Still, a body's box is its shapes' where it lies: a static body's always, and that of a body
// asleep since its step began (the start is recorded anew when it wakes, is moved, or its
// mass changes).
b2AABB TriggerTracker::BoxOf(Collider2D& c, const b2Body& body) {
    bool still = body.GetType() == b2_staticBody || (!body.IsAwake() && BodyOf(body)->_stepStartCurrent);
    const b2Transform& xf = body.GetTransform();
    if (still && c._stillBody == &body && !c._localBoundsStale && c._stillOrigin.x == xf.p.x &&
        c._stillOrigin.y == xf.p.y && c._stillAxis.x == xf.q.c && c._stillAxis.y == xf.q.s) {
        b2AABB box;
        box.lowerBound.Set(c._stillLower.x, c._stillLower.y);
        box.upperBound.Set(c._stillUpper.x, c._stillUpper.y);
        return box;
    }
    b2AABB box = SweptBox(c, body);
    c._stillBody = still ? &body : nullptr;
    c._stillOrigin = {xf.p.x, xf.p.y};
    c._stillAxis = {xf.q.c, xf.q.s};
    c._stillLower = {box.lowerBound.x, box.lowerBound.y};
    c._stillUpper = {box.upperBound.x, box.upperBound.y};
    return box;
}

b2AABB TriggerTracker::SweptBox(Collider2D& c, const b2Body& body) {
    if (c._localBoundsStale) MeasureLocal(c);
    const RigidBody2D* rb = BodyOf(body);
    bool sweeps = rb && Moves(body);
    b2Transform xf = body.GetTransform();
    if (sweeps) {
        xf.p.Set(rb->_stepStartOrigin.x, rb->_stepStartOrigin.y);
        xf.q.c = rb->_stepStartAxis.x;
        xf.q.s = rb->_stepStartAxis.y;
    }
    // The local box turned with the body as the step began...
    b2Vec2 center = b2Mul(xf, b2Vec2(c._localCenter.x, c._localCenter.y));
    float cos = std::fabs(xf.q.c), sin = std::fabs(xf.q.s), hx = c._localHalf.x, hy = c._localHalf.y;
    b2Vec2 extent(cos * hx + sin * hy, sin * hx + cos * hy);
    b2AABB box;
    box.lowerBound = center - extent;
    box.upperBound = center + extent;
    float grow = kBoxMargin;
    if (sweeps) {
        // ...carried along the path of the centre of mass. Turning moves no point farther from
        // there than the angle turned times its distance from the centre.
        b2Vec2 shift = body.GetWorldCenter() - b2Vec2(rb->_stepStartCenter.x, rb->_stepStartCenter.y);
        box.lowerBound += b2Min(shift, b2Vec2_zero);
        box.upperBound += b2Max(shift, b2Vec2_zero);
        float turned = std::fabs(body.GetAngle() - rb->_stepStartAngle);
        if (turned > 0) {
            b2Vec2 lc = body.GetLocalCenter();
            b2Vec2 far(std::fabs(c._localCenter.x - lc.x) + hx, std::fabs(c._localCenter.y - lc.y) + hy);
            grow += turned * far.Length();
        }
    }
    box.lowerBound -= b2Vec2(grow, grow);
    box.upperBound += b2Vec2(grow, grow);
    return box;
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
    float travel = ((sa.c - sa.c0) - (sb.c - sb.c0)).Length() + std::fabs(sa.a - sa.a0) * ColliderGeometry::Reach(a) +
                   std::fabs(sb.a - sb.a0) * ColliderGeometry::Reach(b);
    if (travel <= dout.distance) return false;
    // Slower than the thinner shape is thick: nothing can have been passed over in between.
    if (travel < std::min(ColliderGeometry::Thickness(a), ColliderGeometry::Thickness(b))) return false;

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
    _membersStale = true;  // it leaves the world's list
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pairs.size(); ++i) {
        Pair& p = _pairs[i];
        if (p.A == &collider || p.B == &collider) {
            if (p.Entered) out.Queue({ContactKind::TriggerExit, p.Key, p.A, p.B, {}, {}});
        } else if (kept++ != i) {
            _pairs[kept - 1] = std::move(p);
        }
    }
    _pairs.resize(kept);
}

bool TriggerTracker::ClaimEnter(ColliderPair key) {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key, [](const Pair& p, const ColliderPair& k) { return p.Key < k; });
    if (it == _pairs.end() || it->Key != key || it->Entered) return false;
    it->Entered = true;
    return true;
}

}  // namespace eng
