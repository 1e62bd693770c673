#pragma once
#include <array>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "game/core/Singleton.h"

namespace eng {
class Object;
struct Template;
}  // namespace eng
class PlayerControl;

// Makes the player's character from one of the three skins, stands it at its menu or battle
// place and swaps it when the skin changes.
class PlayerMgr : public Tarn::Singleton<PlayerMgr> {
public:
    static constexpr float kMenuScale = 0.8f;
    static constexpr float kBattleScale = 0.35f;

    eng::Ref<PlayerControl> PlayerContrl;
    // The character let go of a throw (the spear leaves with the throw's animation).
    eng::Signal<> PlayerThrew;

    void Init(eng::Object* parentTrans);
    // -1: the chosen skin.
    void CreatePlayer(int skinId);
    void Reset();
    void EnterOrExitGame(bool isEnter);
    void ScalePlayer(bool isEnter);
    // -1: the next skin the player owns.
    void ChangeSkin(int skinId);
    void SkinOnTrial(int skinId, int weaponId, int helmetId, int shieldId);
    // A still figure for the trial screen: no behaviour and no body.
    eng::Object* CreatePlayerOnTrial(int skinId, int weaponId, int helmetId, int shieldId);

    int SkinId() const { return _skinId; }
    bool IsInGame() const { return _isInGame; }
    eng::Vec3 MenuPos() const { return _leaveGamePos; }
    eng::Vec3 BattlePos() const { return _inGamePos; }
    eng::Object* Player() const { return _player.Get(); }

    // The skin after `current` in the sorted list of owned skins, wrapping round; the first
    // when `current` is not owned.
    static int NextSkin(const std::vector<int>& owned, int current);

private:
    const eng::Template* SkinTemplate(int skinId) const;

    eng::Ref<eng::Object> _parenTransform;
    eng::Ref<eng::Object> _player;
    bool _isInGame = false;
    eng::Vec3 _leaveGamePos{-611, -180, 0};
    eng::Vec3 _inGamePos{-685, -233, 0};
    std::array<const eng::Template*, 3> _prefabPlayerObjList{};
    int _skinId = 0;
};
