#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class Camera;
}
class AdjustScreenControl;
class GameControl;
class AudioManager;
class UIManager;
class ArchiveManager;
class BgControl;
class LoadingView;

// The root of the game: starts every manager in a fixed order when it is created, and builds
// the screens once both archives are loaded.
class GameManager : public eng::Component {
public:
    static inline Tarn::InstanceSlot<GameManager> Instance;

    eng::Ref<eng::Camera> CameraMain;
    eng::Ref<AdjustScreenControl> AdjustScreenContrl;
    eng::Ref<GameControl> GameContrl;
    eng::Ref<AudioManager> AudioMgr;
    eng::Ref<UIManager> UIMgr;
    eng::Ref<ArchiveManager> ArchiveMgr;
    eng::Ref<BgControl> BgContrl;
    eng::Ref<::LoadingView> LoadingView;
    bool IsChina = false;

    void Awake() override;
    void Update() override;

    void LoadComplete();
    void CameraShake();
    void CameraShakeSmall();
    bool IsLoaded() const { return _loaded; }

    static void Describe(eng::Fields<GameManager>& f);

private:
    void CreateBoxRewardView();
    eng::Routine RecordLevelOne();
    eng::Routine DoStart();
    void Shake(float duration, float strength, int vibrato);

    bool _loaded = false;
};
