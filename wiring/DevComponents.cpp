/*
 * Registers the Hack panel, the ScreenTemplate record and FixResolutionCanvas, with their fields
 * and methods listed in place.
 */
#include "wiring/DevComponents.hpp"

#include "engine/assets/Registry.hpp"
#include "engine/ui/InputField.hpp"
#include "ui/Hack.hpp"
#include "ui/FixResolutionCanvas.hpp"

namespace snapfit {

void registerDevAndFitComponents(eng::ComponentRegistry& reg) {
    using Ovrin::GameMng::GameCtr::Hack;
    // Templates refer to the quoted names, so a C++ member can be renamed freely but its string
    // cannot.
    reg.type<Hack>("Hack")
        .field("inputtext", &Hack::inputtext)
        .field("Poppup", &Hack::Poppup)
        .field("Repoter", &Hack::Repoter)
        .field("PosHack", &Hack::PosHack)
        .method("_OnclikCheckHack", &Hack::_OnclikCheckHack)
        .method("_OnclickRepoter", &Hack::_OnclickRepoter);

    // These names repeat the ones in ScreenTemplate::describe; a change to the record's fields
    // belongs in both.
    reg.record<ScreenTemplate>("ScreenTemplate")
        .field("screenWidth", &ScreenTemplate::screenWidth)
        .field("screenHeight", &ScreenTemplate::screenHeight)
        .field("canvasScalerMatch", &ScreenTemplate::canvasScalerMatch);
    reg.type<FixResolutionCanvas>("FixResolutionCanvas")
        .field("isDebug", &FixResolutionCanvas::isDebug)
        .field("screenTemplates", &FixResolutionCanvas::screenTemplates);
}

} // namespace snapfit
