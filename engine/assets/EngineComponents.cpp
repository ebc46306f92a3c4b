/*
 * Tells the registry which engine components a template can name and which of their members it can
 * fill. Each type call opens an entry, and each field call ties a key to a member pointer. The
 * quoted texts are thus part of the template format, while a C++ member can be renamed without
 * touching a template. Running it twice on one registry is harmless, because the registry
 * recognises a type or field that comes back unchanged.
 */
#include "engine/assets/EngineComponents.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/input/Collider.hpp"
#include "engine/l10n/LocalizedText.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Pulse.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/skeleton/SkeletonAnimation.hpp"
#include "engine/skeleton/SkeletonAsset.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace eng {

// A member without a field call cannot be found by TypeInfo::findField, so a new setting has to be
// added here as well as in its class. A name already used by another type makes
// ComponentRegistry::claim throw.
void registerEngineComponents(ComponentRegistry& reg) {
    // prefetchArt passes this value on as half the height of the view, so 5 shows 10 units from
    // bottom to top.
    reg.type<Camera>("Camera").field("orthographicSize", &Camera::orthographicSize);
    reg.type<BoxCollider2D>("BoxCollider2D").field("size", &BoxCollider2D::size).field("offset", &BoxCollider2D::offset);

    // Field names need to be unique only within one type, so sortingOrder, color and sprite can
    // return in other entries below.
    reg.type<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
    // Each range is two separate fields, a Min and a Max. Registration stores where they live and
    // does not compare their values.
    reg.type<ParticleSystem>("ParticleSystem")
        .field("sprite", &ParticleSystem::sprite)
        .field("count", &ParticleSystem::count)
        .field("speedMin", &ParticleSystem::speedMin)
        .field("speedMax", &ParticleSystem::speedMax)
        .field("spread", &ParticleSystem::spread)
        .field("direction", &ParticleSystem::direction)
        .field("gravity", &ParticleSystem::gravity)
        .field("spinMin", &ParticleSystem::spinMin)
        .field("spinMax", &ParticleSystem::spinMax)
        .field("lifetimeMin", &ParticleSystem::lifetimeMin)
        .field("lifetimeMax", &ParticleSystem::lifetimeMax)
        .field("startScale", &ParticleSystem::startScale)
        .field("endScale", &ParticleSystem::endScale)
        .field("colors", &ParticleSystem::colors)
        .field("fadeOut", &ParticleSystem::fadeOut)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .field("playOnEnable", &ParticleSystem::playOnEnable);
    reg.type<Pulse>("Pulse").field("amplitude", &Pulse::amplitude).field("period", &Pulse::period);
    // The quoted type name must match what the component's typeName() returns, or be left at
    // "Component" there; detail::requireSameName throws otherwise.
    reg.type<SkeletonAnimation>("SkeletonAnimation")
        .field("skeletonData", &SkeletonAnimation::skeletonData)
        .field("animationName", &SkeletonAnimation::animationName)
        .field("loop", &SkeletonAnimation::loop)
        .field("sortingOrder", &SkeletonAnimation::sortingOrder)
        .field("timeScale", &SkeletonAnimation::timeScale);

    reg.type<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnEnable", &AudioSource::playOnEnable);

    reg.type<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
    reg.type<CanvasScaler>("CanvasScaler")
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    reg.type<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
    reg.type<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect);
    reg.type<Text>("Text")
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment);
    // No key here may be "type" or "enabled": detail::addField refuses both for components because
    // the template format uses them itself.
    reg.type<Button>("Button")
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("pressedTint", &Button::pressedTint)
        .field("pressedScale", &Button::pressedScale);
    reg.type<InputField>("InputField")
        .field("text", &InputField::text)
        .field("characterLimit", &InputField::characterLimit)
        .field("contentType", &InputField::contentType)
        .field("interactable", &InputField::interactable)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder);
    // Keys are compared exactly, so templates must write Term with its capital.
    reg.type<LocalizedText>("LocalizedText").field("Term", &LocalizedText::Term);
}

} // namespace eng
