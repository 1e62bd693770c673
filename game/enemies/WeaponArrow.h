#pragma once
#include <vector>

#include "game/enemies/ProjectileBase.h"

// An arrow: points along its flight, sticks into what it hits, and is turned back by the
// player's spear.
class WeaponArrow : public ProjectileBase {
public:
    eng::Ref<eng::Object> TrailObj;

    void Init(float force, bool isPlayer, RoleBase* role);

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Describe(eng::Fields<WeaponArrow>& f);

protected:

    // Differences of the gun bullet, which follows the arrow's rules.
    virtual bool FallsUnderGravity() const { return true; }
    virtual void Orient();
    virtual void HitHelmet(eng::Collider2D& other, eng::Vec2 velocity);
    // Stuck into what it touched; the bullet instead is spent.
    virtual void Hold(eng::Collider2D& other, eng::Vec2 velocity);

    void ShowTrail(bool show);

private:
    bool HitPerson(eng::Collider2D& other, RoleBase& body, int& push);
    void ShowChildren();
    void ShowTrailLater();

    std::vector<eng::Ref<eng::Object>> _triggerOnceWeaponList;
};
