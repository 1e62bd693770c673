#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
struct Template;
}

// Gives an enemy a random helmet or shield from the catalogue, worn at its mount points.
class EnemyEquipmentControl : public eng::Component {
public:
    eng::Ref<eng::Object> HelmetTrans;
    eng::Ref<eng::Object> ShieldTrans;

    // The catalogue's last helmet is never given to an enemy.
    void AddHelmet();
    void AddShield();

    static void Describe(eng::Fields<EnemyEquipmentControl>& f);

private:
    eng::Object* Wear(const eng::Template* tmpl, eng::Object* mount);
};
