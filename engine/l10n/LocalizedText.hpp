#pragma once
// Shows the translation of a term in the text component beside it (the first component
// on its node that is a TextTarget) and follows every language change at once.
#include "engine/core/Component.hpp"

#include <string>

namespace eng {

class LocalizedText : public Component {
public:
    std::string Term; // the term it is bound to; empty leaves the text as it is

    std::string_view typeName() const override { return "LocalizedText"; }

    // Binds to `term` and, when live, shows its translation at once.
    void setTerm(std::string term);
    // Writes the current translation into the text target now (nothing when not live).
    void refresh();

protected:
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;

private:
    bool write(); // false when there is nothing to write into
    int listener_ = 0;
    bool reportedNoTarget_ = false;
};

} // namespace eng
