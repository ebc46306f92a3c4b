#pragma once
// Anything that shows a line of text a localised term can drive (the UI's Text widget).
// LocalizedText writes into the first component on its node that implements it.
#include <string>

namespace eng {

class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void setText(const std::string&) = 0;
};

} // namespace eng
