#pragma once
// Anything that shows a line of text a localised term can drive.
#include <string>

namespace eng {

class TextTarget { public: virtual ~TextTarget() = default; virtual void setText(const std::string&) = 0; };

} // namespace eng
