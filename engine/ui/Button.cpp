/*
 * Looks up the Image on the button's own node at each call.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/Node.hpp"
#include "engine/ui/Image.hpp"

namespace eng {

Image* Button::targetGraphic() const {
    return node().getComponent<Image>();
}

} // namespace eng
