#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

// The loading bar shown while the archives load: its width follows the loader's progress.
class LoadingView : public eng::Component {
public:
    eng::Ref<eng::RectTransform> CoverTrans;
    // Where a load failure is told to the player.
    eng::Ref<eng::Text> ErrorTxt;

    void Init();
    void Hide();
    // Tells the player the game cannot start, and why.
    void ShowError(const std::string& why);
    void Update() override;
    static void Describe(eng::Fields<LoadingView>& f);

private:
    eng::Vec2 _size{};
    float _defaultWidth = 0;
};
