#pragma once
// Object templates (prefabs) and scenes as JSON files.
//
// A template names an object tree, the components of each object with their fields, and the children:
//   {"name": "CloseBtn", "active": true, "layer": 5,
//    "transform": {"type": "Transform", "localPosition": [0, 0, 0], "localEulerAngles": [0, 0, 0],
//                  "localScale": [1, 1, 1]},
//    "components": [{"type": "Button", "enabled": true, "fields": {"interactable": true}}],
//    "children": [ ...objects of the same form... ]}
// Every member may be left out. Component and transform types register by their class name; a template naming
// an unknown type builds without it (an unknown transform type: with a plain Transform) and logs an error. A
// tree nested deeper than kMaxTemplateDepth or with more than kMaxTemplateObjects objects is refused whole
// (nothing is built) with an error. A reference to an object of the same template is its path from the
// template's root: "" is the root itself, "Panel/CloseBtn" a descendant.
//
// A scene file is {"roots": [template, ...]}.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonRecord.h"

namespace engine {

// File extensions of object templates and scenes.
inline constexpr std::string_view kTemplateExtension = ".prefab";
inline constexpr std::string_view kSceneExtension = ".scene";
// Limits of one template tree (the root is depth 1).
inline constexpr int kMaxTemplateDepth = 64;
inline constexpr int kMaxTemplateObjects = 10000;

// Resolves in-template references while fields are read. Fields are read once the whole tree exists, so a
// reference may point anywhere in the template.
class TemplateReader {
 public:
  TemplateReader(GameObject* root, std::string templateName) : root_(root), templateName_(std::move(templateName)) {}
  GameObject* root() const { return root_; }
  const std::string& templateName() const { return templateName_; }
  // The template path of the object whose fields are being read.
  const std::string& where() const { return where_; }
  void SetWhere(std::string where) { where_ = std::move(where); }
  // Logs "Template '<name>': <component> on '<where>': <what>" as an error.
  void Error(std::string_view component, std::string_view what) const;
  // The object at the path held in `ref` (a text); null for JSON null. A path that leads nowhere is logged.
  GameObject* FindObject(const json::Json& ref) const;
  template <class T>
  T* FindComponent(const json::Json& ref) const {
    GameObject* g = FindObject(ref);
    return g ? g->GetComponent<T>() : nullptr;
  }

 private:
  GameObject* root_;
  std::string templateName_;
  std::string where_;
};

class TemplateWriter {
 public:
  explicit TemplateWriter(const GameObject* root) : root_(root) {}
  // The template path of `object`, or JSON null when it lies outside the tree being saved.
  json::Json PathOf(const GameObject* object) const;

 private:
  const GameObject* root_;
};

class Templates {
 public:
  using ReadFn = std::function<void(Component&, const json::Json& fields, const TemplateReader&)>;
  using WriteFn = std::function<void(const Component&, json::Json& fields, const TemplateWriter&)>;

  // A component whose fields are its JSON_RECORD declaration (or that has none).
  template <class T>
  static void RegisterComponent(std::string typeName) {
    RegisterComponent<T>(std::move(typeName), RecordReader<T>(), RecordWriter<T>());
  }
  template <class T>
  static void RegisterComponent(std::string typeName,
                                std::function<void(T&, const json::Json&, const TemplateReader&)> read,
                                std::function<void(const T&, json::Json&, const TemplateWriter&)> write = {}) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
    Entry e;
    e.add = [](GameObject& g) -> Component* { return g.AddComponent<T>(); };
    e.read = Wrap(std::move(read));
    e.write = Wrap(std::move(write));
    Register(std::move(typeName), std::move(e));
  }
  // A transform type (a rect transform): objects of templates naming it are made with it. Its base placement
  // members are read for every type; `read` and `write` handle the rest.
  template <class T>
  static void RegisterTransform(std::string typeName,
                                std::function<void(T&, const json::Json&, const TemplateReader&)> read = {},
                                std::function<void(const T&, json::Json&, const TemplateWriter&)> write = {}) {
    static_assert(std::is_base_of_v<Transform, T>);
    Entry e;
    e.create = [](std::string name, Transform* parent) { return GameObject::CreateWith<T>(std::move(name), parent); };
    e.read = Wrap(std::move(read));
    e.write = Wrap(std::move(write));
    Register(std::move(typeName), std::move(e));
  }
  static bool IsRegistered(std::string_view typeName);

  // The template form of a live object tree (registered component types only; others are left out, logged).
  // Null, with an error logged, for a tree past kMaxTemplateDepth or kMaxTemplateObjects.
  static json::Json Save(const GameObject& root);

  struct Entry {
    std::function<GameObject*(std::string, Transform*)> create;  // transform types
    std::function<Component*(GameObject&)> add;                  // component types
    ReadFn read;
    WriteFn write;
  };
  static const Entry* Find(std::string_view typeName);

 private:
  static void Register(std::string typeName, Entry entry);
  template <class T>
  static ReadFn Wrap(std::function<void(T&, const json::Json&, const TemplateReader&)> f) {
    if (!f) return {};
    return [f = std::move(f)](Component& c, const json::Json& j, const TemplateReader& r) { f(static_cast<T&>(c), j, r); };
  }
  template <class T>
  static WriteFn Wrap(std::function<void(const T&, json::Json&, const TemplateWriter&)> f) {
    if (!f) return {};
    return [f = std::move(f)](const Component& c, json::Json& j, const TemplateWriter& w) {
      f(static_cast<const T&>(c), j, w);
    };
  }
  template <class T>
  static std::function<void(T&, const json::Json&, const TemplateReader&)> RecordReader() {
    if constexpr (json::detail::Record<T>) {
      return [](T& t, const json::Json& j, const TemplateReader&) { json::FromJson(j, t); };
    } else {
      return {};
    }
  }
  template <class T>
  static std::function<void(const T&, json::Json&, const TemplateWriter&)> RecordWriter() {
    if constexpr (json::detail::Record<T>) {
      return [](const T& t, json::Json& j, const TemplateWriter&) { j = json::ParseTree(json::ToText(t)); };
    } else {
      return {};
    }
  }
};

class GameObjectTemplate final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Template;
  GameObjectTemplate(std::string name, json::Json root) : Asset(std::move(name)), root_(std::move(root)) {}
  AssetKind kind() const override { return kKind; }

  // Null (logged) when the text is not JSON or its top is not an object.
  static std::shared_ptr<GameObjectTemplate> Parse(std::string name, std::string_view text);

  const json::Json& root() const { return root_; }
  // Builds the tree under `parent` (the active scene's root when null), named "<name>(Clone)". The creation and
  // enable hooks run inside the call, pre-order, after every field was read; a template saved hidden stays
  // hidden and wakes at its first activation. keepWorld: the saved placement is the world placement.
  GameObject* Instantiate(Transform* parent = nullptr, bool keepWorld = false) const;

 private:
  json::Json root_;
};

inline GameObject* Instantiate(const GameObjectTemplate& original, Transform* parent = nullptr,
                               bool keepWorld = false) {
  return original.Instantiate(parent, keepWorld);
}

class SceneAsset final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Scene;
  SceneAsset(std::string name, json::Json roots) : Asset(std::move(name)), roots_(std::move(roots)) {}
  AssetKind kind() const override { return kKind; }
  static std::shared_ptr<SceneAsset> Parse(std::string name, std::string_view text);
  // Creates every root object (under its saved name) in the active scene.
  void Build() const;

 private:
  json::Json roots_;
};

}  // namespace engine
