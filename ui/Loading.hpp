#pragma once
#include "engine/core/Component.hpp"

// A busy spinner. It steps a fixed amount per frame, so it turns faster at higher frame rates.
class Loading : public eng::Component {
public:
    float Rotation = 0.0f; // degrees

protected:
    void onFrame() override;
};
