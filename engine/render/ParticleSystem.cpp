/*
 * Splits particle simulation into deciding and doing. Simulate queues each step and settles at
 * once what to emit; Emit queues births with the settings of that moment. Catch later replays both
 * queues in order, creating, ageing and removing particles, and leaves the steps' motion in a
 * third queue for Move. Anything that reads particles must call Catch first, and Move after it if
 * positions matter. The queues are mutable because const queries trigger this work too.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/View.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

ENG_COMPONENT(ParticleSystem)

namespace {

// A white dot fading out to its rim, for particles without a sprite.
const Sprite& SoftDot() {
    static const Sprite dot = [] {
        Sprite s;
        s.name = "SoftDot";
        s.unitWidth = s.unitHeight = 1;
        s.pixelWidth = s.pixelHeight = 32;
        s.pixels.resize(32 * 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Maps pixel centres to -1..1 around the middle: x = 0 gives about -0.97.
                float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
                float a = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                // Smoothstep eases the fade at both ends: 0.75 becomes about 0.84, while 0.5 stays
                // 0.5.
                a = a * a * (3 - 2 * a);
                s.pixels[y * 32 + x] = 0x00ffffffu | static_cast<std::uint32_t>(std::lround(a * 255)) << 24;
            }
        return s;
    }();
    return dot;
}

}  // namespace

void FieldCodec<ValueRange>::Read(const nlohmann::json& j, BindContext&, ValueRange& out) {
    if (j.is_number()) {
        out.min = out.max = j.get<float>();
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out.min = j[0].get<float>();
        out.max = j[1].get<float>();
        // Reversed bounds are accepted: [5, 2] reads as 2 to 5.
        if (out.max < out.min) std::swap(out.min, out.max);
    } else {
        throw BindError("expected a number or [min, max]");
    }
}

void FieldCodec<ColorKey>::Read(const nlohmann::json& j, BindContext& ctx, ColorKey& out) {
    if (!j.is_object() || !j.contains("Color")) throw BindError("a colour key is {\"Time\", \"Color\"}");
    // A missing time means 0; the colour is required.
    FieldCodec<float>::Read(j.value("Time", nlohmann::json(0)), ctx, out.time);
    FieldCodec<Color>::Read(j["Color"], ctx, out.color);
}

void FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, BindContext& ctx, ParticleBurst& out) {
    if (!j.is_object() || !j.contains("Count")) throw BindError("a burst is {\"Time\", \"Count\"}");
    FieldCodec<float>::Read(j.value("Time", nlohmann::json(0)), ctx, out.time);
    FieldCodec<int>::Read(j["Count"], ctx, out.count);
}

void ParticleSystem::Awake() {
    // ColorAt needs ascending times. Stable, so two keys at the same time keep their written order
    // and make a hard colour change there.
    std::stable_sort(ColorOverLifetime.begin(), ColorOverLifetime.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    // Own stream, seeded from the scene's: effects cannot shift the game's own draws later on.
    if (!_seeded) {
        _rng = GetScene().PresentationRandom().Split();
        _seeded = true;
    }
}

void ParticleSystem::OnEnable() {
    // Enabling again restarts a finished effect but leaves one still playing alone.
    if (PlayOnAwake && !_playing) Play();
}

void ParticleSystem::Play() {
    _playing = true;
    _cycleTime = 0;
    _rateCarry = 0;
    _delayLeft = StartDelay;
    // Burst spans exclude their start, so -1 lets time 0 in; the negative start also keeps the
    // steady rate out. With a delay, Simulate makes this call.
    if (_delayLeft <= 0) Emission(-1, 0);  // bursts at time 0 go out at once
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    Catch();  // the births waiting still draw from the stream
    _particles.clear();
}

bool ParticleSystem::IsAlive() const {
    if (_playing) return true;
    // Waiting births may not exist yet, and living particles may already be due to die.
    Catch();
    return !_particles.empty();
}

int ParticleSystem::ParticleCount() const {
    // No Move needed: particles die of age alone, so motion cannot change the count.
    Catch();
    return static_cast<int>(_particles.size());
}

const std::vector<Particle>& ParticleSystem::Particles() const {
    Catch();
    Move();
    return _particles;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Object& obj = *GetObject();
    Vec2 up = obj.Up().XY().Normalized();
    // The object's up direction may have no part in the xy plane.
    if (up.SqrLength() == 0) up = {0, 1};
    // Copies position and settings, so later changes do not touch these births. With two steps
    // waiting, the index 2 makes Catch create them after both.
    _waitingBirths.push_back({_waitingSteps.size(), count, obj.Position().XY(), up, StartLifetime, StartSpeed,
                              StartSize, StartColor, Shape, Radius, Angle, MaxParticles});
}

void ParticleSystem::Emit1(const Birth& b) const {
    // Checked per particle at its birth, after earlier deaths have made room; a refused birth
    // draws no random numbers.
    if (static_cast<int>(_particles.size()) >= b.maxParticles) return;
    Vec2 dir;
    Vec2 offset;
    if (b.shape == ParticleShape::Cone) {
        float a = _rng.Range(-b.angle, b.angle) * kDeg2Rad;
        // Turns the up direction by the drawn angle; the offset then lies on a line across it.
        dir = {b.up.x * std::cos(a) - b.up.y * std::sin(a), b.up.x * std::sin(a) + b.up.y * std::cos(a)};
        offset = Vec2{-b.up.y, b.up.x} * _rng.Range(-b.radius, b.radius);
    } else {
        float a = _rng.Range(0.0f, 2 * kPi);
        dir = {std::cos(a), std::sin(a)};
        // The square root spreads births evenly over the disc: a draw of 0.25 lands at half the
        // radius. Without it they would crowd the centre.
        offset = dir * (b.radius * std::sqrt(_rng.Value()));
    }
    Particle p;
    p.position = b.origin + offset;
    p.velocity = dir * b.speed.Pick(_rng);
    // The minimum keeps ColorAt and SizeAt from dividing by zero. The order of the draws matters:
    // swapping them changes what a seed produces.
    p.lifetime = std::max(1e-3f, b.lifetime.Pick(_rng));
    p.size = b.size.Pick(_rng);
    p.color = b.color;
    // Makes Move skip the steps from before this birth.
    p.movedTo = _steps;
    _particles.push_back(p);
}

// Bursts whose time falls in (from, to], and the steady rate over the span.
void ParticleSystem::Emission(float from, float to) {
    for (const ParticleBurst& b : Bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
    if (RateOverTime > 0 && to > from && from >= 0) {
        // Carries the fraction over: 10 per second over 0.25 s gives 2.5, so 2 go out, and the
        // next such span reaches 3.
        _rateCarry += (to - from) * RateOverTime;
        int n = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleSystem::Move() const {
    // Number of the oldest unmoved step: with 10 steps counted and 3 unmoved it is 7, and a
    // particle born at 9 takes only the last.
    const std::uint64_t first = _steps - _unmoved.size();
    for (Particle& p : _particles) {
        for (std::uint64_t k = std::max(p.movedTo, first); k < _steps && !p.landed; ++k) {
            const Step& step = _unmoved[k - first];
            const float above = p.position.y;
            // Velocity changes before position; swapping the two would alter every path under
            // gravity.
            p.velocity.y -= step.gravity * step.dt;
            p.position += p.velocity * step.dt;
            // Only a crossing from at or above the floor lands; a particle born below it keeps
            // falling.
            if (step.hasFloor && above >= step.floorY && p.position.y < step.floorY) {
                p.position.y = step.floorY;
                p.velocity = {};
                p.landed = true;
            }
        }
        p.movedTo = _steps;
    }
    _unmoved.clear();
}

void ParticleSystem::Catch() const {
    std::size_t b = 0;
    // Runs one past the last step, for births requested after it.
    for (std::size_t s = 0; s <= _waitingSteps.size(); ++s) {
        for (; b < _waitingBirths.size() && _waitingBirths[b].afterSteps == s; ++b)
            for (int i = 0; i < _waitingBirths[b].count; ++i) Emit1(_waitingBirths[b]);
        if (s < _waitingSteps.size()) Advance(_waitingSteps[s]);
    }
    _waitingSteps.clear();
    _waitingBirths.clear();
}

void ParticleSystem::Advance(const Step& step) const {
    for (Particle& p : _particles) p.age += step.dt;
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // With nothing alive the motion is needed by no one; later births start at the current count.
    if (_particles.empty())
        _unmoved.clear();
    else
        _unmoved.push_back(step);
    ++_steps;
    if (_unmoved.size() >= kMaxUnmovedSteps) Move();  // a long-lived system not drawn for a while
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Step step{dt, Gravity, FloorY, HasFloor};
    // Queued before any emission below, so particles born in this call first age and move in the
    // next step.
    if (_particles.empty() && _waitingBirths.empty() && _waitingSteps.empty())
        Advance(step);  // nothing alive or coming: no more than a count
    else
        _waitingSteps.push_back(step);
    if (_waitingSteps.size() >= kMaxUnmovedSteps) Catch();  // a long-lived system not drawn for a while

    if (!_playing) return;
    if (_delayLeft > 0) {
        _delayLeft -= dt;
        if (_delayLeft > 0) return;
        // With 0.25 s of delay left, a step of 0.5 s leaves 0.25 s for emitting.
        dt = -_delayLeft;  // what is left of this step after the delay
        _delayLeft = 0;
        Emission(-1, 0);
    }
    float from = _cycleTime, to = _cycleTime + dt;
    // Each pass finishes one cycle. With Duration 1, a step from 0.75 to 1.25 emits up to 1, then
    // the bursts at 0, then up to 0.25. A Duration of 0 or less never wraps.
    while (to >= Duration && Duration > 0) {
        Emission(from, Duration);
        if (!Looping) {
            _playing = false;
            return;
        }
        from = 0;
        to -= Duration;
        Emission(-1, 0);
    }
    Emission(from, to);
    _cycleTime = to;
}

void ParticleSystem::Update() { Simulate(Time().DeltaTime()); }

Color ParticleSystem::ColorAt(const Particle& p) const {
    Color c = p.color;
    if (ColorOverLifetime.empty()) return c;
    float t = Clamp01(p.age / p.lifetime);
    Color k = ColorOverLifetime.front().color;
    // Past the last key its colour holds, so the search below is sure to find a key; before the
    // first key, the first colour holds.
    if (t >= ColorOverLifetime.back().time) {
        k = ColorOverLifetime.back().color;
    } else {
        for (std::size_t i = 1; i < ColorOverLifetime.size(); ++i) {
            const ColorKey& a = ColorOverLifetime[i - 1];
            const ColorKey& b = ColorOverLifetime[i];
            if (t <= b.time) {
                float span = b.time - a.time;
                k = t <= a.time ? a.color : Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
                break;
            }
        }
    }
    return {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
}

float ParticleSystem::SizeAt(const Particle& p) const {
    return p.size * Lerp(SizeOverLifetime.x, SizeOverLifetime.y, Clamp01(p.age / p.lifetime));
}

void ParticleSystem::Draw(RenderDevice& device, const View& view) {
    // Catch goes first: it creates the particles and queues the motion that Move applies.
    Catch();
    Move();
    const Sprite* sprite = ParticleSprite ? ParticleSprite : &SoftDot();
    const float k = view.PixelsPerUnit();
    // The particle's size is its width, and height follows the sprite: one 2 by 1 units at size 20
    // draws 20 by 10 units.
    const float aspect = sprite->unitWidth > 0 ? sprite->unitHeight / sprite->unitWidth : 1;
    for (const Particle& p : _particles) {
        QuadDraw q;
        q.sprite = sprite;
        q.position = view.ToPixels(p.position);
        float size = SizeAt(p) * k;
        q.size = {size, size * aspect};
        q.color = ColorAt(p);
        if (q.color.a > 0 && size > 0) device.DrawQuad(q);
    }
}

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    f.Inherit<Renderer>();
    f.Field("Duration", &ParticleSystem::Duration);
    f.Field("Looping", &ParticleSystem::Looping);
    f.Field("PlayOnAwake", &ParticleSystem::PlayOnAwake);
    f.Field("StartDelay", &ParticleSystem::StartDelay);
    f.Field("StartLifetime", &ParticleSystem::StartLifetime);
    f.Field("StartSpeed", &ParticleSystem::StartSpeed);
    f.Field("StartSize", &ParticleSystem::StartSize);
    f.Field("StartColor", &ParticleSystem::StartColor);
    f.Field("Gravity", &ParticleSystem::Gravity);
    f.Field("HasFloor", &ParticleSystem::HasFloor);
    f.Field("FloorY", &ParticleSystem::FloorY);
    f.Field("RateOverTime", &ParticleSystem::RateOverTime);
    f.Field("Bursts", &ParticleSystem::Bursts);
    f.Field("Shape", &ParticleSystem::Shape);
    f.Field("Radius", &ParticleSystem::Radius);
    f.Field("Angle", &ParticleSystem::Angle);
    f.Field("SizeOverLifetime", &ParticleSystem::SizeOverLifetime);
    f.Field("ColorOverLifetime", &ParticleSystem::ColorOverLifetime);
    f.Field("MaxParticles", &ParticleSystem::MaxParticles);
    f.Field("Sprite", &ParticleSystem::ParticleSprite);
}

}  // namespace eng
