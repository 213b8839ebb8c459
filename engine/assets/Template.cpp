/*
 * Builds trees of game objects from JSON templates and scenes, and writes trees back as JSON.
 * Instantiating checks the size limits, builds the whole tree under an inactive root, reads the
 * component fields, and only then applies the root's own active flag. Fields come last so that a
 * reference by path can reach any object of the tree. Both directions look types up in one
 * registry guarded by a mutex, so a type must be registered before a file that uses it is
 * instantiated or saved. Mistakes inside a template are mostly logged and skipped, leaving the
 * rest of the tree standing.
 */
#include "engine/assets/Template.h"

#include <charconv>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Component types by name describe the program, not a run: registered once, they hold for every app.
std::map<std::string, Templates::Entry, std::less<>>& Registry() {
  static std::map<std::string, Templates::Entry, std::less<>> registry = [] {
    std::map<std::string, Templates::Entry, std::less<>> r;
    Templates::Entry plain;
    plain.create = [](std::string name, Transform* parent) { return GameObject::Create(std::move(name), parent); };
    r.emplace("Transform", std::move(plain));
    return r;
  }();
  return registry;
}

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

// Climbs from g and puts each name in front: Icon under Body under root gives "Body/Icon". The
// root itself gives "", so an object outside the tree needs an answer of its own, the "\x01" mark.
std::string PathBelow(const GameObject* root, const GameObject* g) {
  std::string path;
  for (const Transform* t = g->transform(); t && t->gameObject() != root; t = t->parent()) {
    if (!t->parent()) return "\x01";  // not below root
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  }
  return path;
}

Vector3 ReadVector(const json::Json& j, Vector3 fallback) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw json::ReadError("expected an array of 2 or 3 numbers");
  for (const auto& v : j)
    if (!v.is_number()) throw json::ReadError("expected an array of 2 or 3 numbers");
  // With two numbers z comes from the fallback: a scale of [2, 3] becomes (2, 3, 1), because
  // ReadPlacement passes one() for scale.
  return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : fallback.z};
}

