/*
 * Moves its object along x by SpeedX units a second, holding y and z at the values saved in Start.
 */
#include "game/backdrop/CloudMove.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"

ENG_COMPONENT(CloudMove)

void CloudMove::Describe(eng::Fields<CloudMove>& f) { f.Field("SpeedX", &CloudMove::SpeedX); }

void CloudMove::Start() { _startPos = GetObject()->LocalPosition(); }

void CloudMove::Update() {
    eng::Vec3 p = GetObject()->LocalPosition();
    p.x += SpeedX * Time().DeltaTime();
    // Subtracting keeps the overshoot: 2050 becomes 2, not 0.
    if (p.x > 2048) p.x -= 2048;
    GetObject()->SetLocalPosition({p.x, _startPos.y, _startPos.z});
}
