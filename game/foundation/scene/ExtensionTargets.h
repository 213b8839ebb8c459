#pragma once
// Shared by the extension classes: every member has a scene-object form and a component form, so a target is
// either a GameObject or any component, and these reach its object and transform alike.
#include <type_traits>

#include "engine/core/GameObject.h"

namespace extension_detail {

template <class T>
inline constexpr bool kSceneTarget =
    std::is_same_v<std::remove_const_t<T>, engine::GameObject> || std::is_base_of_v<engine::Component, T>;

inline engine::GameObject* ObjectOf(engine::GameObject* g) { return g; }
inline engine::GameObject* ObjectOf(const engine::Component* c) { return c->gameObject(); }
inline engine::Transform* TransformOf(engine::GameObject* g) { return g->transform(); }
inline engine::Transform* TransformOf(const engine::Component* c) { return c->transform(); }

}  // namespace extension_detail