// Floats as their shortest float32 text, so saved templates read "0.1" rather than the double expansion.
json::Json FloatJson(float v) {
  // Widening 0.1f directly would be saved as 0.10000000149011612. Here the float is printed as
  // "0.1", and the double nearest to that text is stored instead.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

json::Json WriteVector(Vector3 v) { return json::Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }

// A field read put off until the tree stands. `fields` points into the template's JSON and `read`
// into the registry, so both must outlive the builder. The component is held by Ref, so one
// destroyed in the meantime shows up as null.
struct PendingRead {
  Ref<Component> component;
  const json::Json* fields;
  const Templates::ReadFn* read;
  std::string where;
};

// Works in two passes: Build creates objects and components and queues their fields, then
// ReadFields runs the queue once. It keeps a reference to the template's name, which must outlive
// it.
class Builder {
 public:
  explicit Builder(const std::string& templateName) : templateName_(templateName) {}

  GameObject* Build(const json::Json& node, Transform* parent, bool isRoot, const std::string& path) {
    if (!node.is_object()) {
      Log::Error("Template '" + templateName_ + "': object at '" + path + "' is not a JSON object");
      return nullptr;
    }
    std::string name = node.value("name", std::string("GameObject"));
    const json::Json* transformNode = Member(node, "transform");
    std::string transformType = "Transform";
    if (transformNode && transformNode->is_object())
      transformType = transformNode->value("type", std::string("Transform"));
    const Templates::Entry* entry = Templates::Find(transformType);
    // An unknown transform type does not cost the subtree: the object gets a plain Transform, and
    // its components and children are still built.
    if (!entry || !entry->create) {
      Log::Error("Template '" + templateName_ + "': unknown transform type '" + transformType + "' on '" + path +
                 "'; a plain Transform stands in");
      entry = Templates::Find("Transform");
    }
    GameObject* g = entry->create(name, parent);
    // The tree is built hidden so no hook runs before every field is in place.
    if (isRoot) {
      // Recorded before the rest of the node is read, so that InstantiateNode can destroy the
      // half-built tree if anything later throws.
      root_ = g;
      // Hiding the root is enough to keep everything beneath it inactive, so children can take
      // their own flags at once. The root's flag is applied by InstantiateNode at the very end.
      g->SetActive(false);
    }
    else g->SetActive(ReadBool(node, "active", true, path));
    if (const json::Json* layer = Member(node, "layer"); layer && layer->is_number_integer())
      g->SetLayer(layer->get<int>());

    if (transformNode && transformNode->is_object()) {
      ReadPlacement(*g->transform(), *transformNode, path);
      // A transform's extra fields share one object with its placement, so its reader gets the
      // whole node; SaveNode writes them the same way.
      if (entry->read) pending_.push_back({Ref<Component>(g->transform()), transformNode, &entry->read, path});
    }
    if (const json::Json* comps = Member(node, "components")) {
      if (!comps->is_array()) {
        Log::Error("Template '" + templateName_ + "': \"components\" of '" + path + "' is not an array");
      } else {
        for (const auto& c : *comps) AddComponent(*g, c, path);
      }
    }
    if (const json::Json* children = Member(node, "children")) {
      if (!children->is_array()) {
        Log::Error("Template '" + templateName_ + "': \"children\" of '" + path + "' is not an array");
      } else {
        for (const auto& child : *children) {
          // The name only serves the path in messages. A child that is no object appears as "?",
          // is logged by the inner Build and skipped, and its siblings are still built.
          std::string childName = child.is_object() ? child.value("name", std::string("GameObject")) : "?";
          Build(child, g->transform(), false, path.empty() ? childName : path + "/" + childName);
        }
      }
    }
    return g;
  }

  void ReadFields(GameObject* root) {
    TemplateReader reader(root, templateName_);
    for (auto& p : pending_) {
      Component* c = p.component.get();
      // A reader that ran earlier may have destroyed this component.
      if (!c) continue;
      reader.SetWhere(p.where);
      // Each read has its own try, so one bad set of fields leaves the components after it to be
      // read as usual.
      try {
        (*p.read)(*c, *p.fields, reader);
      } catch (const std::exception& e) {
        Log::Error("Template '" + templateName_ + "': fields of " + c->TypeName() + " on '" + p.where +
                   "': " + e.what());
      } catch (...) {  // a registered type's reader is the game's code: whatever it throws stays here
        Log::Error("Template '" + templateName_ + "': fields of " + c->TypeName() + " on '" + p.where +
                   "': an exception that is not a std::exception");
      }
    }
  }

  bool ReadBool(const json::Json& node, const char* key, bool fallback, const std::string& path) const {
    const json::Json* v = Member(node, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
      Log::Error("Template '" + templateName_ + "': \"" + key + "\" of '" + path + "' is not true or false");
      return fallback;
    }
    return v->get<bool>();
  }

 private:
  // A member written as null counts as left out, so callers need no separate test for it.
  static const json::Json* Member(const json::Json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() || it->is_null() ? nullptr : &*it;
  }

  void ReadPlacement(Transform& t, const json::Json& j, const std::string& path) {
    // One try covers all three values: a bad localPosition also skips the angles and the scale,
    // while values set before the bad one stay.
    try {
      if (auto* p = Member(j, "localPosition")) t.SetLocalPosition(ReadVector(*p, {}));
      if (auto* r = Member(j, "localEulerAngles")) t.SetLocalEulerAngles(ReadVector(*r, {}));
      if (auto* s = Member(j, "localScale")) t.SetLocalScale(ReadVector(*s, Vector3::one()));
    } catch (const std::exception& e) {
      Log::Error("Template '" + templateName_ + "': transform of '" + path + "': " + e.what());
    }
  }

  void AddComponent(GameObject& g, const json::Json& c, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Log::Error("Template '" + templateName_ + "': a component of '" + path + "' has no \"type\"");
      return;
    }
    std::string type = c["type"].get<std::string>();
    const Templates::Entry* entry = Templates::Find(type);
    if (!entry || !entry->add) {
      Log::Error("Template '" + templateName_ + "': unknown component type '" + type + "' on '" + path + "'");
      return;
    }
    Component* component = entry->add(g);
    // An add function may decline by giving null; the component's flag and fields are then
    // ignored.
    if (!component) return;
    // Set while the root is still inactive, before the fields are read.
    if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(ReadBool(c, "enabled", true, path));
    if (const json::Json* fields = Member(c, "fields"); fields && entry->read)
      pending_.push_back({Ref<Component>(component), fields, &entry->read, path});
  }

  const std::string& templateName_;
  std::vector<PendingRead> pending_;

 public:
  GameObject* root_ = nullptr;
};

// Walks the tree without recursion (a hostile file may nest deeper than the stack) and stops at the first limit
// passed; the text says which.
std::string CheckLimits(const json::Json& top) {
  // The top node counts as level 1, and both tests use >, so a tree exactly at a limit passes.
  std::vector<std::pair<const json::Json*, int>> stack{{&top, 1}};
  int objects = 0;
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > kMaxTemplateDepth) return "objects nest deeper than " + std::to_string(kMaxTemplateDepth) + " levels";
    if (++objects > kMaxTemplateObjects) return "more than " + std::to_string(kMaxTemplateObjects) + " objects";
    // Entries that are no objects have already been counted here; Build reports them later.
    if (!node->is_object()) continue;
    auto children = node->find("children");
    if (children == node->end() || !children->is_array()) continue;
    for (const auto& child : *children) stack.emplace_back(&child, depth + 1);
  }
  return {};
}

