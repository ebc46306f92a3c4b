/*
 * Publishes the screen sizes and match value under the field names that templates use.
 */
#include "ui/ScreenTemplate.hpp"

#include "engine/assets/Registry.hpp"

void ScreenTemplate::describe(eng::RecordType<ScreenTemplate>& r) {
    r.field("screenWidth", &ScreenTemplate::screenWidth)
        .field("screenHeight", &ScreenTemplate::screenHeight)
        .field("canvasScalerMatch", &ScreenTemplate::canvasScalerMatch);
}
