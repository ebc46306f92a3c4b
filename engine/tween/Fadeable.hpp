#pragma once
// Something drawn with an overall opacity that a fade tween can drive. Widgets and
// renderers implement it beside Component; a fade holds the component by Ref.

namespace eng {

class Fadeable {
public:
    virtual ~Fadeable() = default;
    virtual float alpha() const = 0;
    // 0 is fully transparent, 1 fully opaque; fades only ever pass values in that range.
    virtual void setAlpha(float alpha) = 0;
};

} // namespace eng
