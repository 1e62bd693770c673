/*
 * Turns the blade's contact with the player's side into a single blow. SwordmanRole::StartAttack
 * enables the collider and sets IsCanAttck; the first contact that belongs to a CasterRole clears
 * both again. That contact is then spent on the protective cover, else on the shield, else on the
 * body through Strike, which deals the damage and reports a death.
 */
#include "game/enemies/SwordmanAttack.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/PromptManager.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/SwordmanControl.h"
#include "game/enemies/SwordmanRole.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(SwordmanAttack)

void SwordmanAttack::Describe(eng::Fields<SwordmanAttack>& f) {
    f.Field("Role", &SwordmanAttack::Role).Field("Collider2d", &SwordmanAttack::Collider2d);
}

void SwordmanAttack::Awake() {
    if (!Collider2d) Collider2d = GetComponent<eng::Collider2D>();
    if (!Role) Role = GetObject()->GetComponentInParent<SwordmanRole>();
    // The blade starts disarmed, so touching it during the walk does nothing until the strike
    // animation arms it.
    SetColliderEnable(false);
}

void SwordmanAttack::SetColliderEnable(bool enable) {
    if (Collider2d) Collider2d->SetEnabled(enable);
}

void SwordmanAttack::SetControl(SwordmanControl* control) { _control = control; }

void SwordmanAttack::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!IsCanAttck || !Role || Role->IsDead || !other.CompareTag("Person")) return;
    // Only the player's body (the thrower's body) is cut; anything else leaves the blade armed.
    auto* body = other.GetObject()->GetComponentInParent<CasterRole>();
    if (!body) return;
    // Disarmed before the blow is dealt, so a second body part touched by the same swing finds the
    // flag cleared and costs nothing.
    IsCanAttck = false;
    SetColliderEnable(false);
    PlayerControl* player = body->GetComponent<PlayerControl>();
    // The cover is tested before the shield: with both up, the blow destroys the cover and the
    // shield is not touched.
    if (player && player->IsHasProtectiveCover()) {
        player->DestroyProtectiveCover();
        return;
    }
    if (player && player->IsHasShield()) {
        player->HitShield();
        HapticManager::Instance().Heavy();
        return;
    }
    Strike(other);
}

void SwordmanAttack::Strike(eng::Collider2D& part) {
    auto* body = part.GetObject()->GetComponentInParent<CasterRole>();
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::WeaponHitSwordHitPlayer);
    const int damage = Role->EnemyType == EnemyType::Wolfman ? kWolfmanDamage : kDamage;
    const bool wasAlive = !body->IsDead;
    const bool killed = body->Hit(damage, false, true, false, true);
    const eng::RigidBody2D* first = body->Part(0);
    PromptManager::Instance().CreateHpChange(first ? first->GetObject()->Position() : body->GetObject()->Position(),
                                             damage, false, false);
    if (killed) {
        // Reports the death just once: a body that was dead before the blow, or that Hit itself
        // marked dead, is skipped. A body without PlayerControl is reported to the enemy manager,
        // while the player's own death fails the game.
        if (wasAlive && !body->IsDead) {
            body->SetStatus(true);
            if (!body->GetComponent<PlayerControl>()) EnemyManager::Instance().Dead(body, false, true);
            else if (GameControl::Instance) GameControl::Instance->Fail();
        }
        // The struck part is thrown left, the way the swordman walks, even when the body was
        // already dead.
        if (eng::RigidBody2D* struck = part.AttachedRigidbody()) struck->AddForce({-kPushForce, 0});
    }
    const eng::Vec3 at = part.GetObject()->Position();
    WeaponManager::Instance().CreateBlood(at, {1, 0, 0});
    HapticManager::Instance().Medium();
}
