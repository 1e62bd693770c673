#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/InstanceSlot.h"

class StartView;
class ExitGameTipView;
class PlayView;

// Creates the screens from their templates under the screen canvas and keeps their handles.
class UIManager : public eng::Component {
public:
    static inline Tarn::InstanceSlot<UIManager> Instance;

    eng::Ref<eng::Object> ContentParentTrans;
    eng::Ref<eng::Object> AllCover;  // full-screen input blocker

    void Init();
    void LoadUIComplete();
    void ShowOrHideAllCover(bool isShow);
    // False when the exit prompt is already showing.
    bool ShowExitGameTipView();

    // A copy of the template `name` under the canvas, and its component of type T.
    template <class T>
    T* CreateView(const std::string& name) {
        eng::Object* view = CreateViewObject(name);
        return view ? view->GetComponent<T>() : nullptr;
    }

    StartView* GetStartView() const { return _startView.Get(); }
    PlayView* GetPlayView() const { return _playView.Get(); }
    ExitGameTipView* GetExitGameTipView() const { return _exitGameTipView.Get(); }

    static void Describe(eng::Fields<UIManager>& f);

private:
    eng::Object* CreateViewObject(const std::string& name);

    eng::Ref<StartView> _startView;
    eng::Ref<PlayView> _playView;
    eng::Ref<ExitGameTipView> _exitGameTipView;
};
