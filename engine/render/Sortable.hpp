#pragma once
// Anything drawn in the world that the point query must rank: highest sorting order
// first, then the one drawn later.
namespace eng {

class Sortable {
public:
    virtual ~Sortable() = default;
    virtual int sortingOrder() const = 0;
};

} // namespace eng
