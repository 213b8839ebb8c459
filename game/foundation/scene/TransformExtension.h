/*
 * Reaches a transform from a GameObject or component through Tr, applies one change to it and
 * hands the original pointer back. Forms that take fewer coordinates first read the current value
 * to fill the gap, then pass a whole vector to the Vector3 form. Single-axis setters do the same
 * read, replace and write through SetAxis for local values and through PositionAxis for world
 * position. Overloads with no value argument are reads. The class holds no state of its own, so
 * what a call leaves behind lives in the target's transform.
 */
#pragma once
// Placement, parent, sibling order and children of a scene object. Every member takes a GameObject or any
// component (acting on its object's transform) and setters return the target itself, so calls nest:
//   TransformExtension::LocalScale(TransformExtension::LocalPosition(go, 5, 6), 2);
// Only Parent tests its argument for being alive; every other member needs a live target.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/foundation/scene/ExtensionTargets.h"

class TransformExtension {
 public:
  // All members are static, so an instance would have no use; deleting the constructor makes
  // creating one a compile error.
  TransformExtension() = delete;

  // The target moves under the parent's transform, or to the top level when the parent is null or destroyed;
  // its world placement stays.
  template <class T, class P>
  static T* Parent(T* target, const P* parent) {
    // The null test must come before alive(). A parent that fails either test gives a null
    // transform, which SetParent takes as the top level, so a stale parent detaches the target
    // instead of leaving it where it was.
    engine::Transform* to = parent && parent->alive() ? parent->transform() : nullptr;
    Tr(target)->SetParent(to, true);
    return target;
  }
  // Template deduction does not look through Ref to find P, so a Ref needs its own overload. It
  // unwraps the reference and leaves the null and alive tests to the pointer form.
  template <class T, class P>
  static T* Parent(T* target, const engine::Ref<P>& parent) {
    return Parent(target, parent.get());
  }
  // A literal nullptr has no pointee type from which P could be deduced, so Parent(go, nullptr)
  // would not compile without this overload.
  template <class T>
  static T* Parent(T* target, std::nullptr_t) {
    Tr(target)->SetParent(nullptr, true);
    return target;
  }
  // Top level, world placement kept: the component form and the scene-object form.
  template <class T>
  static T* AsRootTransform(T* component) {
    // Keeps GameObjects out of the component form at compile time; they go through
    // AsRootSceneObject.
    static_assert(std::is_base_of_v<engine::Component, T>);
    Tr(component)->SetParent(nullptr, true);
    return component;
  }
  // Not a template: it takes exactly a GameObject and reaches the transform directly, without Tr.
  static engine::GameObject* AsRootSceneObject(engine::GameObject* go) {
    go->transform()->SetParent(nullptr, true);
    return go;
  }

  // Local position and rotation zero, local scale one.
  template <class T>
  static T* LocalIdentity(T* target) {
    auto* t = Tr(target);
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    return target;
  }
  // World position zero and world rotation identity; the scale one in local space.
  template <class T>
  static T* Identity(T* target) {
    // Under a parent at (10, 5, 0) this puts the target at the world origin, so its local position
    // becomes whatever cancels the parent's placement, while LocalIdentity would put it on the
    // parent at (10, 5, 0).
    auto* t = Tr(target);
    t->SetPosition(engine::Vector3::zero());
    t->SetRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    return target;
  }

