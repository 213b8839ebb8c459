/*
 * Gets or adds a component by its registered type name, and sets a layer after a range check. Bad
 * input is logged and leaves the object as it was.
 */
#include "game/foundation/scene/SceneObjectExtension.h"

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"

engine::Component* SceneObjectExtension::GetOrAddComponent(engine::GameObject* target, std::string_view typeName) {
  if (engine::Component* c = target->GetComponent(typeName)) return c;
  const engine::Templates::Entry* entry = engine::Templates::Find(typeName);
  // An entry may exist without an add function, so both are tested before the call below.
  if (!entry || !entry->add) {
    engine::Log::Error("GetOrAddComponent: no component type named '" + std::string(typeName) + "'");
    return nullptr;
  }
  return entry->add(*target);
}

void SceneObjectExtension::SetLayer(engine::GameObject* go, int layer) {
  if (layer < 0 || layer > 31) {
    engine::Log::Error("Layer " + std::to_string(layer) + " of '" + go->name() + "' is outside 0..31; it stays " +
                       std::to_string(go->layer()));
    return;
  }
  go->SetLayer(layer);
}
