#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

class FireballControl;
class RoleBase;

// The flickering mage's teleport, on its "FlickerArea" child: a second after each cast the mage
// vanishes, and half a second later it stands in another free column. The child is inactive
// for the mages that stay put.
class FlickerControl : public eng::Component {
public:
    eng::Ref<RoleBase> Role;

    void StartFlicker();
    void DoFicker();
    void FlickerEnd();

    void Awake() override;
    void Start() override;
    static void Describe(eng::Fields<FlickerControl>& f);

private:
    eng::Object* Root() const;

    eng::Ref<eng::Object> _parentTrans;
    eng::Ref<FireballControl> _fireballControl;
};