  template <class T>
  static T* LocalPosition(T* target, engine::Vector3 p) {
    Tr(target)->SetLocalPosition(p);
    return target;
  }
  template <class T>
  static T* LocalPosition(T* target, float x, float y, float z) {
    return LocalPosition(target, engine::Vector3{x, y, z});
  }
  // z unchanged.
  template <class T>
  static T* LocalPosition(T* target, float x, float y) {
    // From local (1, 2, 3), LocalPosition(go, 5, 6) gives (5, 6, 3). The current z is read before
    // the new vector is written.
    return LocalPosition(target, engine::Vector3{x, y, Tr(target)->localPosition().z});
  }
  template <class T>
  static engine::Vector3 LocalPosition(T* target) {
    return Tr(target)->localPosition();
  }
  template <class T>
  static T* LocalPositionX(T* target, float x) {
    return SetAxis(target, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition, &engine::Vector3::x, x);
  }
  template <class T>
  static T* LocalPositionY(T* target, float y) {
    return SetAxis(target, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition, &engine::Vector3::y, y);
  }
  template <class T>
  static T* LocalPositionZ(T* target, float z) {
    return SetAxis(target, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition, &engine::Vector3::z, z);
  }
  template <class T>
  static T* LocalPositionIdentity(T* target) {
    return LocalPosition(target, engine::Vector3::zero());
  }

  template <class T>
  static T* LocalRotation(T* target, engine::Quaternion q) {
    Tr(target)->SetLocalRotation(q);
    return target;
  }
  template <class T>
  static engine::Quaternion LocalRotation(T* target) {
    return Tr(target)->localRotation();
  }
  template <class T>
  static T* LocalRotationIdentity(T* target) {
    return LocalRotation(target, engine::Quaternion::identity());
  }

  template <class T>
  static T* LocalScale(T* target, engine::Vector3 s) {
    Tr(target)->SetLocalScale(s);
    return target;
  }
  template <class T>
  static T* LocalScale(T* target, float x, float y, float z) {
    return LocalScale(target, engine::Vector3{x, y, z});
  }
  // Uniform.
  template <class T>
  static T* LocalScale(T* target, float s) {
    // One number sets all three axes: 2 gives (2, 2, 2). The two-number form below leaves z alone,
    // so passing s twice is not the same as passing it once.
    return LocalScale(target, engine::Vector3{s, s, s});
  }
  // z unchanged.
  template <class T>
  static T* LocalScale(T* target, float x, float y) {
    // From (2, 2, 2), LocalScale(go, 4, 5) gives (4, 5, 2).
    return LocalScale(target, engine::Vector3{x, y, Tr(target)->localScale().z});
  }
  template <class T>
  static engine::Vector3 LocalScale(T* target) {
    return Tr(target)->localScale();
  }
  template <class T>
  static T* LocalScaleX(T* target, float x) {
    return SetAxis(target, &engine::Transform::localScale, &engine::Transform::SetLocalScale, &engine::Vector3::x, x);
  }
  template <class T>
  static T* LocalScaleY(T* target, float y) {
    return SetAxis(target, &engine::Transform::localScale, &engine::Transform::SetLocalScale, &engine::Vector3::y, y);
  }
  template <class T>
  static T* LocalScaleZ(T* target, float z) {
    return SetAxis(target, &engine::Transform::localScale, &engine::Transform::SetLocalScale, &engine::Vector3::z, z);
  }
  template <class T>
  static T* LocalScaleIdentity(T* target) {
    return LocalScale(target, engine::Vector3::one());
  }

