#pragma once
// The older generation of extension helpers, kept for code written against them: a weighted pick, guarded
// animator parameters, control and layout shortcuts, hierarchy walks, placement getters, delegate and
// by-name conveniences, text and path utilities, directory listings. Nothing here tests its arguments for being
// null or destroyed unless it says so; setters return their target.
//
// Members over controls, layout rectangles, animators, materials and sprites are templates over those engine
// types and use only these operations:
//   animator:   parameters() -> items with name() and type(); Animator::ParameterType::{Float, Int, Bool, Trigger};
//               SetBool, SetFloat, SetInteger, SetTrigger(name[, value])
//   selectable: SetInteractable(bool); SetTransition(Selectable::Transition::None)
//   toggle:     onValueChanged().AddListener(handler)
//   rectangle:  anchoredPosition() / SetAnchoredPosition(Vector2), sizeDelta() / SetSizeDelta(Vector2), and a
//               CalculateRelativeRectTransformBounds(root, child) -> Rect found next to the rectangle's type
//   material:   SetFloat, SetInt, EnableKeyword, DisableKeyword, SetRenderQueue; Material::BlendMode::{SrcAlpha,
//               OneMinusSrcAlpha}
//   sprite:     Sprite::Create(texture, Rect, pivot); texture->width(), height()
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
  // A parameter of exactly that name (case-sensitive) and kind; false for an empty name.
  template <class Animator, class Kind>
  static bool HasParameterOfType(const Animator& animator, std::string_view name, Kind type) {
    if (name.empty()) return false;
    for (const auto& parameter : animator.parameters()) {
      if (parameter.name() == name && parameter.type() == type) return true;
    }
    return false;
  }
  template <class Animator, class Kind>
  static void AddAnimatorParameterIfExists(const Animator& animator, std::string_view name, Kind type,
                                           std::vector<std::string>& names) {
    if (HasParameterOfType(animator, name, type)) names.emplace_back(name);
  }

  // Set only when the list holds the name.
  template <class Animator>
  static Animator& UpdateAnimatorBool(Animator& animator, const std::string& name, bool value,
                                      const std::vector<std::string>& names) {
    if (Holds(names, name)) animator.SetBool(name, value);
    return animator;
  }
  template <class Animator>
  static Animator& UpdateAnimatorFloat(Animator& animator, const std::string& name, float value,
                                       const std::vector<std::string>& names) {
    if (Holds(names, name)) animator.SetFloat(name, value);
    return animator;
  }
  template <class Animator>
  static Animator& UpdateAnimatorInteger(Animator& animator, const std::string& name, int value,
                                         const std::vector<std::string>& names) {
    if (Holds(names, name)) animator.SetInteger(name, value);
    return animator;
  }
  template <class Animator>
  static Animator& UpdateAnimatorTrigger(Animator& animator, const std::string& name,
                                         const std::vector<std::string>& names) {
    if (Holds(names, name)) animator.SetTrigger(name);
    return animator;
  }
  template <class Animator>
  static Animator& SetAnimatorTrigger(Animator& animator, const std::string& name, const std::vector<std::string>& names) {
    return UpdateAnimatorTrigger(animator, name, names);
  }

  // Set at once.
  template <class Animator>
  static Animator& UpdateAnimatorBool(Animator& animator, const std::string& name, bool value) {
    animator.SetBool(name, value);
    return animator;
  }
  template <class Animator>
  static Animator& UpdateAnimatorFloat(Animator& animator, const std::string& name, float value) {
    animator.SetFloat(name, value);
    return animator;
  }
  template <class Animator>
  static Animator& UpdateAnimatorInteger(Animator& animator, const std::string& name, int value) {
    animator.SetInteger(name, value);
    return animator;
  }
  template <class Animator>
  static Animator& UpdateAnimatorTrigger(Animator& animator, const std::string& name) {
    animator.SetTrigger(name);
    return animator;
  }
  template <class Animator>
  static Animator& SetAnimatorTrigger(Animator& animator, const std::string& name) {
    return UpdateAnimatorTrigger(animator, name);
  }

  // Set only when the animator has a parameter of that name and the member's own kind.
  template <class Animator>
  static Animator& UpdateAnimatorBoolIfExists(Animator& animator, const std::string& name, bool value) {
    if (HasParameterOfType(animator, name, Animator::ParameterType::Bool)) animator.SetBool(name, value);
    return animator;
  }
  template <class Animator>
  static Animator& UpdateAnimatorFloatIfExists(Animator& animator, const std::string& name, float value) {
    if (HasParameterOfType(animator, name, Animator::ParameterType::Float)) animator.SetFloat(name, value);
    return animator;
  }
  template <class Animator>
  static Animator& UpdateAnimatorIntegerIfExists(Animator& animator, const std::string& name, int value) {
    if (HasParameterOfType(animator, name, Animator::ParameterType::Int)) animator.SetInteger(name, value);
    return animator;
  }
  template <class Animator>
  static Animator& UpdateAnimatorTriggerIfExists(Animator& animator, const std::string& name) {
    if (HasParameterOfType(animator, name, Animator::ParameterType::Trigger)) animator.SetTrigger(name);
    return animator;
  }
  template <class Animator>
  static Animator& SetAnimatorTriggerIfExists(Animator& animator, const std::string& name) {
    return UpdateAnimatorTriggerIfExists(animator, name);
  }

  // ---- Controls and layout rectangles --------------------------------------------------------------------
  template <class Selectable>
  static Selectable& EnableInteract(Selectable& control) {
    control.SetInteractable(true);
    return control;
  }
  template <class Selectable>
  static Selectable& DisableInteract(Selectable& control) {
    control.SetInteractable(false);
    return control;
  }
  template <class Selectable>
  static Selectable& CancelAllTransitions(Selectable& control) {
    control.SetTransition(Selectable::Transition::None);
    return control;
  }
  template <class Toggle, class Handler>
  static void RegOnValueChangedEvent(Toggle& toggle, Handler handler) {
    toggle.onValueChanged().AddListener(std::move(handler));
  }
  template <class Rect>
  static Rect& AnchorPosX(Rect& rect, float x) {
    return EditVector(rect, &Rect::anchoredPosition, &Rect::SetAnchoredPosition, [x](engine::Vector2& p) { p.x = x; });
  }
  template <class Rect>
  static Rect& AnchorPosY(Rect& rect, float y) {
    return EditVector(rect, &Rect::anchoredPosition, &Rect::SetAnchoredPosition, [y](engine::Vector2& p) { p.y = y; });
  }
  template <class Rect>
  static Rect& SetSizeWidth(Rect& rect, float width) {
    return EditVector(rect, &Rect::sizeDelta, &Rect::SetSizeDelta, [width](engine::Vector2& s) { s.x = width; });
  }
  template <class Rect>
  static Rect& SetSizeHeight(Rect& rect, float height) {
    return EditVector(rect, &Rect::sizeDelta, &Rect::SetSizeDelta, [height](engine::Vector2& s) { s.y = height; });
  }
  // The centre of the bounds the rectangle and its descendants occupy, in the root's space.
  template <class Rect, class Root>
  static engine::Vector2 GetPosInRootTrans(const Rect& rect, const Root& root) {
    return CalculateRelativeRectTransformBounds(&root, &rect).center();
  }
  // The size of those bounds in the rectangle's own space.
  template <class Rect>
  static engine::Vector2 GetWorldSize(const Rect& rect) {
    return CalculateRelativeRectTransformBounds(&rect, &rect).size();
  }

  // ---- Scene objects, rendering and placement ------------------------------------------------------------
  // Bit (layer AND 31) of the mask.
  static bool ContainsSceneObject(int layerMask, const engine::GameObject& sceneObject);
  // `ColorParser::HtmlStringToColor(text)` gives opaque black for a text that is no colour.
  template <class RenderSettings, class ColorParser>
  static void SetAmbientLightHTMLStringColor(std::string_view colorText) {
    RenderSettings::SetAmbientLight(ColorParser::HtmlStringToColor(colorText));
  }
  // Transparent blending on a material of the standard lit shader.
  template <class Material>
  static Material& SetStandardMaterialToTransparentMode(Material& material) {
    material.SetFloat("_Mode", 3.0f);
    material.SetInt("_SrcBlend", static_cast<int>(Material::BlendMode::SrcAlpha));
    material.SetInt("_DstBlend", static_cast<int>(Material::BlendMode::OneMinusSrcAlpha));
    material.SetInt("_ZWrite", 0);
    material.DisableKeyword("_ALPHATEST_ON");
    material.EnableKeyword("_ALPHABLEND_ON");
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetRenderQueue(3000);
    return material;
  }
  // The whole texture, pivot at the centre.
  template <class Sprite, class TexturePtr>
  static auto CreateSprite(const TexturePtr& texture) {
    engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::Create(texture, whole, engine::Vector2(0.5f, 0.5f));
  }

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
    DestroyChildren(*target.transform());
    return target;
  }
  static engine::GameObject& DestroyAllChild(engine::GameObject& target) {
    DestroyChildren(*target.transform());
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
  // Reads one vector property, changes one coordinate, writes it back.
  template <class Rect, class Get, class Set, class Edit>
  static Rect& EditVector(Rect& rect, Get get, Set set, Edit edit) {
    engine::Vector2 v = (rect.*get)();
    edit(v);
    (rect.*set)(v);
    return rect;
  }
  static bool Holds(const std::vector<std::string>& names, const std::string& name);
  static void DestroyChildren(engine::Transform& node);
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
