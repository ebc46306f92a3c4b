/*
 * Fills the component registry with the game's own types, so that templates can create them by
 * name. Each line pairs a C++ type with the text that templates use. Components go in through add
 * and plain data structs through addRecord, and the details of each come from its describe
 * function. The function keeps no state of its own, and registerAllComponents runs it once, after
 * the engine's types. What matters here is the order of the lines and the exact spelling of the
 * names.
 */
#include "wiring/GameComponents.hpp"

#include "audio/Music.hpp"
#include "audio/Sound.hpp"
#include "audio/SoundMng.hpp"
#include "audio/Sound_Win.hpp"
#include "audio/Vibration.hpp"
#include "drag/AnimLevelBase.hpp"
#include "drag/BoundObj_Level.hpp"
#include "drag/DragBase.hpp"
#include "drag/DragEventLevel.hpp"
#include "drag/Hint_Level.hpp"
#include "drag/StandardLevel.hpp"
#include "engine/assets/Registry.hpp"
#include "game/GameCtr.hpp"
#include "levels/level1.hpp"
#include "levels/level2.hpp"
#include "levels/level4.hpp"
#include "levels/level5.hpp"
#include "levels/level5_Drag.hpp"
#include "levels/level6.hpp"
#include "levels/level7.hpp"
#include "levels/level8.hpp"
#include "levels/lv4.hpp"
#include "levels/SpriteTop_lv4.hpp"
#include "levels/level9.hpp"
#include "levels/level10.hpp"
#include "levels/lv10.hpp"
#include "levels/level11.hpp"
#include "levels/level12.hpp"
#include "levels/level13.hpp"
#include "levels/level14.hpp"
#include "levels/level15.hpp"
#include "levels/level23.hpp"
#include "levels/level24.hpp"
#include "levels/level25.hpp"
#include "levels/level26.hpp"
#include "levels/level27.hpp"
#include "levels/Drag_lv27.hpp"
#include "levels/level3.hpp"
#include "levels/level28.hpp"
#include "levels/level29.hpp"
#include "levels/Move_Level29.hpp"
#include "levels/level30.hpp"
#include "levels/Drag_lv30.hpp"
#include "levels/lv1_Anim.hpp"
#include "services/Cloud_Analytics.hpp"
#include "levels/level16.hpp"
#include "levels/Event_anim_lv16.hpp"
#include "levels/level17.hpp"
#include "levels/level17_Drag.hpp"
#include "levels/level18.hpp"
#include "levels/level19.hpp"
#include "levels/level20.hpp"
#include "levels/lv20.hpp"
#include "levels/Lv20_DragCase.hpp"
#include "levels/level21.hpp"
#include "levels/level22.hpp"
#include "services/InterstitialPacer.hpp"
#include "services/Mav_Ads.hpp"
#include "services/Mav_Interface.hpp"
#include "ui/BackKey.hpp"
#include "ui/FixResolutionCanvas.hpp"
#include "ui/GameUICtr.hpp"
#include "ui/Hack.hpp"
#include "ui/HintUI.hpp"
#include "ui/ImageWinUI.hpp"
#include "ui/Loading.hpp"
#include "ui/PlayUI.hpp"
#include "ui/PopupBase.hpp"
#include "ui/Popup_Commingsoon.hpp"
#include "ui/Popup_Mng.hpp"
#include "ui/Popup_PushGame.hpp"
#include "ui/Popup_Rate.hpp"
#include "ui/Popup_internet.hpp"
#include "ui/ScreenTemplate.hpp"
#include "ui/SettingUI.hpp"

