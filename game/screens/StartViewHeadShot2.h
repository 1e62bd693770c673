#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class Text;
}

// The head-shot streak banner: each head shot within 5 s of the last one counts on ("X2",
// "X3" ...); 5 s without one ends the streak and the player's streak aura with it.
class StartViewHeadShot2 : public eng::Component {
public:
    static inline Tarn::InstanceSlot<StartViewHeadShot2> Instance;
    static constexpr float _TotalTime = 5;

    eng::Ref<eng::Text> TipTxt;
    eng::Ref<eng::Object> TipBadge;  // behind the streak count, shown with it
    int Count = 0;

    // The banner starts hidden, so its owner starts it.
    void Init();
    void Show();
    void Hide();
    // Run by the start screen each frame.
    void FrameUpdate();

    // The streak now; nothing counts before the banner exists.
    static int CurrentCount() { return Instance ? Instance->Count : 0; }

    static void Describe(eng::Fields<StartViewHeadShot2>& f);

private:
    void Pop();

    float _restTime = 0;
};
