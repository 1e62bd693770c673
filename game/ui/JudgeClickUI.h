#pragma once
#include "game/core/Singleton.h"

// Whether the touch that began this frame landed on an interface element. A mouse is never
// taken for a touch here.
class JudgeClickUI : public Tarn::Singleton<JudgeClickUI> {
public:
    bool IsClickUI() const;
};