namespace snapfit {

namespace gc = Ovrin::GameMng::GameCtr;
namespace gui = Ovrin::GameMng::GameUICtr;
namespace play = Ovrin::GameMng::GameUICtr::PlayUIMng;
namespace sm = Ovrin::GameMng::GameUICtr::SoundMng;
namespace dm = Ovrin::GameMng::DragManager;
namespace sl = Ovrin::Script_Level;

// Every type a template may name, one line each, in the order of the layers; a type's base
// comes before it. Each class describes its base, fields and methods beside itself (describe).
void registerGameComponents(eng::ComponentRegistry& reg) {
    // game/
    reg.addRecord<gc::GameCtr::TextQuestionLevel>("TextQuestionLevel");
    // TextQuestionLevel is a struct nested in GameCtr, and it is registered ahead of the class
    // that owns it. The other nested records below follow the same order.
    reg.add<gc::GameCtr>("GameCtr");
    // audio/
    reg.add<sm::Sound>("Sound");
    // The registered name drops the namespace, so names have to be unique across all the
    // namespaces used here, not just within one.
    reg.add<sm::Music>("Music");
    reg.add<Sound_Win>("Sound_Win");
    reg.add<sm::Vibration>("Vibration");
    reg.add<sm::SoundMng>("SoundMng");
    // services/
    reg.add<InterstitialPacer>("InterstitialPacer");
    reg.add<Mav_Interface>("Mav_Interface");
    reg.add<Mav_KeepObjects>("Mav_KeepObjects");
    reg.add<Mav_Ads>("Mav_Ads");
    reg.add<Cloud_Analytics>("Cloud_Analytics");
    // ui/
    reg.add<gc::Popup::Popup_Mng>("Popup_Mng");
    // Popup_internet, Popup_Rate and Popup_PushGame build on this type, so their lines have to
    // stay below it.
    reg.add<gc::Popup::PopupBase>("PopupBase");
    reg.add<Popup_Commingsoon>("Popup_Commingsoon");
    reg.add<Popup_Rate>("Popup_Rate");
    reg.add<Popup_internet>("Popup_internet");
    reg.add<Popup_PushGame>("Popup_PushGame");
    reg.add<gc::Popup::BackKey>("BackKey");
    reg.add<Loading>("Loading");
    reg.add<gui::GameUICtr>("GameUICtr");
    reg.add<play::PlayUI>("PlayUI");
    // SettingUI finds its entries by looking for this component on the menu object's children.
    // Each child after the first therefore needs it in the template, or its place in the menu
    // stays empty.
    reg.add<play::SettingItemUI>("SettingItemUI");
    reg.add<play::SettingUI>("SettingUI");
    reg.add<play::ImageWinUI>("ImageWinUI");
    reg.addRecord<play::HintUI::Object_Collider>("Object_Collider");
    reg.addRecord<play::HintUI::Object_HInt>("Object_HInt");
    reg.add<play::HintUI>("HintUI");
    // registerDevAndFitComponents uses this same name, as well as ScreenTemplate and
    // FixResolutionCanvas, with the fields written out there.
    reg.add<gc::Hack>("Hack");
    reg.addRecord<ScreenTemplate>("ScreenTemplate");
    reg.add<FixResolutionCanvas>("FixResolutionCanvas");
    // drag/
    reg.addRecord<dm::DragBase::Objects>("Objects");
    // The scripted targets look for a DragBase on the live level's node to find its pieces, so a
    // level without one gives scripts nothing to aim at.
    reg.add<dm::DragBase>("DragBase");
    reg.add<dm::StandardLevel>("StandardLevel");
    reg.add<sl::Hint_Level>("Hint_Level");
    // Skeleton belongs to AnimLevelBase and so goes in just before it.
    reg.addRecord<sl::AnimLevelBase::Skeleton>("Skeleton");
    reg.add<sl::AnimLevelBase>("AnimLevelBase");
    reg.add<dm::DragEventLevel>("DragEventLevel");
    reg.add<BoundObj_Level>("BoundObj_Level");
    // levels/: one line a level type and each companion, in level order.
    reg.add<level1>("level1");
    reg.add<lv1_Anim>("lv1_Anim");
    reg.add<level2>("level2");
    reg.add<level3>("level3");
    reg.add<level4>("level4");
    // lv4 and level4 are separate classes with separate names, and the same goes for lv10 and lv20
    // beside their levels. Swapping the two forms in a template would pick a different component.
    reg.add<lv4>("lv4");
    reg.add<SpriteTop_lv4>("SpriteTop_lv4");
    reg.add<level5>("level5");
    reg.add<level5_Drag>("level5_Drag");
    reg.add<level6>("level6");
    reg.add<level7>("level7");
    reg.add<level8>("level8");
    reg.add<level9>("level9");
    reg.add<level10>("level10");
    reg.add<lv10>("lv10");
    reg.add<level11>("level11");
    reg.add<level12>("level12");
    reg.add<level13>("level13");
    reg.add<level14>("level14");
    reg.add<level15>("level15");
    reg.add<level16>("level16");
    reg.add<Event_anim_lv16>("Event_anim_lv16");
    reg.add<level17>("level17");
    reg.add<level17_Drag>("level17_Drag");
    reg.add<level18>("level18");
    reg.add<level19>("level19");
    reg.add<level20>("level20");
    reg.add<lv20>("lv20");
    // The capital L is part of the class name and is repeated in the string, unlike lv20 above.
    reg.add<Lv20_DragCase>("Lv20_DragCase");
    reg.add<level21>("level21");
    reg.add<level22>("level22");
    reg.add<level23>("level23");
    reg.add<level24>("level24");
    reg.add<level25>("level25");
    reg.add<level26>("level26");
    reg.add<level27>("level27");
    reg.add<Drag_lv27>("Drag_lv27");
    reg.add<level28>("level28");
    reg.add<level29>("level29");
    reg.add<Move_Level29>("Move_Level29");
    reg.add<level30>("level30");
    // A further level would need its header included at the top and a line here for its type, plus
    // one for each companion. For Autoplay to play it, it would also need a walkthrough file named
    // after its number, such as lv31.jsonl for level 31.
    reg.add<Drag_lv30>("Drag_lv30");
}

} // namespace snapfit
