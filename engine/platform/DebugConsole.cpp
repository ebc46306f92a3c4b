/*
 * Draws the latest log lines as text items over a translucent panel along the bottom of the
 * screen. show() sets a flag shared by the whole app and attaches the console to the current
 * scene, if there is one. contribute() then adds the items to the draw list while the flag is set.
 * hide() only clears the flag and leaves the console attached.
 */
#include "engine/platform/DebugConsole.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
glm::mat3 boxAt(glm::vec2 centre, glm::vec2 size) {
    glm::mat3 m(1.0f);
    m[0][0] = size.x;
    m[1][1] = size.y;
    m[2] = glm::vec3(centre, 1.0f);
    return m;
}
} // namespace

void DebugConsole::show() {
    shown_ = true;
    if (Scene* s = Scene::current()) attach(*s);
}
void DebugConsole::hide() { shown_ = false; }
void DebugConsole::toggle() {
    if (shown_) hide();
    else show();
}
bool DebugConsole::isShown() { return shown_; }

// Bytes of the form 10xxxxxx continue a character and are not counted, and the cut falls on a
// recorded start, so no character is split. With maxChars 8, a line of 10 characters keeps 5 and
// gets the dots; with 3 or fewer only dots remain.
std::string DebugConsole::fitLine(const std::string& line, std::size_t maxChars) {
    std::vector<std::size_t> starts; // byte offset of each code point
    for (std::size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= maxChars) return line;
    const std::string mark = "...";
    if (maxChars <= mark.size()) return mark.substr(0, maxChars);
    return line.substr(0, starts[maxChars - mark.size()]) + mark;
}

void DebugConsole::contribute(Scene&, DrawList& list) {
    if (!shown_) return;
    const glm::vec2 screen = list.screenSize;
    // A height of 1080 gives a font size of 17, a line height of 22, a margin of 9 and a panel of
    // 20 * 22 + 18 = 458.
    const float fontSize = std::clamp(std::round(screen.y / 64.0f), 12.0f, 40.0f);
    const float lineHeight = std::round(fontSize * 1.3f);
    const float margin = std::round(fontSize * 0.5f);
    const float panelHeight = std::min(screen.y, static_cast<float>(lineCount) * lineHeight + 2.0f * margin);

    DrawItem panel;
    panel.kind = DrawItem::Kind::Rect;
    panel.space = DrawItem::Space::Screen;
    panel.transform = boxAt({screen.x * 0.5f, screen.y - panelHeight * 0.5f}, {screen.x, panelHeight});
    panel.color = Color{0.05f, 0.05f, 0.08f, 0.72f};
    panel.layer = panelLayer;
    panel.source = this;
    list.items.push_back(panel);

    const float textWidth = std::max(1.0f, screen.x - 2.0f * margin);
    // Noto Sans averages a little over half an em per character.
    const auto maxChars = static_cast<std::size_t>(std::max(4.0f, textWidth / (fontSize * 0.55f)));
    // The newest line has to come first, because the loop starts at the bottom and moves up.
    const std::vector<std::string> lines = Log::recent(lineCount);
    // Newest at the bottom of the panel, like a terminal.
    float y = screen.y - margin - lineHeight * 0.5f;
    for (const std::string& line : lines) {
        DrawItem text;
        text.kind = DrawItem::Kind::Text;
        text.space = DrawItem::Space::Screen;
        text.transform = boxAt({screen.x * 0.5f, y}, {1.0f, 1.0f});
        text.boxSize = {textWidth, lineHeight};
        text.text = fitLine(line, maxChars);
        text.font = "NotoSans-Regular";
        text.fontSize = fontSize;
        text.align = -1;
        text.color = Color{0.85f, 1.0f, 0.85f, 1.0f};
        text.layer = panelLayer;
        text.source = this;
        list.items.push_back(std::move(text));
        y -= lineHeight;
    }
}

} // namespace eng
