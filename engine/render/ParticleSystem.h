#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/Random.h"

namespace eng {

struct Sprite;

enum class ParticleShape { Circle, Cone };

template <>
struct EnumNames<ParticleShape> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<ParticleShape, const char*> kNames[] = {{ParticleShape::Circle, "Circle"},
                                                                       {ParticleShape::Cone, "Cone"}};
};

// A value drawn uniformly between two bounds; a single number in templates is a constant.
struct ValueRange {
    float min = 0, max = 0;
    float Pick(Random& rng) const { return rng.Range(min, max); }
};

template <>
struct FieldCodec<ValueRange> {
    static void Read(const nlohmann::json& j, BindContext& ctx, ValueRange& out);
};

struct ColorKey {
    float time = 0;  // 0..1 of the particle's life
    Color color;
};

// {"Time": 0.2, "Color": "#ffcc00"}
template <>
struct FieldCodec<ColorKey> {
    static void Read(const nlohmann::json& j, BindContext& ctx, ColorKey& out);
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

// {"Time": 0, "Count": 20}
template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& j, BindContext& ctx, ParticleBurst& out);
};

struct Particle {
    Vec2 position;   // world
    Vec2 velocity;   // units per second
    float age = 0, lifetime = 1;
    float size = 10;  // start size, units
    Color color;      // start colour
    bool landed = false;  // came down on the floor and lies there
    std::uint64_t movedTo = 0;  // the system's steps this particle has been moved through
};

// Emits short-lived dots or sprites in world space: bursts at set times and a steady rate,
// from a circle or a cone around the object's up direction, pulled down by gravity, sized and
// coloured over their life. Runs on scaled time, so a paused game freezes it.
class ParticleSystem : public Renderer {
public:
    // Settings, also set from templates.
    float Duration = 1;            // seconds of one emission cycle
    bool Looping = false;
    bool PlayOnAwake = true;
    float StartDelay = 0;          // seconds from Play to the first emission
    ValueRange StartLifetime{1, 1};
    ValueRange StartSpeed{100, 100};
    ValueRange StartSize{20, 20};
    Color StartColor = Color::White();
    float Gravity = 0;             // units per second squared, downwards
    // Particles falling through this world height stop on it and lie there for the rest of their life.
    bool HasFloor = false;
    float FloorY = 0;
    float RateOverTime = 0;        // particles per second while emitting
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape = ParticleShape::Cone;
    float Radius = 0;              // emission circle, units
    float Angle = 25;              // cone half-angle, degrees
    Vec2 SizeOverLifetime{1, 1};   // size multiplier at birth and at death
    std::vector<ColorKey> ColorOverLifetime;  // by time; multiplies the start colour; none: unchanged
    int MaxParticles = 1000;
    const Sprite* ParticleSprite = nullptr;  // none: a soft round dot

    void Play();
    // Stops emitting; particles alive finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Emitting, or particles still alive.
    bool IsAlive() const;
    void SetStartColor(Color color) { StartColor = color; }
    void SetFloor(float worldY) {
        HasFloor = true;
        FloorY = worldY;
    }
    int ParticleCount() const;
    const std::vector<Particle>& Particles() const;

    // Advances by `dt` seconds; Update calls it with the frame's scaled time. When to emit is
    // settled at once; births, ages and deaths only when the particles are drawn or looked at
    // (a run that draws nothing mostly never makes them), and the motion then too, step by
    // step as it would have been.
    void Simulate(float dt);
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Draw(RenderDevice& device, const View& view) override;

    static void Describe(Fields<ParticleSystem>& f);

private:
    // A step's motion as the settings stood then.
    struct Step {
        float dt, gravity, floorY;
        bool hasFloor;
    };
    // Particles asked for, with where the object stood and the settings as they were then.
    struct Birth {
        std::size_t afterSteps;  // of the steps waiting with it
        int count;
        Vec2 origin, up;
        ValueRange lifetime, speed, size;
        Color color;
        ParticleShape shape;
        float radius, angle;
        int maxParticles;
    };
    static constexpr std::size_t kMaxUnmovedSteps = 600;

    void Emission(float from, float to);
    // Plays the waiting steps and births through, in their order.
    void Catch() const;
    void Advance(const Step& step) const;
    void Emit1(const Birth& birth) const;
    void Move() const;

    mutable std::vector<Particle> _particles;
    mutable std::vector<Step> _unmoved;  // steps since the last Move, the latest last
    mutable std::vector<Step> _waitingSteps;  // steps since the last Catch
    mutable std::vector<Birth> _waitingBirths;
    mutable std::uint64_t _steps = 0;
    mutable Random _rng;
    bool _playing = false;
    bool _seeded = false;
    float _cycleTime = 0;
    float _rateCarry = 0;
    float _delayLeft = 0;
};

}  // namespace eng
