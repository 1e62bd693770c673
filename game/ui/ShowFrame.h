#pragma once
#include "engine/scene/Component.h"

// A frames-per-second readout for development: "FPS: " and the reading in red, size 40, in
// the rectangle at (50, 10) sized 100 x 100 from the top-left corner of its parent (the
// screen, under the canvas). It makes the text and rectangle it needs on its object.
class ShowFrame : public eng::Component {
public:
    void Awake() override;
    void Update() override;
    float Fps() const { return _fps; }

private:
    int _frames = 0;
    double _lastReading = -1;
    float _fps = 0;
};
