#pragma once
// Local position, Euler rotation (degrees, applied z then x then y) and scale of a
// node; world values are derived through the parent chain on demand.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Node;

class Transform {
public:
    explicit Transform(Node& owner) : owner_(&owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    // A 2D position always lands at depth 0.
    void setLocalPosition(const glm::vec2& p) { localPosition_ = glm::vec3(p, 0.0f); }
    const glm::vec3& localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(const glm::vec3& e) { localEuler_ = e; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    void setPosition(const glm::vec2& world) { setPosition(glm::vec3(world, 0.0f)); }
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const; // world rotation as Euler degrees in [0, 360)
    void setEulerAngles(const glm::vec3& world);
    // Product of the scales up the chain (ignores skew from rotated parents).
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    Node& node() const { return *owner_; }

    static glm::quat quatFromEuler(const glm::vec3& degrees);
    static glm::vec3 eulerFromQuat(const glm::quat& q);

private:
    Node* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
};

} // namespace eng
