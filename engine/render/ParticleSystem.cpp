/*
 * Throws out a burst of particles with random heading, speed, spin and lifetime, then moves them
 * each frame and turns the survivors into draw items. play() fills particles_, onFrame() ages and
 * removes entries, and emit() only reads them, working out scale and fade from age. Nothing is
 * added after play(), so the burst ends when the list is empty.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Affine2D.hpp"
#include "engine/render/WorldPass.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void ParticleSystem::onCreate() { scene().system<WorldPass>(); }

void ParticleSystem::onEnable() {
    if (playOnEnable) play();
}

void ParticleSystem::play() {
    particles_.clear();
    int n = count;
    if (n > maxCount) {
        log("ParticleSystem on '" + Log::escape(node().name()) + "': count " + std::to_string(count) +
            " cut to " + std::to_string(maxCount));
        n = maxCount;
    }
    if (n <= 0) return;
    const float baseAngle = std::atan2(direction.y, direction.x); // (0, 0) gives 0: to the right
    // Half the cone goes to either side of the heading: a spread of 90 allows 45 degrees each way.
    const float halfSpread = 0.5f * glm::radians(spread);
    particles_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Particle& p = particles_.emplace_back();
        const float a = baseAngle + Random::range(-halfSpread, halfSpread);
        const float speed = Random::range(speedMin, speedMax);
        p.velocity = speed * glm::vec2(std::cos(a), std::sin(a));
        p.angle = Random::range(0.0f, 360.0f);
        p.spin = Random::range(spinMin, spinMax);
        p.lifetime = Random::range(lifetimeMin, lifetimeMax);
        if (!colors.empty())
            p.color = colors[static_cast<std::size_t>(Random::range(0, static_cast<int>(colors.size())))];
    }
}

void ParticleSystem::onFrame() {
    const float dt = Time::delta();
    if (dt <= 0.0f || particles_.empty()) return;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position uses it: with gravity -6 and dt 0.1, an upward speed of
        // 3 becomes 2.4 and the particle rises 0.24.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    // NaN lifetimes from bad data die at once too.
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });
}

void ParticleSystem::emit(std::vector<DrawItem>& out) const {
    if (particles_.empty()) return;
    const glm::mat3 world = worldAffine2D(transform());
    const glm::vec2 size = sprite ? sprite->size : glm::vec2(1.0f);
    const glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
    // Moves the pivot to the origin before sizing, so spin and scale turn about it; pivot (0.5, 0)
    // shifts the quad up by half its height.
    const glm::mat3 quad = scale2D(size) * translate2D(glm::vec2(0.5f) - pivot);
    for (const Particle& p : particles_) {
        // At age 0.5 of 2 seconds t is 0.25, so scales 0.3 to 0.1 give 0.25 and fading leaves 0.75
        // of the alpha. A zero, negative or NaN lifetime counts as finished, which avoids the
        // division.
        const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const float scale = startScale + (endScale - startScale) * t;
        DrawItem& item = out.emplace_back();
        item.kind = sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
        item.space = DrawItem::Space::World;
        item.sprite = sprite;
        item.transform = world * translate2D(p.position) * rotate2D(glm::radians(p.angle)) *
                         scale2D(glm::vec2(scale)) * quad;
        item.color = p.color;
        if (fadeOut) item.color.a *= 1.0f - t;
        item.sortingOrder = sortingOrder;
        item.source = this;
    }
}

} // namespace eng
