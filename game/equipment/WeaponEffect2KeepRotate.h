#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

// Keeps the poison upright while the part it clings to tumbles.
class WeaponEffect2KeepRotate : public eng::Component {
public:
    void LateUpdate() override;
    static void Describe(eng::Fields<WeaponEffect2KeepRotate>& f);

private:
    eng::Vec3 _rotate{0, 0, 0};
};
