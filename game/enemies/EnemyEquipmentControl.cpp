/*
 * AddHelmet and AddShield each draw a random id, fetch the matching template and hand it to Wear
 * with its mount. Wear creates the piece there, sets its layer and limits how many blows it takes.
 */
#include "game/enemies/EnemyEquipmentControl.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/core/GameEnv.h"
#include "game/equipment/EquipmentBase.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/EquipmentResManager.h"

ENG_COMPONENT(EnemyEquipmentControl)

void EnemyEquipmentControl::Describe(eng::Fields<EnemyEquipmentControl>& f) {
    f.Field("HelmetTrans", &EnemyEquipmentControl::HelmetTrans).Field("ShieldTrans", &EnemyEquipmentControl::ShieldTrans);
}

void EnemyEquipmentControl::AddHelmet() {
    const int id = GameEnv::GameplayRandom().Range(1, EquipmentDataManager::Instance().TotalHelmetCount);
    Wear(EquipmentResManager::Instance().GetHelmet(id), HelmetTrans.Get());
}

void EnemyEquipmentControl::AddShield() {
    const int id = GameEnv::GameplayRandom().Range(1, EquipmentDataManager::Instance().TotalShieldCount + 1);
    Wear(EquipmentResManager::Instance().GetShield(id), ShieldTrans.Get());
}

eng::Object* EnemyEquipmentControl::Wear(const eng::Template* tmpl, eng::Object* mount) {
    // A missing template or mount just leaves the enemy without that piece.
    if (!tmpl || !mount) return nullptr;
    // Created as a child of the mount, so the piece moves with that part of the body.
    eng::Object* piece = GetScene().Instantiate(*tmpl, mount);
    // A negative index means there is no such layer; the piece then keeps the one from its
    // template.
    const int layer = GetScene().Get<eng::Layers>().IndexOf("Enemy");
    if (layer >= 0) piece->SetLayer(layer);
    // An enemy's piece is knocked off by the first blow.
    if (auto* worn = piece->GetComponent<EquipmentBase>()) worn->SetHitCount(1, false);
    return piece;
}
