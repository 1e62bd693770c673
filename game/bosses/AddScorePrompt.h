#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class TextMesh;
}

// A floating damage or healing number in the battle world.
class AddScorePrompt : public eng::Component {
public:
    eng::Ref<eng::TextMesh> ScoreTxt;

    void Init(int score, bool isShowTag, bool isAdd);

    static void Describe(eng::Fields<AddScorePrompt>& f);
};
