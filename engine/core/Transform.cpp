/*
 * Derives world placement from the parent chain on each call with nothing cached, so a parent's
 * change shows in its descendants at the next read. World setters convert through the parent into
 * local values, then call Changed. Parent changes and root order go through World, which keeps the
 * root lists and runs the activity hooks.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Copies the local placement only: parent_ and children_ keep their null and empty defaults until
// World links the copy.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

std::unique_ptr<Component> Transform::Clone() const { return std::unique_ptr<Component>(new Transform(*this)); }

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("Cannot make '" + gameObject()->name() + "' a child of itself or of its own descendant");
    return;
  }
  // Read before Reparent, which replaces the parent chain these values are computed from.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  World::Get().Reparent(this, parent);
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale 6 under a parent of scale 2 becomes local 3. A zero parent axis cannot be
    // divided out, so the world value is stored unchanged.
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  ParentChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return World::Get().RootSiblingIndex(gameObject());
  const auto& c = parent_->children_;
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i] == this) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    World::Get().SetRootSiblingIndex(gameObject(), index);
    return;
  }
  auto& c = parent_->children_;
  // Removal comes before the clamp: moving A to 2 in [A, B, C] first leaves [B, C], so A goes in
  // at the end.
  std::erase(c, this);
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  parent_->Changed();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Takes the first child with a matching name at each level and does not go back to try a namesake.
// Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return const_cast<Transform*>(t);
}

// The starting transform's own name is not tested.
Transform* Transform::FindBreadthFirst(std::string_view name) const {
  std::vector<const Transform*> level{this};
  while (!level.empty()) {
    std::vector<const Transform*> next;
    for (const Transform* t : level)
      for (Transform* c : t->children_) {
        if (c->gameObject()->name() == name) return c;
        next.push_back(c);
      }
    level.swap(next);
  }
  return nullptr;
}

void Transform::DetachChildren() {
  // Each SetParent call erases the child from children_, so the loop runs over a copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root down: with no parent or rotation, position 10 and scale 2,
// world 14 gives (14 - 10) / 2 = 2. A zero scale axis gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 q = localRotation_.Inverse() * (p - localPosition_);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Changed();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion world) {
  localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
  Changed();
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

}  // namespace engine
