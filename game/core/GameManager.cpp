#include "game/core/GameManager.h"

#include <spdlog/spdlog.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/AudioManager.h"
#include "game/backdrop/BgControl.h"
#include "game/battle/DuelGround.h"
#include "game/battle/GameControl.h"
#include "game/bosses/PromptManager.h"
#include "game/core/ArchiveManager.h"
#include "game/core/ConfigTable.h"
#include "game/core/DataManager.h"
#include "game/core/GameEnv.h"
#include "game/core/SceneFactory.h"
#include "game/core/SceneMgr.h"
#include "game/core/UIManager.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/screens/LoadingView.h"
#include "game/services/HapticManager.h"
#include "game/services/NativeLocale.h"
#include "game/services/StatsManager.h"

ENG_COMPONENT(GameManager)

void GameManager::Describe(eng::Fields<GameManager>& f) {
    f.Field("CameraMain", &GameManager::CameraMain);
    f.Field("AdjustScreenContrl", &GameManager::AdjustScreenContrl);
    f.Field("GameContrl", &GameManager::GameContrl);
    f.Field("AudioMgr", &GameManager::AudioMgr);
    f.Field("UIMgr", &GameManager::UIMgr);
    f.Field("ArchiveMgr", &GameManager::ArchiveMgr);
    f.Field("BgContrl", &GameManager::BgContrl);
    f.Field("LoadingView", &GameManager::LoadingView);
}

// Each step runs to completion before the next; screen fitting comes first because every
// later placement against the screen edges depends on it.
void GameManager::Awake() {
    Instance.Set(this);
    eng::Application::SetTargetFrameRate(60);
    if (AdjustScreenContrl) AdjustScreenContrl->Init();
    // The tweening service is one of the scene's systems, made before the boot.
    try {
        DataManager::Instance().Init();
    } catch (const std::exception& e) {
        // Nothing more starts: the loading screen stays up and says why.
        eng::Application::ReportFatal(std::string("the game's tables could not be read: ") + e.what());
        if (LoadingView) {
            LoadingView->Init();
            LoadingView->ShowError(e.what());
        }
        return;
    }
    HapticManager::Instance().Init();
    if (AudioMgr) AudioMgr->Init();
    Tarn::SceneMgr::Instance().Init(std::make_unique<SceneFactory>());
    if (ArchiveMgr) {
        ArchiveMgr->LoadingComplete.Connect(this, &GameManager::LoadComplete);
        ArchiveMgr->Init();
    }
    if (UIMgr) UIMgr->Init();
    if (LoadingView) LoadingView->Init();
    if (DataManager::Instance().Level() == 1 && GameEnv::GetInt("IsRecordLevelOne", 0) == 0)
        StartRoutine(RecordLevelOne());
    IsChina = NativeLocale::GetCountryCode() == "cn";
    spdlog::info("是否为中国地区：{}", IsChina ? "True" : "False");
    spdlog::info("{}，{}，{}", NativeLocale::GetCountryCode(), NativeLocale::GetLanguage(),
                 NativeLocale::GetLanguage(true));
}

eng::Routine GameManager::RecordLevelOne() {
    co_await eng::WaitSeconds(5);
    StatsManager::Instance().LogEvent("Level001");
    GameEnv::SetInt("IsRecordLevelOne", 1);
}

void GameManager::LoadComplete() {
    if (LoadingView) LoadingView->Hide();
    if (BgContrl) BgContrl->Init();
    if (UIMgr) UIMgr->LoadUIComplete();
    try {
        if (GameContrl) GameContrl->Init();
    } catch (const ConfigTable::ConversionError& e) {
        // The battle cannot start without its tables: the loading screen stays up and says why.
        eng::Application::ReportFatal(std::string("the game's tables could not be read: ") + e.what());
        if (LoadingView) {
            LoadingView->Init();
            LoadingView->ShowError(e.what());
        }
        return;
    }
    if (!DuelGround::Instance) StartRoutine(DoStart());
    PromptManager::Instance().Init();
    CreateBoxRewardView();
    if (DuelGround::Instance) DuelGround::Instance->Build();
    _loaded = true;
}

// The reward panel stands over the battle world, not in the screen canvas: its box, cells and
// buttons are sprites.
void GameManager::CreateBoxRewardView() {
    const eng::Template* tmpl = ArchiveMgr ? ArchiveMgr->GetTemplate("BoxRewardView") : nullptr;
    if (!tmpl) {
        spdlog::error("template BoxRewardView is missing: boxes open without their panel");
        return;
    }
    GetScene().Instantiate(*tmpl);
}

eng::Routine GameManager::DoStart() {
    Tarn::SceneMgr::Instance().SwitchToScene(Tarn::EnumSceneID::START);
    StatsManager::Instance().Init();
    StatsManager::Instance().LogEventAttribution("af_login", {});
    co_await eng::NextFrame();
}

void GameManager::Update() {
    if (GetScene().Get<eng::Input>().BackDown()) {
        if (UIMgr && !UIMgr->ShowExitGameTipView()) eng::Application::RequestQuit();
    }
    StatsManager::Instance().FrameUpdate();
}

void GameManager::Shake(float duration, float strength, int vibrato) {
    if (!CameraMain) return;
    eng::Object* camera = CameraMain->GetObject();
    // Completed rather than dropped: a shake cut short would leave the camera off centre, and
    // every later shake would settle there.
    GetScene().Get<eng::TweenManager>().KillTweensOf(camera, true);
    eng::DoShakePosition(camera, duration, strength, vibrato, 25, true);
}

void GameManager::CameraShake() { Shake(0.8f, 10, 10); }
void GameManager::CameraShakeSmall() { Shake(0.55f, 6.5f, 6); }
