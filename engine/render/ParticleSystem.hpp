#pragma once
// A one-shot burst (the win effect): `count` particles leave the node's origin at once,
// fly, fall, spin, scale and fade, and are gone when their lifetimes run out. They move in
// the node's own space, so the burst goes wherever its node is placed. Simulated in game
// time: a time scale of 0 freezes it.
#include "engine/core/Component.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/SortedDrawable.hpp"
#include "engine/render/Sprite.hpp"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class ParticleSystem : public Component, public SortedDrawable {
public:
    // Bursts larger than this are cut down to it (with a log line): data must not be able
    // to ask for an allocation that takes the game down.
    static constexpr int maxCount = 2000;

    std::shared_ptr<const Sprite> sprite; // without one each particle is a plain 1 x 1 square
    int count = 30;
    float speedMin = 2.0f, speedMax = 5.0f;       // units per second
    float spread = 360.0f;                        // full width of the cone in degrees, centred on direction
    glm::vec2 direction{0, 1};
    glm::vec2 gravity{0, -6.0f};                  // units per second squared
    float spinMin = -180.0f, spinMax = 180.0f;    // degrees per second
    float lifetimeMin = 1.0f, lifetimeMax = 2.0f; // seconds
    float startScale = 0.3f, endScale = 0.1f;
    std::vector<Color> colors; // each particle picks one; white when empty
    bool fadeOut = true;       // alpha goes to 0 over each particle's life
    int sortingOrder = 10;
    bool playOnEnable = true;

    struct Particle {
        glm::vec2 position{0, 0}; // node space
        glm::vec2 velocity{0, 0};
        float angle = 0.0f; // degrees
        float spin = 0.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
        Color color;
    };

    std::string_view typeName() const override { return "ParticleSystem"; }

    // Starts a new burst, replacing any particles still flying.
    void play();
    void stop() { particles_.clear(); }
    // False once the last particle of the burst has died (and before any burst).
    bool isAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    int drawSortingOrder() const override { return sortingOrder; }
    void emit(std::vector<DrawItem>& out) const override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    std::vector<Particle> particles_;
};

} // namespace eng
