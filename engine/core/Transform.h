#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Placement in the hierarchy. Children are ordered (UI draws in child order); world values are derived from
// the parent chain on demand.
class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Transform* parent() const { return parent_; }
  // keepWorld: keep the world position, rotation and scale (as far as they can be kept) under the new parent.
  void SetParent(Transform* parent, bool keepWorld = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  // "a/b/c" below this transform, inactive objects included.
  Transform* Find(std::string_view path) const;
  // Breadth-first search of the whole subtree by name, inactive objects included.
  Transform* FindBreadthFirst(std::string_view name) const;
  void DetachChildren();

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; Changed(); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q; Changed(); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; Changed(); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  std::unique_ptr<Component> Clone() const override;

 protected:
  Transform(const Transform& other);
  // Called after the local placement or the parent changed; rect transforms refresh their layout here.
  virtual void Changed() {}
  virtual void ParentChanged() { Changed(); }

 private:
  friend class GameObject;
  friend class World;
  void RemoveChild(Transform* child);

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
