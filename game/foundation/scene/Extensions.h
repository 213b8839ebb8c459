#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class Extensions {
 public:
  Extensions() = delete;

  // The world position of `self` in `target`'s local space.
  static engine::Vector3 CulPositionRelativeTarget(const engine::Transform* self, const engine::Transform* target) {
    return target->InverseTransformPoint(self->position());
  }
  // (-y, x) at length 1: the vector a quarter turn counter-clockwise; zero stays zero.
  static engine::Vector2 GetVerticalVector(engine::Vector2 v) { return engine::Vector2{-v.y, v.x}.normalized(); }
};
