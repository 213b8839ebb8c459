#pragma once
// The older generation of extension helpers, kept for code written against them: a weighted pick, guarded
// animator parameters, control and layout shortcuts, hierarchy walks, placement getters, delegate and
// by-name conveniences, text and path utilities, directory listings. Nothing here tests its arguments for being
// null or destroyed unless it says so; setters return their target.
#include <any>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/ProbilityHelper.h"
#include "game/foundation/Reflection.h"
#include "game/foundation/SystemReflectionExtension.h"
#include "game/foundation/scene/TransformExtension.h"

namespace engine {
class Animator;
enum class AnimatorParameterType;
class RectTransform;
class Selectable;
class Material;
class Sprite;
class Texture;
class Toggle;
}  // namespace engine

class DeprecatedExtension {
 public:
  DeprecatedExtension() = delete;

  // ---- Weighted random -----------------------------------------------------------------------------------
  // An index drawn with chance proportional to its weight; -1 for an empty list or all weights 0.
  static int GetRandomWithPower(std::span<const int> powers);
  static int GetRandomWithPower(const std::vector<int>& powers) { return GetRandomWithPower(std::span<const int>(powers)); }
  // The keys and weights in the map's order; the map must hold a positive weight (else std::invalid_argument).
  template <class Map>
  static typename Map::key_type GetRandomWithPower(const Map& powers) {
    std::vector<int> weights;
    std::vector<const typename Map::key_type*> keys;
    for (const auto& [key, weight] : powers) {
      keys.push_back(&key);
      weights.push_back(static_cast<int>(weight));
    }
    int index = GetRandomWithPower(weights);
    if (index < 0) throw std::invalid_argument("GetRandomWithPower: no positive weight to pick by");
    return *keys[static_cast<size_t>(index)];
  }

  // ---- Animator parameters -------------------------------------------------------------------------------
  // An animator's parameters are its controller's (none without one). A parameter of exactly that name
  // (case-sensitive) and kind; false for an empty name.
  static bool HasParameterOfType(const engine::Animator& animator, std::string_view name,
                                 engine::AnimatorParameterType type);
  static void AddAnimatorParameterIfExists(const engine::Animator& animator, std::string_view name,
                                           engine::AnimatorParameterType type, std::vector<std::string>& names);

  // Set only when the list holds the name.
  static engine::Animator& UpdateAnimatorBool(engine::Animator& animator, std::string_view name, bool value,
                                              const std::vector<std::string>& names);
  static engine::Animator& UpdateAnimatorFloat(engine::Animator& animator, std::string_view name, float value,
                                               const std::vector<std::string>& names);
  static engine::Animator& UpdateAnimatorInteger(engine::Animator& animator, std::string_view name, int value,
                                                 const std::vector<std::string>& names);
  static engine::Animator& UpdateAnimatorTrigger(engine::Animator& animator, std::string_view name,
                                                 const std::vector<std::string>& names);
  static engine::Animator& SetAnimatorTrigger(engine::Animator& animator, std::string_view name,
                                              const std::vector<std::string>& names) {
    return UpdateAnimatorTrigger(animator, name, names);
  }

  // Set at once.
  static engine::Animator& UpdateAnimatorBool(engine::Animator& animator, std::string_view name, bool value);
  static engine::Animator& UpdateAnimatorFloat(engine::Animator& animator, std::string_view name, float value);
  static engine::Animator& UpdateAnimatorInteger(engine::Animator& animator, std::string_view name, int value);
  static engine::Animator& UpdateAnimatorTrigger(engine::Animator& animator, std::string_view name);
  static engine::Animator& SetAnimatorTrigger(engine::Animator& animator, std::string_view name) {
    return UpdateAnimatorTrigger(animator, name);
  }

  // Set only when the animator has a parameter of that name and the member's own kind.
  static engine::Animator& UpdateAnimatorBoolIfExists(engine::Animator& animator, std::string_view name, bool value);
  static engine::Animator& UpdateAnimatorFloatIfExists(engine::Animator& animator, std::string_view name,
                                                       float value);
  static engine::Animator& UpdateAnimatorIntegerIfExists(engine::Animator& animator, std::string_view name,
                                                         int value);
  static engine::Animator& UpdateAnimatorTriggerIfExists(engine::Animator& animator, std::string_view name);
  static engine::Animator& SetAnimatorTriggerIfExists(engine::Animator& animator, std::string_view name) {
    return UpdateAnimatorTriggerIfExists(animator, name);
  }

