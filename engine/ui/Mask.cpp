/*
 * Finds the rectangle a clipping component applies to through its game object, giving null when it
 * has none.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectMask2D::rectTransform() const {
  return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
}

RectTransform* Mask::rectTransform() const {
  return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
}

}  // namespace engine
