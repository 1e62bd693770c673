/*
 * Drops a reward box at a given place and opens it once. Show resets the state and starts the
 * fall; Update watches for a tap and OnTriggerEnter2D for a spear, and both end in DoOpen. That
 * grants the weapons first, then passes their ids to the reward panel. _isCanTrigger holds spears
 * back until the box has grown, and _isOpened shuts both ways in after the first.
 */
#include "game/rewards/BoxBossControl.h"

#include <algorithm>
#include <array>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameControl.h"
#include "game/core/DataManager.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/rewards/BattleStatistics.h"
#include "game/rewards/BoxRewardControl.h"

ENG_COMPONENT(BoxBossControl)

void BoxBossControl::Describe(eng::Fields<BoxBossControl>& f) {
    f.Field("NormalObj", &BoxBossControl::NormalObj).Field("BetterObj", &BoxBossControl::BetterObj);
}

int BoxBossControl::ItemCountByLevel(int level) {
    // The cast cuts the fraction off: level 49 gives 1.99 and so 1, level 80 gives 2.3 and so 2,
    // level 400 gives 5.5 and is capped at 3.
    return std::min(3, static_cast<int>(static_cast<float>(level) * 0.01f + 1.5f));
}

std::vector<int> BoxBossControl::DrawBetterWeapons(int count, eng::Random& random) {
    static constexpr std::array<int, 4> kBetterWeapons{7, 8, 10, 12};
    std::vector<int> ids;
    // The draws are independent, so one box can hold the same weapon twice. Range leaves out its
    // upper bound, which keeps the index inside the array.
    for (int i = 0; i < count; ++i) ids.push_back(kBetterWeapons[random.Range(0, static_cast<int>(kBetterWeapons.size()))]);
    return ids;
}

void BoxBossControl::Show(eng::Vec3 pos, bool isBetter) {
    eng::Object* box = GetObject();
    box->SetActive(true);
    _isCanTrigger = false;
    _isOpened = false;
    _isBetter = isBetter;
    const float w = AdjustScreenControl::TrueWidth();
    const float h = AdjustScreenControl::TrueHeight();
    // Keeps the box 100 units inside the right edge: at a width of 1080, a boss at x 600 drops it
    // at 440.
    const float x = std::min(pos.x, w / 2 - 100);
    float y = pos.y + 100;
    // A start too near the top moves to the middle. At a height of 1920 the limit is 910: a boss
    // at y 700 starts the box at 800 and it lands at 700, one at 850 would start it at 950, so it
    // starts at 0 and lands at -100.
    if (y > h / 2 - 50) y = 0;
    box->SetPosition({x, y, pos.z});
    box->SetLocalScale({0, 0, 0});
    // Tweens left from an earlier showing would fight the new ones over position and scale, so
    // they go before the new ones are made.
    GetScene().Get<eng::TweenManager>().KillTweensOf(box);
    eng::DoMoveY(box, y - 100, 0.4f);
    // Spears count only once the box is full size; a tap does not wait for this flag.
    eng::DoScale(box, 1.0f, 0.4f).OnComplete([this] { _isCanTrigger = true; });
    if (NormalObj) NormalObj->SetActive(!isBetter);
    if (BetterObj) BetterObj->SetActive(isBetter);
}

void BoxBossControl::Update() {
    if (_isOpened || !IsTouchReleasedOnBox()) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::Click);
    DoOpen();
}

bool BoxBossControl::IsTouchReleasedOnBox() const {
    const eng::Input& input = GetScene().Get<eng::Input>();
    if (!input.PointerUp()) return false;
    // A release over the interface belongs to the interface, not to a box lying behind it.
    if (!GetScene().Get<eng::UiSystem>().RaycastAll(input.PointerPosition()).empty()) return false;
    const eng::Vec2 point =
        GetScene().Get<eng::SceneRenderer>().WorldView(input.ScreenSize()).ToWorld(input.PointerPosition());
    for (eng::Collider2D* hit : GetScene().Get<eng::PhysicsWorld>().OverlapCircleAll(point, 1))
        if (hit->GetObject() == GetObject()) return true;
    return false;
}

void BoxBossControl::OnTriggerEnter2D(eng::Collider2D& other) {
    if (_isOpened || !_isCanTrigger || other.GetObject()->Tag() != "Weapon") return;
    DoOpen();
}

// A tap and a spear in the same frame still open it once.
void BoxBossControl::DoOpen() {
    if (_isOpened) return;
    // Set before anything is granted, so that a second call on the way finds the box already open.
    _isOpened = true;
    const std::vector<int> ids = GrantReward();
    // With a panel, Success is left to the panel's Close, which calls it because the second
    // argument marks a boss box.
    if (BoxRewardControl::Instance)
        BoxRewardControl::Instance->Show(ids, true, _isBetter);
    else if (GameControl::Instance)
        GameControl::Instance->Success();  // no panel to show them in: the pieces are granted all the same
    GetObject()->SetActive(false);
    if (AudioManager::Instance) AudioManager::Instance->PlayOrPauseBgAudio(false);
}

std::vector<int> BoxBossControl::GrantReward() {
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const int level = DataManager::Instance().Level();
    std::vector<int> ids;
    // The first boss always gives the second weapon, so the new player learns what a box is.
    if (level == 2) {
        // This case comes before the better box, so at level 2 even a better box gives weapon 2.
        ids = {2};
        equipment.WeaponAddCount(ids, 1);
    } else if (_isBetter) {
        ids = DrawBetterWeapons(ItemCountByLevel(level), GetScene().GameplayRandom());
        equipment.WeaponAddCount(ids, 1);
    } else {
        ids = equipment.GetWeaponOpenBox(ItemCountByLevel(level), 1);
    }
    BattleStatistics& stats = BattleStatistics::Instance();
    stats.ItemCount = static_cast<int>(ids.size());
    stats.ItemNames.clear();
    // Two weapons named A and B give "A,B"; the first index adds no comma.
    for (size_t i = 0; i < ids.size(); ++i)
        stats.ItemNames += (i ? "," : "") + equipment.GetWeaponConfigData(ids[i]).Name;
    return ids;
}
