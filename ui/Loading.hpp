#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"

// A busy spinner. It steps a fixed amount per frame, so it turns faster at higher frame rates.
class Loading : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<Loading>& t);

    float Rotation = 0.0f; // degrees

protected:
    void onFrame() override;
};
