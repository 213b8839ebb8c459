#pragma once
// Active flag, layer, components and destruction of a scene object. Targets are a GameObject or any
// component; setters return the target. Only the Gracefully members test their target for being alive.
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/foundation/scene/ExtensionTargets.h"

class SceneObjectExtension {
 public:
  SceneObjectExtension() = delete;

  template <class T>
  static T* Show(T* target) {
    Go(target)->SetActive(true);
    return target;
  }
  template <class T>
  static T* Hide(T* target) {
    Go(target)->SetActive(false);
    return target;
  }
  // A layer outside 0..31 (an unknown name gives -1) is refused with an error; the layer stays.
  template <class T>
  static T* Layer(T* target, int layer) {
    SetLayer(Go(target), layer);
    return target;
  }
  template <class T>
  static T* Layer(T* target, std::string_view layerName) {
    SetLayer(Go(target), engine::LayerMask::NameToLayer(layerName));
    return target;
  }
  template <class T>
  static T* Layer(T* target, const char* layerName) {
    return Layer(target, std::string_view(layerName));
  }
  // Bit (layer AND 31) of the mask.
  template <class T>
  static bool IsInLayerMask(T* target, int mask) {
    return ((static_cast<unsigned>(mask) >> (Go(target)->layer() & 31)) & 1u) != 0;
  }

  // The object's C, or a new one when it has none (one being destroyed does not count).
  template <class C, class T>
  static C* GetOrAddComponent(T* target) {
    return Go(target)->template GetOrAddComponent<C>();
  }
  // The same with the type named at run time (a type registered for templates); null, with an error, for a
  // name nobody registered.
  static engine::Component* GetOrAddComponent(engine::GameObject* target, std::string_view typeName);

  // Component forms only.
  template <class C>
  static void DestroySceneObj(C* component) {
    engine::Object::Destroy(Go(component));
  }
  // Only when the component and its object are both alive.
  template <class C>
  static void DestroySceneObjGracefully(C* component) {
    if (BothAlive(component)) engine::Object::Destroy(Go(component));
  }
  template <class C>
  static void DestroySceneObjGracefully(const engine::Ref<C>& component) {
    DestroySceneObjGracefully(component.get());
  }
  template <class C>
  static C* DestroySceneObjAfterDelay(C* component, float seconds) {
    engine::Object::Destroy(Go(component), seconds);
    return component;
  }
  template <class C>
  static C* DestroySceneObjAfterDelayGracefully(C* component, float seconds) {
    if (BothAlive(component)) engine::Object::Destroy(Go(component), seconds);
    return component;
  }

 private:
  template <class T>
  static engine::GameObject* Go(T* target) {
    static_assert(extension_detail::kSceneTarget<T>, "a GameObject or a component");
    return extension_detail::ObjectOf(target);
  }
  template <class C>
  static bool BothAlive(const C* component) {
    static_assert(std::is_base_of_v<engine::Component, C>, "a component");
    return component && component->alive() && component->gameObject() && component->gameObject()->alive();
  }
  static void SetLayer(engine::GameObject* go, int layer);
};
