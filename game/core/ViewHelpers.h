#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// Small components the screens use.

// A banner strip made taller on very wide screens (twice as wide as high or more).
class BannerAdsAdjust : public eng::Component {
public:
    void Start() override;
};

// Whether its text element catches touches, set on its first frame.
class TextPropertyChange : public eng::Component {
public:
    bool RaycastTarget = false;

    void Start() override;
    static void Describe(eng::Fields<TextPropertyChange>& f);
};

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
