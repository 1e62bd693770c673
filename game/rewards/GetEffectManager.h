#pragma once
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace eng {
class Object;
}
class EquipmentGetView;

// What the reward screens show when something is received: the equipment-obtained view, and
// gold flying out (twice over, the second half a second later, for more than one).
class GetEffectManager : public Tarn::Singleton<GetEffectManager> {
public:
    // type 3 a weapon, 4 a helmet, 5 a shield; a second item when type2 and id2 are 0 or more.
    void ShowView(int type, int id, int type2 = -1, int id2 = -1);
    void ShowGoldGetEffect(eng::Vec3 pos, int count);

    EquipmentGetView* View() const { return _view.Get(); }
    eng::Object* GoldGetEffect(int copy) const { return copy == 0 ? _goldGetEffectObj.Get() : _goldGetEffectObj2.Get(); }

private:
    eng::Object* CreateGoldGetEffect(float startDelay);
    void Replay(eng::Object* effect, eng::Vec3 pos);

    eng::Ref<EquipmentGetView> _view;
    eng::Ref<eng::Object> _goldGetEffectObj;
    eng::Ref<eng::Object> _goldGetEffectObj2;
};