  template <class T>
  static T* Position(T* target, engine::Vector3 p) {
    Tr(target)->SetPosition(p);
    return target;
  }
  template <class T>
  static T* Position(T* target, float x, float y, float z) {
    return Position(target, engine::Vector3{x, y, z});
  }
  // World z unchanged.
  template <class T>
  static T* Position(T* target, float x, float y) {
    // Both the z that is read and the vector that is written are in world space; mixing in the
    // local z would move a target whose parent is displaced along z.
    return Position(target, engine::Vector3{x, y, Tr(target)->position().z});
  }
  template <class T>
  static engine::Vector3 Position(T* target) {
    return Tr(target)->position();
  }
  template <class T>
  static T* PositionIdentity(T* target) {
    return Position(target, engine::Vector3::zero());
  }
  template <class T>
  static T* PositionX(T* target, float x) {
    // The constant is wrapped in a lambda that ignores the current coordinate, so this form and
    // the function form share PositionAxis. Under a rotated parent, changing one world coordinate
    // can change several local ones.
    return PositionAxis(target, &engine::Vector3::x, [x](float) { return x; });
  }
  template <class T>
  static T* PositionY(T* target, float y) {
    return PositionAxis(target, &engine::Vector3::y, [y](float) { return y; });
  }
  template <class T>
  static T* PositionZ(T* target, float z) {
    return PositionAxis(target, &engine::Vector3::z, [z](float) { return z; });
  }
  // The function maps the current world coordinate to the new one.
  template <class T>
  static T* PositionX(T* target, const std::function<float(float)>& f) {
    // The function runs once, during the call: with x at 7, a doubling function moves the target
    // to x = 14.
    return PositionAxis(target, &engine::Vector3::x, f);
  }
  template <class T>
  static T* PositionY(T* target, const std::function<float(float)>& f) {
    return PositionAxis(target, &engine::Vector3::y, f);
  }
  template <class T>
  static T* PositionZ(T* target, const std::function<float(float)>& f) {
    return PositionAxis(target, &engine::Vector3::z, f);
  }

  template <class T>
  static T* Rotation(T* target, engine::Quaternion q) {
    Tr(target)->SetRotation(q);
    return target;
  }
  template <class T>
  static engine::Quaternion Rotation(T* target) {
    return Tr(target)->rotation();
  }
  template <class T>
  static T* RotationIdentity(T* target) {
    return Rotation(target, engine::Quaternion::identity());
  }
  // World scale: the product of the local scales up the parent chain.
  template <class T>
  static engine::Vector3 Scale(T* target) {
    return Tr(target)->lossyScale();
  }

  // Destroys every child's object (at the end of the frame, so the children stay in place while it runs).
  template <class T>
  static T* DestroyChildren(T* target) {
    // Passes the transform on rather than the target, so the work is done by one ordinary function
    // in the .cpp and this header needs no include of SceneObjectExtension.
    DestroyChildrenOf(Tr(target));
    return target;
  }
  template <class T>
  static T* AsFirstSibling(T* target) {
    Tr(target)->SetAsFirstSibling();
    return target;
  }
  template <class T>
  static T* AsLastSibling(T* target) {
    Tr(target)->SetAsLastSibling();
    return target;
  }
  template <class T>
  static T* SiblingIndex(T* target, int index) {
    // The index is handed on as given, with no clamping here.
    Tr(target)->SetSiblingIndex(index);
    return target;
  }

 private:
  // The one way from a target to its transform for the templates here. The assertion turns an
  // unsupported type into a readable compile error, and the target is dereferenced without a null
  // test.
  template <class T>
  static engine::Transform* Tr(T* target) {
    static_assert(extension_detail::kSceneTarget<T>, "a GameObject or a component");
    return extension_detail::TransformOf(target);
  }
  // The getter returns a copy, so changing a component of it does nothing until the whole vector
  // is written back through the setter. Setting y to 9 on a scale of (4, 5, 2) writes (4, 9, 2).
  // The getter and setter must name the same property, or one property's values would be copied
  // into the other.
  template <class T>
  static T* SetAxis(T* target, engine::Vector3 (engine::Transform::*get)() const,
                    void (engine::Transform::*set)(engine::Vector3), float engine::Vector3::*axis, float value) {
    engine::Transform* t = Tr(target);
    engine::Vector3 v = (t->*get)();
    v.*axis = value;
    (t->*set)(v);
    return target;
  }
  // The world-space counterpart of SetAxis, with the new coordinate computed from the old one. F
  // is a template parameter, so plain lambdas pass through without being wrapped in std::function.
  template <class T, class F>
  static T* PositionAxis(T* target, float engine::Vector3::*axis, const F& f) {
    engine::Vector3 p = Tr(target)->position();
    p.*axis = f(p.*axis);
    return Position(target, p);
  }
  static void DestroyChildrenOf(engine::Transform* t);
};
