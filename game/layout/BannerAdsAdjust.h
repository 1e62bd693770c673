#pragma once
#include "engine/scene/Component.h"

// A banner strip made taller on very wide screens (twice as wide as high or more).
class BannerAdsAdjust : public eng::Component {
public:
    void Start() override;
};
