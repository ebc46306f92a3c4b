#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"
#include "engine/input/Collider.hpp"

#include <vector>

namespace Ovrin::GameMng::GameUICtr::PlayUIMng {
// Hint data of a level: one marker and one collider per piece, indexed like the pieces.
class HintUI : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<HintUI>& t);

    struct Object_Collider {
        // Its fields, for templates.
        static void describe(eng::RecordType<Object_Collider>& r);

        eng::Ref<eng::BoxCollider2D> box;
        bool isBoxCollider = false;
    };
    struct Object_HInt {
        // Its fields, for templates.
        static void describe(eng::RecordType<Object_HInt>& r);

        bool isOnclickHint = false;
        eng::Ref<eng::Node> Hint;
        bool isHint = false;
        eng::Ref<eng::Node> PosHint;
    };

    // The live level's hints, which the hint button's reward reaches; the level's hint
    // component sets it when it is created.
    static inline eng::Ref<HintUI> current;

    int index_Hint = 0;
    int maxIndex_Hint = 0;
    std::vector<Object_Collider> obj_collider;
    std::vector<Object_HInt> obj_hints;

    virtual void _OnclickHint();
    virtual void CheckPosHints();
    virtual void OnpenHint();

    // Bounds-checked access for the level scripts' hand-off; null (and one log line) when out of range.
    Object_HInt* hintAt(int k);
};

} // namespace Ovrin::GameMng::GameUICtr::PlayUIMng