// The order of steps matters. Limits come first because Build recurses once per level. World
// placement is settled before the fields, so readers see the final position, and activation is
// last, so hooks find complete fields. The "(Clone)" suffix goes on only for asClone.
GameObject* InstantiateNode(const std::string& templateName, const json::Json& node, Transform* parent,
                            bool keepWorld, bool asClone) {
  if (std::string refused = CheckLimits(node); !refused.empty()) {
    Log::Error("Template '" + templateName + "' refused: " + refused);
    return nullptr;
  }
  Builder builder(templateName);
  GameObject* root = nullptr;
  try {
    root = builder.Build(node, parent, true, "");
  } catch (const std::exception& e) {
    Log::Error("Template '" + templateName + "': " + e.what());
    if (builder.root_) Object::DestroyImmediate(builder.root_);
    return nullptr;
  } catch (...) {
    Log::Error("Template '" + templateName + "': an exception that is not a std::exception");
    if (builder.root_) Object::DestroyImmediate(builder.root_);
    return nullptr;
  }
  // Null here means the top node is no JSON object, which Build has already logged.
  if (!root) return nullptr;
  if (asClone) root->SetName(root->name() + "(Clone)");
  if (keepWorld && parent) {
    Transform* t = root->transform();
    // The file's placement is taken as a world placement instead of a local one: x = 5 under an
    // unrotated, unscaled parent at x = 10 would stand at 15, and SetPosition puts it at 5. The
    // scale stays local.
    Vector3 position = t->localPosition();
    Quaternion rotation = t->localRotation();
    t->SetPosition(position);
    t->SetRotation(rotation);
  }
  builder.ReadFields(root);
  // A field reader may have destroyed the root, so it is switched on only if still alive.
  if (root->alive()) root->SetActive(builder.ReadBool(node, "active", true, ""));
  return root;
}

// The counterpart of Build: it writes the members Build reads, so a saved tree can be instantiated
// again. It recurses once per level and relies on Templates::Save having checked the limits.
json::Json SaveNode(const GameObject& g, const TemplateWriter& writer) {
  json::Json node = json::Json::object();
  node["name"] = g.name();
  node["active"] = g.activeSelf();
  node["layer"] = g.layer();
  const Transform& t = *g.transform();
  json::Json transform = json::Json::object();
  std::string transformType = t.TypeName();
  transform["type"] = transformType;
  transform["localPosition"] = WriteVector(t.localPosition());
  transform["localEulerAngles"] = WriteVector(t.localEulerAngles());
  transform["localScale"] = WriteVector(t.localScale());
  if (const Templates::Entry* e = Templates::Find(transformType); e && e->write) {
    json::Json extra = json::Json::object();
    e->write(t, extra, writer);
    // Extra fields go straight into the transform's own object, where Build's reader looks for
    // them. A key equal to a placement key would overwrite it.
    for (auto& [k, v] : extra.items()) transform[k] = v;
  }
  node["transform"] = std::move(transform);
  json::Json comps = json::Json::array();
  for (const auto& c : g.components()) {
    // The transform is in the component list as well but has its own member in the node.
    // Components already marked for destruction are not saved.
    if (c.get() == &t || c->IsMarkedForDestroy()) continue;
    std::string type = c->TypeName();
    const Templates::Entry* e = Templates::Find(type);
    // Without an add function Build could not bring the component back, so it is left out with a
    // warning and the rest is saved.
    if (!e || !e->add) {
      Log::Warning("Saving template '" + g.name() + "': component type '" + type + "' is not registered; left out");
      continue;
    }
    json::Json comp = json::Json::object();
    comp["type"] = type;
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) comp["enabled"] = b->enabled();
    if (e->write) {
      json::Json fields = json::Json::object();
      e->write(*c, fields, writer);
      comp["fields"] = std::move(fields);
    }
    comps.push_back(std::move(comp));
  }
  node["components"] = std::move(comps);
  json::Json children = json::Json::array();
  for (const Transform* child : t.children()) children.push_back(SaveNode(*child->gameObject(), writer));
  node["children"] = std::move(children);
  return node;
}

}  // namespace

