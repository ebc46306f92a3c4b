#include "engine/render/DrawList.hpp"

#include "engine/core/Node.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/WorldPass.hpp"

#include <algorithm>

namespace eng {

void buildDrawList(Scene& scene, DrawList& list) {
    list.clear();
    list.screenSize = glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (const Camera* cam = Camera::main()) {
        list.cameraPosition = glm::vec2(cam->transform().position());
        list.cameraHalfHeight = cam->orthographicSize;
    } else {
        // A list reused across frames must not keep a camera that has gone.
        list.cameraPosition = glm::vec2(0.0f);
        list.cameraHalfHeight = 5.0f;
    }

    scene.system<WorldPass>(); // the world is always drawn, even before any sprite asked for it
    std::vector<DrawContributor*> passes;
    scene.forEachSystem([&passes](SceneSystem& s) {
        if (auto* c = dynamic_cast<DrawContributor*>(&s)) passes.push_back(c);
    });
    std::stable_sort(passes.begin(), passes.end(), [](const DrawContributor* a, const DrawContributor* b) {
        return a->drawPass() < b->drawPass();
    });
    for (DrawContributor* p : passes) p->contribute(scene, list);
}

} // namespace eng
