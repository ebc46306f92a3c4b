#pragma once
#include "engine/core/Component.hpp"

// A busy spinner. It steps a fixed amount per frame, so it turns faster at higher frame rates.
class Loading : public eng::Component {
public:
    float Rotation = 0.0f; // degrees

    std::string_view typeName() const override { return "Loading"; }

protected:
    void onFrame() override;
};