  // ---- Controls and layout rectangles --------------------------------------------------------------------
  static engine::Selectable& EnableInteract(engine::Selectable& control);
  static engine::Selectable& DisableInteract(engine::Selectable& control);
  static engine::Selectable& CancelAllTransitions(engine::Selectable& control);
  static void RegOnValueChangedEvent(engine::Toggle& toggle, std::function<void(bool)> handler);
  static engine::RectTransform& AnchorPosX(engine::RectTransform& rect, float x);
  static engine::RectTransform& AnchorPosY(engine::RectTransform& rect, float y);
  static engine::RectTransform& SetSizeWidth(engine::RectTransform& rect, float width);
  static engine::RectTransform& SetSizeHeight(engine::RectTransform& rect, float height);
  // The centre of the bounds the rectangle and its active descendants occupy, in the root's space.
  static engine::Vector2 GetPosInRootTrans(const engine::RectTransform& rect, const engine::Transform& root);
  // The size of those bounds in the rectangle's own space.
  static engine::Vector2 GetWorldSize(const engine::RectTransform& rect);

  // ---- Scene objects, rendering and placement ------------------------------------------------------------
  // Bit (layer AND 31) of the mask.
  static bool ContainsSceneObject(int layerMask, const engine::GameObject& sceneObject);
  // A text that is no colour gives opaque black.
  static void SetAmbientLightHTMLStringColor(std::string_view colorText);
  // Transparent blending on a material of the standard lit shader.
  static engine::Material& SetStandardMaterialToTransparentMode(engine::Material& material);
  // The whole texture, pivot at the centre.
  static std::shared_ptr<engine::Sprite> CreateSprite(const std::shared_ptr<engine::Texture>& texture);

  static engine::Vector3 GetPosition(const engine::Component& c) { return c.transform()->position(); }
  static engine::Vector3 GetLocalPosition(const engine::Component& c) { return c.transform()->localPosition(); }
  static engine::Quaternion GetRotation(const engine::Component& c) { return c.transform()->rotation(); }
  static engine::Quaternion GetLocalRotation(const engine::Component& c) { return c.transform()->localRotation(); }
  static engine::Vector3 GetLocalScale(const engine::Component& c) { return c.transform()->localScale(); }
  // All four are the world scale.
  static engine::Vector3 GetScale(const engine::Component& c) { return c.transform()->lossyScale(); }
  static engine::Vector3 GetGlobalScale(const engine::Component& c) { return GetScale(c); }
  static engine::Vector3 GetWorldScale(const engine::Component& c) { return GetScale(c); }
  static engine::Vector3 GetLossyScale(const engine::Component& c) { return GetScale(c); }

