#pragma once
#include <optional>
#include <vector>

#include "engine/scene/Math.h"
#include "game/enemies/EnemyType.h"

class RoleBase;

// Which enemy the bot throws at, and where. The gunner and the marksman come first, for their
// beam kills; then a swordsman close by, then a vampire drinking; then the nearest. A target
// behind an intact bubble or tombstone has the protection aimed at, for it stops the spear.
class AutoplayTargets {
public:
    struct Foe {
        EnemyType kind = EnemyType::Archer;
        float distance = 0;  // from the player
        bool draining = false;
        eng::Vec3 head{};
        std::optional<eng::Vec3> cover;  // the middle of its protection, while it stands
    };

    // A walker this near reaches the player within a couple of seconds.
    static constexpr float kCloseMelee = 900;

    // Lower goes first.
    static int Urgency(const Foe& foe);
    // The index of the foe to throw at; empty when there is none.
    static std::optional<size_t> Pick(const std::vector<Foe>& foes);
    static eng::Vec3 AimPoint(const Foe& foe) { return foe.cover ? *foe.cover : foe.head; }

    // What the bot sees of a living enemy whose head is at `head`.
    static Foe Look(const RoleBase& role, eng::Vec3 head, eng::Vec3 player);
    // The middle of the bubble or tombstone standing for `role`, if any.
    static std::optional<eng::Vec3> CoverOf(const RoleBase& role);
};
