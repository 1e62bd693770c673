#pragma once

// The aiming rules the bowmen and throwers share: the range their angle is drawn from and the
// force that puts a projectile on the target.
struct RangedAim {
    struct Range {
        float min = 0;
        float max = 0;
    };

    // A neighbour standing in front at angle a (degrees, negative when higher, 360 for nobody)
    // narrows the range, so that the shot clears it.
    static Range ArcherRange(Range limits, float a);
    static Range CasterRange(Range limits, float a);
    // A shot meant to hit draws above the level angle, a missing one below it; with the level
    // angle outside the limits both draw from the whole range.
    static Range ShotRange(Range limits, float zeroAngle, bool isHit);

    // How far above level (degrees) a flight along `direction` from `from` climbs, measured
    // toward `to`; beyond 90 it points away from it.
    static float ElevationToward(float dirX, float dirY, float fromX, float toX);

    static bool IsWhole(Range range, Range limits) { return range.min == limits.min && range.max == limits.max; }

    // The force that lands a projectile launched at `elevation` degrees above level (toward the
    // target) on a target `dx` units away horizontally and `dy` units below the launch point,
    // under gravity `g` (units/s^2, positive). Not a number when no arc at that angle reaches it.
    static float Force(float g, float dx, float dy, float elevation);
    // A missing shot flies `scale` times too far; a hurt thrower overdoes it.
    static float MissForce(float force, float scale, bool isBelowHalfHp);
    // No solution becomes a hard shot; a slowed thrower throws at half force.
    static float FinalForce(float force, bool isSpeedDown);

    // A force moves a unit mass by force x 0.02 in one fixed step.
    static constexpr float kForcePerSpeed = 50;
    static constexpr float kHardForce = 100000;
};
