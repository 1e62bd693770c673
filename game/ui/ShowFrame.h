#pragma once
#include "engine/scene/Component.h"

// A frames-per-second readout for development, written into the text on its object.
class ShowFrame : public eng::Component {
public:
    void Update() override;
    float Fps() const { return _fps; }

private:
    int _frames = 0;
    double _lastReading = -1;
    float _fps = 0;
};
