#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace eng {

class Button;
class Platform;
class Text;

// What the local ad network and store put on screen, above every game canvas: the banner
// strip, the full-screen "Advertisement" placeholder with its countdown and close button,
// and the purchase confirmation dialog. It only shows the services' state and passes the
// player's buttons back to them.
class PlatformOverlay : public Component {
public:
    static constexpr int kSortingOrder = 30000;

    // A canvas object at the top of the scene with the overlay on it.
    static PlatformOverlay* Create(Scene& scene, Platform& platform);

    void Update() override;

private:
    void Build();
    Object* Element(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size);
    Object* Panel(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Color color);
    Text* Label(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, int fontSize);
    Button* ButtonWithLabel(const std::string& name, Object* parent, Vec2 anchor, Vec2 position, Vec2 size,
                            const std::string& label, Color color, Text** labelOut = nullptr);
    void ShowAd();
    void ShowDialog();

    Platform* _platform = nullptr;
    Object* _banner = nullptr;
    Object* _adPanel = nullptr;
    Text* _adTitle = nullptr;
    Text* _adCountdown = nullptr;
    Text* _closeLabel = nullptr;
    Object* _dialog = nullptr;
    Text* _dialogText = nullptr;
};

}  // namespace eng
