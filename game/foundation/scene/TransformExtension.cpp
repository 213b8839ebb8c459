/*
 * Sends each child's object through SceneObjectExtension; the count read once and the rising index
 * rely on children staying attached while the loop runs.
 */
#include "game/foundation/scene/TransformExtension.h"

#include "game/foundation/scene/SceneObjectExtension.h"

void TransformExtension::DestroyChildrenOf(engine::Transform* t) {
  const int n = t->childCount();
  for (int i = 0; i < n; ++i) SceneObjectExtension::DestroySceneObjGracefully(t->GetChild(i));
}