  // Destroys every child's object (at the end of the frame: the children stay in place until then).
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static T& DestroyAllChild(T& target) {
    TransformExtension::DestroyChildren(&target);
    return target;
  }
  static engine::GameObject& DestroyAllChild(engine::GameObject& target) {
    TransformExtension::DestroyChildren(&target);
    return target;
  }
  // The object at the path below the component's object; a path that leads nowhere is std::invalid_argument.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static T& ShowChildTransByPath(T& component, std::string_view path) {
    SetChildActive(*component.transform(), path, true);
    return component;
  }
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static T& HideChildTransByPath(T& component, std::string_view path) {
    SetChildActive(*component.transform(), path, false);
    return component;
  }

  // ---- Hierarchy walks -----------------------------------------------------------------------------------
  enum class NameComparison { Ordinal, OrdinalIgnoreCase };

  // The path below the node, else the same search in each child in sibling order (depth first).
  static engine::Transform* SeekTrans(engine::Transform* node, std::string_view name);
  // Pre-order from the node itself.
  static engine::Transform* FindChildRecursion(engine::Transform* node, std::string_view name,
                                               NameComparison comparison = NameComparison::Ordinal);
  static engine::Transform* FindChildRecursion(engine::Transform* node,
                                               const std::function<bool(engine::Transform*)>& predicate);
  static void ActionRecursion(engine::Transform* node, const std::function<void(engine::Transform*)>& action);
  // Names from the top-level ancestor down, joined by "/".
  static std::string GetPath(const engine::Transform* node);
  // The path lookup with every "." read as "/".
  static engine::Transform* FindByPath(engine::Transform* node, std::string_view path);
  // The source's parent (keeping the target's world placement), then its local placement.
  static engine::Transform* CopyDataFromTrans(engine::Transform* target, const engine::Transform* source);

  // ---- Delegates, objects and run-time types -------------------------------------------------------------
  // An action without arguments runs when the condition holds; one taking a flag always runs with it.
  template <class F>
  static bool Do(bool condition, const F& action) {
    if constexpr (std::is_invocable_v<const F&, bool>) {
      action(condition);
    } else {
      if (condition) action();
    }
    return condition;
  }
  // An action: false when absent, else true after calling it. A function: its result, or the default value
  // when absent.
  template <class F, class... A>
  static auto InvokeGracefully(const F& callable, A&&... args) {
    using R = std::invoke_result_t<const F&, A...>;
    if constexpr (std::is_void_v<R>) {
      return ProbilityHelper::InvokeGracefully(callable, std::forward<A>(args)...);
    } else {
      return probility_detail::IsPresent(callable) ? std::invoke(callable, std::forward<A>(args)...) : R{};
    }
  }
  template <class T, class F>
  static T& ApplySelfTo(T& target, const F& action) {
    InvokeGracefully(action, target);
    return target;
  }
  template <class P, class F>
  static void DoIfNotNull(const P& target, const F& action) {
    if (target) action(target);
  }
  // A condition applied to the target.
  template <class T, class F>
    requires std::is_invocable_r_v<bool, const F&, const T&>
  static bool Is(const T& target, const F& condition) {
    return condition(target);
  }
  // Both nothing, or equal.
  template <class T, class V>
    requires(!std::is_invocable_r_v<bool, const V&, const T&>) && std::equality_comparable_with<const T&, const V&>
  static bool Is(const T& target, const V& value) {
    return target == value;
  }

  template <class T>
  static std::string GetTypeName() {
    return reflection::TypeRegistry::Of<T>().fullName();
  }
  // False for an interface itself; otherwise whether the type (or the object's run-time type) implements I.
  template <class I, class T>
  static bool ImplementsInterface() {
    return !reflection::TypeRegistry::Of<T>().isInterface() && std::is_base_of_v<I, T>;
  }
  template <class I, class T>
  static bool ImplementsInterface(const T& object) {
    const reflection::TypeInfo* type = reflection::TypeRegistry::OfObject(object);
    if (type && type->isInterface()) return false;
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const I*>(&object) != nullptr;
    } else {
      return std::is_base_of_v<I, T>;
    }
  }
  static bool ImplementsInterface(const reflection::TypeInfo& type, const reflection::TypeInfo& interfaceType) {
    return !type.isInterface() && type.Implements(interfaceType);
  }
  template <class A>
  static const A* GetFirstAttribute(const reflection::MemberInfo& member, bool inherit = false) {
    return SystemReflectionExtension::GetAttribute<A>(member, inherit);
  }
  static const reflection::Attribute* GetFirstAttribute(const reflection::MemberInfo& member,
                                                        const reflection::TypeInfo& attributeType,
                                                        bool inherit = false) {
    return SystemReflectionExtension::GetAttribute(member, attributeType, inherit);
  }
  // Public members of the object's run-time type (when described; else of T); empty when there is none.
  template <class T>
  static std::any GetFieldByReflect(T& object, std::string_view name) {
    auto [type, target] = RunTimeType(object);
    auto field = type->FindField(target, name, {.visibility = reflection::Lookup::Visibility::Public});
    return field ? field.member->GetValue(field.object) : std::any();
  }
  // Properties take no index arguments here: giving some is std::invalid_argument.
  template <class T>
  static std::any GetPropertyByReflect(T& object, std::string_view name, const std::vector<std::any>& index = {}) {
    auto [type, target] = RunTimeType(object);
    auto property = type->FindProperty(target, name, {.visibility = reflection::Lookup::Visibility::Public});
    if (!property) return {};
    if (!index.empty()) throw std::invalid_argument("property '" + std::string(name) + "' takes no index");
    return property.member->GetValue(property.object);
  }
  // Several public methods of that name is std::logic_error.
  template <class T, class... A>
  static std::any InvokeByReflect(T& object, std::string_view name, A&&... arguments) {
    auto [type, target] = RunTimeType(object);
    std::vector<std::any> args{std::any(std::decay_t<A>(std::forward<A>(arguments)))...};
    return InvokePublic(*type, target, name, args);
  }
  // The zero value of a value type, nothing for any other.
  static std::any DefaultForType(const reflection::TypeInfo& type) { return type.DefaultValue(); }
  template <class T>
  static std::any DefaultForType() {
    return reflection::TypeRegistry::Of<T>().DefaultValue();
  }

  // ---- Text ----------------------------------------------------------------------------------------------
  static std::string LastWord(std::string_view text);
  static std::string Append(std::string_view text, std::string_view more);
  template <class... Args>
  static std::string AppendFormat(std::string_view text, std::string_view format, const Args&... args) {
    return std::string(text) + engine::Format(format, args...);
  }
  static std::string AddPrefix(std::string_view text, std::string_view prefix);
  // The text must not be empty (std::invalid_argument).
  static std::string UppercaseFirst(std::string_view text);
  static std::string LowercaseFirst(std::string_view text);
  static std::string ToUnixLineEndings(std::string_view text);
  // The entries that are neither absent nor empty, trimmed, joined by ", ".
  static std::string ToCSV(std::span<const std::string> entries);
  static std::string ToCSV(const std::vector<std::string>& entries) { return ToCSV(std::span<const std::string>(entries)); }
  // The pieces between commas, empty ones dropped, each trimmed.
  static std::vector<std::string> ArrayFromCSV(std::string_view text);
  static std::string ToSpacedCamelCase(std::string_view text);

  // ---- Paths and directories -----------------------------------------------------------------------------
  static std::string MakePathStandard(std::string_view path);
  static std::string GetFileName(std::string_view path, std::string_view separator = "/");
  static std::string GetFilePathWithoutExtension(std::string_view name);
  static std::string GetFileNameWithoutExtension(std::string_view path, std::string_view separator = "/");
  // The path must contain "/" (std::invalid_argument).
  static std::string GetDirectoryName(std::string_view path);
  static std::string GetDirPath(std::string_view path);
  static std::string GetLastDirName(std::string_view path);
  static std::string GetFolderName(std::string_view path);
  static std::string GetPathParentFolder(std::string_view path);
  static void MakeDirectoryExist(const std::string& path);
  static void MakeFileDirectoryExist(const std::string& filePath);
  static std::string CreateDirIfNotExists4FilePath(const std::string& filePath);
  // Files whose full path ends with the suffix (ignoring case), a folder's own files first (sorted by name),
  // then each subfolder's (sorted) when recursive. Empty for a folder that does not exist.
  static std::vector<std::string> GetDirSubFilePathList(const std::string& directory, bool recursive = true,
                                                        std::string_view suffix = "");
  // The directory must exist (std::filesystem::filesystem_error).
  static std::vector<std::string> GetDirSubDirNameList(const std::string& directory);
  static void OpenFolder(std::string_view) {}

 private:
  static bool Holds(const std::vector<std::string>& names, std::string_view name);
  static void SetChildActive(engine::Transform& node, std::string_view path, bool active);
  static std::any InvokePublic(const reflection::TypeInfo& type, void* target, std::string_view name,
                               const std::vector<std::any>& args);
  template <class T>
  static std::pair<const reflection::TypeInfo*, void*> RunTimeType(T& object) {
    using U = std::remove_const_t<T>;
    const reflection::TypeInfo& declared = reflection::TypeRegistry::Of<U>();
    if constexpr (std::is_polymorphic_v<U>) {
      if (const reflection::TypeInfo* actual = reflection::TypeRegistry::Find(typeid(object))) {
        return {actual, dynamic_cast<void*>(const_cast<U*>(&object))};
      }
    }
    return {&declared, const_cast<U*>(&object)};
  }
};
