#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace eng {
class ScrollView;
}

// A horizontal pager of three pages at normalised positions 0, 0.5 and 1: a drag snaps to the
// nearest page the drag aimed at, with a critically damped glide.
class ScrollRectPageViewControl : public eng::Component {
public:
    static constexpr float SMOOTH_TIME = 0.2f;

    void Init(std::function<void(int)> callback);
    void OnButtonClick(int page);

    // The page a drag ending at normalised position `p` lands on, from page `from`, with
    // `t` the snapping margin in normalised units.
    static int PageAfterDrag(int from, float p, float t);

    int CurrentPage() const { return _page; }
    bool IsSnapping() const { return _isSnapping; }

    void Awake() override;
    void Update() override;

private:
    void SnapTo(int page);

    eng::Ref<eng::ScrollView> _scroll;
    std::function<void(int)> _callback;
    int _page = 0;
    float _target = 0;
    float _velocity = 0;
    bool _isSnapping = false;
};
