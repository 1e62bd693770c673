#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// Drifts a cloud to the right and wraps it round after 2048 units.
class CloudMove : public eng::Component {
public:
    float SpeedX = 100;

    void Start() override;
    void Update() override;
    static void Describe(eng::Fields<CloudMove>& f);

private:
    eng::Vec3 _startPos{};
};
