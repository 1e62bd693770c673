/*
 * Numbers the kinds of game sound from 0 to 15 without gaps, so the count below is the last value
 * plus one.
 */
#pragma once

enum class AudioPlayType : int {
    EnemyBeHitDead = 0,
    PlayerBeHitDead = 1,
    PlayerBeHitNoDead = 2,
    WeaponHitBody = 3,
    WeaponHitHead = 4,
    Buy = 5,
    SwitchWeapon = 6,
    SkillHitBurn = 7,
    SkillHitGold = 8,
    SkillHitSuckBlood = 9,
    WeaponHitFloor = 10,
    WeaponHitWeapon = 11,
    WeaponHitSwordHitPlayer = 12,
    WolfmanBeHit = 13,
    Success = 14,
    Click = 15,
};

constexpr int kAudioPlayTypeCount = 16;
