#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/render/SpriteRenderer.h"

// The beam of weapon 13: it shoots out to full length in 0.1 s, holds, then fades out.
class WeaponEffect13Special : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> Sr;

    void Start() override;
    static void Describe(eng::Fields<WeaponEffect13Special>& f);
};