// A null reference gives null, "" gives the root, and other text is a path below the root. A path
// that leads nowhere is only logged, while a value of the wrong type throws and ends that
// component's read in ReadFields.
GameObject* TemplateReader::FindObject(const json::Json& ref) const {
  if (ref.is_null()) return nullptr;
  if (!ref.is_string()) throw json::ReadError("an object reference is a path text");
  std::string path = ref.get<std::string>();
  if (path.empty()) return root_;
  Transform* t = root_->transform()->Find(path);
  if (!t) {
    Log::Error("Template '" + templateName_ + "': no object at '" + path + "'");
    return nullptr;
  }
  return t->gameObject();
}

void TemplateReader::Error(std::string_view component, std::string_view what) const {
  Log::Error("Template '" + templateName_ + "': " + std::string(component) + " on '" + where_ + "': " + std::string(what));
}

// The reverse of FindObject: the root becomes "", an object below it its path, and an object
// outside the saved tree becomes null, since a template can refer only to its own objects.
json::Json TemplateWriter::PathOf(const GameObject* object) const {
  if (!object || !root_) return nullptr;
  std::string path = PathBelow(root_, object);
  if (path == "\x01") return nullptr;
  return path;
}

void Templates::Register(std::string typeName, Entry entry) {
  std::lock_guard lock(RegistryMutex());
  // A name registered before gets the new entry in its place.
  Registry()[std::move(typeName)] = std::move(entry);
}

// The pointer is used after the lock is released. Map nodes do not move when other types are
// added, so it stays valid, and registering the same name again changes the entry it points to.
const Templates::Entry* Templates::Find(std::string_view typeName) {
  std::lock_guard lock(RegistryMutex());
  auto& r = Registry();
  auto it = r.find(typeName);
  return it == r.end() ? nullptr : &it->second;
}

bool Templates::IsRegistered(std::string_view typeName) { return Find(typeName) != nullptr; }

json::Json Templates::Save(const GameObject& root) {
  // Saving recurses once per level, so a tree past the limits a template may have is refused before it starts.
  std::vector<std::pair<const Transform*, int>> stack{{root.transform(), 1}};
  int objects = 0;
  while (!stack.empty()) {
    auto [t, depth] = stack.back();
    stack.pop_back();
    std::string refused;
    if (depth > kMaxTemplateDepth) refused = "objects nest deeper than " + std::to_string(kMaxTemplateDepth) + " levels";
    // When both limits are passed at one object, the count is the reason that gets reported.
    if (++objects > kMaxTemplateObjects) refused = "more than " + std::to_string(kMaxTemplateObjects) + " objects";
    if (!refused.empty()) {
      Log::Error("Saving template '" + root.name() + "' refused: " + refused);
      // A refusal gives a JSON null, whereas a successful save gives an object.
      return nullptr;
    }
    for (const Transform* child : t->children()) stack.emplace_back(child, depth + 1);
  }
  return SaveNode(root, TemplateWriter(&root));
}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::Parse(std::string name, std::string_view text) {
  try {
    json::Json root = json::ParseTree(text);
    // Only the top is checked here. The limits and the members of each object are looked at when
    // the template is instantiated.
    if (!root.is_object()) {
      Log::Error("Template '" + name + "': the file's top is not a JSON object");
      return nullptr;
    }
    return std::make_shared<GameObjectTemplate>(std::move(name), std::move(root));
  } catch (const std::exception& e) {
    Log::Error("Template '" + name + "': " + e.what());
    return nullptr;
  }
}

GameObject* GameObjectTemplate::Instantiate(Transform* parent, bool keepWorld) const {
  // A caller may still hold the template after it was unloaded; the mark makes it refuse instead
  // of building from dropped content.
  if (!alive()) {
    Log::Error("Instantiate: template '" + name() + "' was unloaded");
    return nullptr;
  }
  return InstantiateNode(name(), root_, parent, keepWorld, true);
}

std::shared_ptr<SceneAsset> SceneAsset::Parse(std::string name, std::string_view text) {
  try {
    json::Json root = json::ParseTree(text);
    // A top that is no object also yields end(), so the next test covers a wrong top and a missing
    // "roots" alike.
    auto it = root.is_object() ? root.find("roots") : root.end();
    if (it == root.end() || !it->is_array()) {
      Log::Error("Scene '" + name + "': expected an object with a \"roots\" array");
      return nullptr;
    }
    return std::make_shared<SceneAsset>(std::move(name), std::move(*it));
  } catch (const std::exception& e) {
    Log::Error("Scene '" + name + "': " + e.what());
    return nullptr;
  }
}

void SceneAsset::Build() const {
  // Each root is instantiated by itself: the limits apply per root, a refused one is logged and
  // the others are still built. Names stay as written, without "(Clone)".
  for (const auto& node : roots_) InstantiateNode(name(), node, nullptr, false, false);
}

}  // namespace engine
