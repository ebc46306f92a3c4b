/*
 * Queues the demo's boxes and animation for drawing. build() adds a camera and the DemoDrawing
 * system, whose contribute() appends the table, the sliding piece, the pointer marker, then the
 * screen-space badge and title. No position is stored between frames: the piece's place is worked
 * out afresh from the scene clock.
 */
#include "app/DemoScene.hpp"

#include "engine/core/Node.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {
namespace {

// Order matters, as later boxes cover earlier ones. The roof is a square turned 45 degrees whose
// half diagonal, about 1.8, equals half the wall's width; the wall hides its lower half and leaves
// a triangle.
const std::array<Box, 6> table{{
    {"ground", {0.0f, -3.5f}, {12.0f, 3.0f}, 0.0f, {0.620f, 0.851f, 0.545f, 1.0f}},  // #9ed98b
    {"roof", {0.0f, 1.6f}, {2.55f, 2.55f}, 45.0f, {0.910f, 0.365f, 0.365f, 1.0f}},     // #e85d5d
    {"wall", {0.0f, 0.0f}, {3.6f, 3.2f}, 0.0f, {1.0f, 0.973f, 0.941f, 1.0f}},        // #fff8f0
    {"door", {-0.7f, -0.65f}, {0.9f, 1.5f}, 0.0f, {0.627f, 0.412f, 0.247f, 1.0f}},   // #a0693f
    {"window", {0.8f, 0.35f}, {1.0f, 1.0f}, 0.0f, {0.302f, 0.616f, 0.878f, 1.0f}},   // #4d9de0
    {"sun", {-1.6f, 3.7f}, {0.9f, 0.9f}, 20.0f, {1.0f, 0.820f, 0.400f, 1.0f}},       // #ffd166
}};

// Scales, then rotates, then moves: the columns are the two scaled axes and the centre. With size
// {2, 1}, 90 degrees and centre {3, 0}, the point {0.5, 0} lands on {3, 1}.
glm::mat3 place(glm::vec2 centre, glm::vec2 size, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    glm::mat3 m(1.0f);
    m[0] = {c * size.x, s * size.x, 0};
    m[1] = {-s * size.y, c * size.y, 0};
    m[2] = {centre, 1};
    return m;
}

eng::DrawItem rect(eng::DrawItem::Space space, glm::vec2 centre, glm::vec2 size, float degrees, eng::Color color) {
    eng::DrawItem item;
    item.kind = eng::DrawItem::Kind::Rect;
    item.space = space;
    item.transform = place(centre, size, degrees);
    item.color = color;
    return item;
}

// Draws behind the world pass, so sprites added later land on top.
class DemoDrawing : public eng::SceneSystem, public eng::DrawContributor {
public:
    int drawPass() const override { return -1; }
    void contribute(eng::Scene&, eng::DrawList& list) override {
        list.clearColor = skyColor;
        using Space = eng::DrawItem::Space;
        for (const Box& b : table) list.items.push_back(rect(Space::World, b.centre, b.size, b.degrees, b.color));

        const float t = std::clamp(eng::Time::sinceSceneLoad() / slideSeconds, 0.0f, 1.0f);
        // Fast at first, slowing to a stop. At t = 0.5 this gives 0.75, so x is -4 + 5.5 * 0.75 =
        // 0.125; the clamp keeps the piece at rest afterwards.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        list.items.push_back(rect(Space::World, pieceStart + (pieceRest - pieceStart) * eased, pieceSize, 0.0f, pieceColor));

        if (eng::Input::pointerHeld()) {
            if (const eng::Camera* cam = eng::Camera::main()) {
                const glm::vec2 at(cam->screenToWorld(eng::Input::pointerPosition()));
                list.items.push_back(rect(Space::World, at, {0.3f, 0.3f}, 45.0f, {1, 1, 1, 0.85f}));
            }
        }

        const glm::vec2 screen = list.screenSize;
        list.items.push_back(rect(Space::Screen, badgeCentre * screen, badgeSize * screen, 0.0f, badgeColor));
        eng::DrawItem title;
        title.kind = eng::DrawItem::Kind::Text;
        title.space = Space::Screen;
        // Scale stays 1 because boxSize and fontSize already carry the size in pixels.
        title.transform = place({0.5f * screen.x, 0.93f * screen.y}, {1, 1}, 0.0f);
        title.boxSize = {0.9f * screen.x, 0.08f * screen.y};
        title.text = "Snapfit";
        title.font = "NotoSans-Bold";
        title.fontSize = std::round(0.05f * screen.y);
        title.color = {0.231f, 0.184f, 0.184f, 1.0f};
        list.items.push_back(std::move(title));
    }
};

} // namespace

std::span<const Box> boxes() { return table; }

void build(eng::Scene& scene) {
    scene.createNode("Main Camera").addComponent<eng::Camera>();
    scene.system<DemoDrawing>();
}

} // namespace demo
