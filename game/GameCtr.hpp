#pragma once
#include "engine/assets/RegistryFwd.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Node.hpp"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Image;
class LocalizedText;
class Template;
} // namespace eng

namespace Ovrin::GameMng::GameCtr {
// Owns the run's progress: the current level, loading level templates under the
// level parent, the current question term and the interface language.
class GameCtr : public eng::Component {
public:
    // Its base, template fields and bindable methods.
    static void describe(eng::ComponentType<GameCtr>& t);

    struct TextQuestionLevel {
        // Its fields, for templates.
        static void describe(eng::RecordType<TextQuestionLevel>& r);

        eng::Ref<eng::Node> level;
        std::string textQuestionLevel;
    };

    static inline eng::Ref<GameCtr> instance;
    eng::Ref<eng::Node> LevelParent;
    eng::Ref<eng::Node> newObj;
    eng::Ref<eng::Node> oldObj;
    eng::Ref<eng::Node> obj2;
    int _index = 1;
    std::vector<TextQuestionLevel> Array_Question;
    eng::Ref<eng::LocalizedText> textLevelLocalizeComp;
    std::string currentTerm;
    std::vector<std::string> language;
    std::vector<eng::Ref<eng::Image>> img_Language;

    // False when the template could not be loaded (logged); nothing changed then.
    bool GenerateObject(int index);
    // Reads level `index`'s template and asks for the art it starts with, so a window has it
    // ready before GenerateObject(index) (the win screen calls it for the next level). A level
    // past the last one is left alone.
    void PrefetchLevel(int index);
    void UpdateTextLocalize();
    void CheckLanguage();
    void _onclickFlagLanguageRight();
    void _onclickFlagLanguageLeft();
    void flagLanguage();
    void loadFlagLanguage();

protected:
    void onCreate() override;
    void onFirstFrame() override;

private:
    int index = 0;
    // The level PrefetchLevel read, held until it is built: the template cache keeps a
    // template only while someone holds it, and it holds the art the window is preparing.
    std::shared_ptr<const eng::Template> next_;
};

} // namespace Ovrin::GameMng::GameCtr
