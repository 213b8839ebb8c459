#pragma once
// The rush panels' fixed texts: the template holds a placeholder, the panel writes the player's language over it.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/startup/GameManager.h"

namespace event_panels {
inline void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
inline void SetText(engine::Text* t, const std::string& text) {
  if (t) t->SetText(text);
}
inline void Translate(engine::Transform* root, std::string_view path, std::string_view key) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr)
    text->SetText(GameManager::GetTranslation(key));
}
}  // namespace event_panels
