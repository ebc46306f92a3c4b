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
#include "ui/HintUI.hpp"
#include "drag/Hint_Level.hpp"
#include "drag/StandardLevel.hpp"
#include "engine/assets/Template.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/l10n/LocalizedText.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/GameCtr.hpp"
#include "levels/level1.hpp"
#include "levels/level2.hpp"
#include "levels/level3.hpp"
#include "levels/level23.hpp"
#include "levels/level24.hpp"
#include "levels/level25.hpp"
#include "levels/level26.hpp"
#include "levels/level27.hpp"
#include "levels/Drag_lv27.hpp"
#include "levels/lv1_Anim.hpp"
#include "services/InterstitialPacer.hpp"
#include "services/Mav_Ads.hpp"
#include "services/Mav_Interface.hpp"
#include "ui/GameUICtr.hpp"
#include "ui/ImageWinUI.hpp"
#include "ui/PlayUI.hpp"
#include "ui/SettingUI.hpp"
#include "ui/PopupBase.hpp"
#include "ui/Popup_Commingsoon.hpp"
#include "ui/Popup_Mng.hpp"

namespace snapfit {

using namespace Ovrin::GameMng;
using Ovrin::Script_Level::AnimLevelBase;
using Ovrin::Script_Level::Hint_Level;
using DragManager::DragBase;
using DragManager::StandardLevel;
using GameUICtr::PlayUIMng::HintUI;

namespace {

void registerFramework(eng::ComponentRegistry& reg) {
    reg.record<DragBase::Objects>("Objects")
        .field("obj", &DragBase::Objects::obj)
        .field("objTarget", &DragBase::Objects::objTarget)
        .field("spriteObj", &DragBase::Objects::spriteObj)
        .field("spriteTemp", &DragBase::Objects::spriteTemp)
        .field("selected", &DragBase::Objects::selected)
        .field("posStartX", &DragBase::Objects::posStartX)
        .field("posStartY", &DragBase::Objects::posStartY)
        .field("istrue", &DragBase::Objects::istrue);
    reg.type<DragBase>("DragBase")
        .field("Puzzles", &DragBase::Puzzles)
        .field("curValueCorrect", &DragBase::curValueCorrect)
        .field("ScaleX", &DragBase::ScaleX)
        .field("ScaleY", &DragBase::ScaleY);
    reg.type<StandardLevel>("StandardLevel").base<DragBase>();

    reg.record<HintUI::Object_Collider>("Object_Collider")
        .field("box", &HintUI::Object_Collider::box)
        .field("isBoxCollider", &HintUI::Object_Collider::isBoxCollider);
    reg.record<HintUI::Object_HInt>("Object_HInt")
        .field("isOnclickHint", &HintUI::Object_HInt::isOnclickHint)
        .field("Hint", &HintUI::Object_HInt::Hint)
        .field("isHint", &HintUI::Object_HInt::isHint)
        .field("PosHint", &HintUI::Object_HInt::PosHint);
    reg.type<HintUI>("HintUI")
        .field("index_Hint", &HintUI::index_Hint)
        .field("maxIndex_Hint", &HintUI::maxIndex_Hint)
        .field("obj_collider", &HintUI::obj_collider)
        .field("obj_hints", &HintUI::obj_hints)
        .method("_OnclickHint", &HintUI::_OnclickHint);
    reg.type<Hint_Level>("Hint_Level").base<HintUI>();

    reg.record<AnimLevelBase::Skeleton>("Skeleton")
        .field("SLot", &AnimLevelBase::Skeleton::SLot)
        .field("region", &AnimLevelBase::Skeleton::region);
    reg.type<AnimLevelBase>("AnimLevelBase")
        .field("SkeletonAnim", &AnimLevelBase::SkeletonAnim)
        .field("skeleton", &AnimLevelBase::skeleton);

    using DragManager::DragEventLevel;
    reg.type<DragEventLevel>("DragEventLevel")
        .field("deltaX", &DragEventLevel::deltaX)
        .field("deltaY", &DragEventLevel::deltaY)
        .field("startPos", &DragEventLevel::startPos);
    reg.type<BoundObj_Level>("BoundObj_Level")
        .field("objWidth", &BoundObj_Level::objWidth)
        .field("objheight", &BoundObj_Level::objheight)
        .field("worldWidth", &BoundObj_Level::worldWidth)
        .field("worldHeight", &BoundObj_Level::worldHeight)
        .field("tempScale", &BoundObj_Level::tempScale)
        .method("BoundSprite", &BoundObj_Level::BoundSprite);
}

// One line a level type (its class describes its base and fields beside itself), in level order.
void registerLevels(eng::ComponentRegistry& reg) {
    reg.add<level1>("level1");
    reg.add<lv1_Anim>("lv1_Anim");
    reg.add<level2>("level2");
    reg.add<level3>("level3");
    reg.add<level23>("level23");
    reg.add<level24>("level24");
    reg.add<level25>("level25");
    reg.add<level26>("level26");
    reg.add<level27>("level27");
    reg.add<Drag_lv27>("Drag_lv27");
}

void registerScreens(eng::ComponentRegistry& reg) {
    using GameCtr::Popup::PopupBase;
    using GameCtr::Popup::Popup_Mng;
    reg.record<GameCtr::GameCtr::TextQuestionLevel>("TextQuestionLevel")
        .field("level", &GameCtr::GameCtr::TextQuestionLevel::level)
        .field("textQuestionLevel", &GameCtr::GameCtr::TextQuestionLevel::textQuestionLevel);
    reg.type<GameCtr::GameCtr>("GameCtr")
        .field("LevelParent", &GameCtr::GameCtr::LevelParent)
        .field("_index", &GameCtr::GameCtr::_index)
        .field("Array_Question", &GameCtr::GameCtr::Array_Question)
        .field("textLevelLocalizeComp", &GameCtr::GameCtr::textLevelLocalizeComp)
        .field("img_Language", &GameCtr::GameCtr::img_Language)
        .method("_onclickFlagLanguageRight", &GameCtr::GameCtr::_onclickFlagLanguageRight)
        .method("_onclickFlagLanguageLeft", &GameCtr::GameCtr::_onclickFlagLanguageLeft);

    reg.type<Popup_Mng>("Popup_Mng").field("isRaycastDragLevel", &Popup_Mng::isRaycastDragLevel).field("PopupRate", &Popup_Mng::PopupRate);
    reg.type<PopupBase>("PopupBase")
        .field("Popup", &PopupBase::Popup)
        .method("Open", &PopupBase::Open)
        .method("Close", &PopupBase::Close);
    reg.type<Popup_Commingsoon>("Popup_Commingsoon").base<PopupBase>();

    using UiCtr = Ovrin::GameMng::GameUICtr::GameUICtr;
    reg.type<UiCtr>("GameUICtr")
        .field("PlayUI", &UiCtr::PlayUI)
        .field("SoundUI", &UiCtr::SoundUI)
        .field("MusicUI", &UiCtr::MusicUI)
        .field("Particle", &UiCtr::Particle)
        .field("Particle_Pos", &UiCtr::Particle_Pos)
        .method("_OnClickBtnNext", &UiCtr::_OnClickBtnNext)
        .method("DestroyPar", &UiCtr::DestroyPar)
        .method("_OnclickBtnHint", &UiCtr::_OnclickBtnHint)
        .method("_OnclickBtnSound", &UiCtr::_OnclickBtnSound)
        .method("_OnclickBtnMusic", &UiCtr::_OnclickBtnMusic)
        .method("_OnclickBtnVibration", &UiCtr::_OnclickBtnVibration);
    using Ovrin::GameMng::GameUICtr::PlayUIMng::ImageWinUI;
    using Ovrin::GameMng::GameUICtr::PlayUIMng::PlayUI;
    reg.type<PlayUI>("PlayUI")
        .field("btn_next", &PlayUI::btn_next)
        .field("btn_reward", &PlayUI::btn_reward)
        .field("btn_setting", &PlayUI::btn_setting)
        .field("txt_level", &PlayUI::txt_level)
        .field("img_win", &PlayUI::img_win)
        .field("maxLevel", &PlayUI::maxLevel)
        .field("popup_Commingsoon", &PlayUI::popup_Commingsoon)
        .method("_OnBtnNextLevel", &PlayUI::_OnBtnNextLevel);
    using Ovrin::GameMng::GameUICtr::PlayUIMng::SettingItemUI;
    using Ovrin::GameMng::GameUICtr::PlayUIMng::SettingUI;
    reg.type<SettingItemUI>("SettingItemUI").field("img", &SettingItemUI::img);
    reg.type<SettingUI>("SettingUI")
        .field("spacing", &SettingUI::spacing)
        .field("rotationDuration", &SettingUI::rotationDuration)
        .field("rotationEase", &SettingUI::rotationEase)
        .field("expandDuration", &SettingUI::expandDuration)
        .field("collapseDuration", &SettingUI::collapseDuration)
        .field("expandEase", &SettingUI::expandEase)
        .field("collapseEase", &SettingUI::collapseEase)
        .field("expandFadeDuration", &SettingUI::expandFadeDuration)
        .field("BtnsettingUI", &SettingUI::BtnsettingUI)
        .field("ObjSettingUI", &SettingUI::ObjSettingUI)
        .method("ToggleMenu", &SettingUI::ToggleMenu);
    reg.type<ImageWinUI>("ImageWinUI")
        .field("target", &ImageWinUI::target)
        .field("duration", &ImageWinUI::duration)
        .field("ScaleEase", &ImageWinUI::ScaleEase);
}

void registerSound(eng::ComponentRegistry& reg) {
    using GameUICtr::SoundMng::Sound;
    using GameUICtr::SoundMng::SoundMng;
    using GameUICtr::SoundMng::Vibration;
    reg.type<Sound>("Sound")
        .field("isMutedSound", &Sound::isMutedSound)
        .field("SoundOn", &Sound::SoundOn)
        .field("SoundOff", &Sound::SoundOff)
        .field("_audioClip", &Sound::_audioClip)
        .field("_audioSource", &Sound::_audioSource)
        .method("_OnclickBtnSound", &Sound::_OnclickBtnSound);
    using GameUICtr::SoundMng::Music;
    reg.type<Music>("Music")
        .field("isMutedMusic", &Music::isMutedMusic)
        .field("MusicOn", &Music::MusicOn)
        .field("MusicOff", &Music::MusicOff)
        .field("_audio1", &Music::_audio1)
        .field("_audio2", &Music::_audio2)
        .field("_audio3", &Music::_audio3)
        .field("_audio4", &Music::_audio4)
        .field("_audio5", &Music::_audio5)
        .field("clip1", &Music::clip1)
        .field("clip2", &Music::clip2)
        .field("clip3", &Music::clip3)
        .field("clip4", &Music::clip4)
        .field("clip5", &Music::clip5)
        .method("_OnclickBtnMusic", &Music::_OnclickBtnMusic);
    reg.type<Sound_Win>("Sound_Win")
        .field("_audio", &Sound_Win::_audio)
        .field("_clipWin", &Sound_Win::_clipWin)
        .field("_audioClap", &Sound_Win::_audioClap)
        .field("_clipClap1", &Sound_Win::_clipClap1)
        .field("_clipClap2", &Sound_Win::_clipClap2)
        .field("_clipClap3", &Sound_Win::_clipClap3);
    reg.type<Vibration>("Vibration")
        .field("VibrateON", &Vibration::VibrateON)
        .field("VibrateOff", &Vibration::VibrateOff)
        .method("OnButtonPressVibrate", &Vibration::OnButtonPressVibrate);
    reg.type<SoundMng>("SoundMng")
        .method("_BtnSound", &SoundMng::_BtnSound)
        .method("_BtnMusic", &SoundMng::_BtnMusic)
        .method("_btnVibration", &SoundMng::_btnVibration);
}

void registerServices(eng::ComponentRegistry& reg) {
    reg.type<InterstitialPacer>("InterstitialPacer");
    reg.type<Mav_Interface>("Mav_Interface")
        .field("linkPush", &Mav_Interface::linkPush)
        .field("indexShowAds", &Mav_Interface::indexShowAds)
        .field("indexStartShowAds", &Mav_Interface::indexStartShowAds)
        .field("indexShowRate", &Mav_Interface::indexShowRate)
        .field("indexStartShowRate", &Mav_Interface::indexStartShowRate)
        .method("RateInApp", &Mav_Interface::RateInApp)
        .method("ShowReviewInApp", &Mav_Interface::ShowReviewInApp)
        .method("OpenUpdate", &Mav_Interface::OpenUpdate)
        .method("OpenMoreGame", &Mav_Interface::OpenMoreGame)
        .method("JoinGroup", &Mav_Interface::JoinGroup)
        .method("OnOpenGamePush", &Mav_Interface::OnOpenGamePush)
        .method("DestroyBanner", &Mav_Interface::DestroyBanner);
    reg.type<Mav_KeepObjects>("Mav_KeepObjects");
    reg.type<Mav_Ads>("Mav_Ads");
}

} // namespace

void registerGameComponents(eng::ComponentRegistry& reg) {
    registerFramework(reg);
    registerLevels(reg);
    registerScreens(reg);
    registerSound(reg);
    registerServices(reg);
}

} // namespace snapfit
