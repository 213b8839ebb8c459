#pragma once
// A component's template fields as one table of getter/setter pairs, from which both its reader and its writer
// are made:
//
//   FieldTable<Slider>()
//       .Value("minValue", &Slider::minValue, &Slider::SetMinValue)
//       .Enum("direction", &Slider::direction, &Slider::SetDirection, {"LeftToRight", "RightToLeft", ...})
//       .Ref("fillRect", &Slider::fillRect, &Slider::SetFillRect)
//       .Register("Slider");
//
// Fields are applied in table order (anchors before positions), whatever order the file lists them in. A field
// the table does not know, or one whose value has the wrong type or an unknown enum name, is logged with the
// template, the object's path and the field; a bad field keeps its default. References name objects of the same
// template by path; assets by name, through a resolver.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/TypeName.h"

namespace engine::templates {

using json::Json;

// Values as template JSON: numbers, texts, true/false; vectors and colours as arrays ([x, y], [x, y, z],
// [r, g, b, a], [x, y, width, height]). Reading throws json::ReadError.
bool ReadBool(const Json& j);
int ReadInt(const Json& j);
float ReadFloat(const Json& j);
std::string ReadString(const Json& j);
Vector2 ReadVector2(const Json& j);
Vector3 ReadVector3(const Json& j);
Color ReadColor(const Json& j);
Rect ReadRect(const Json& j);
Json FloatJson(float v);
Json ToJson(Vector2 v);
Json ToJson(Vector3 v);
Json ToJson(Color c);
Json ToJson(Rect r);
// The index of `j`'s text among `names`; throws for another text or a non-text.
int ReadEnumIndex(const Json& j, const std::vector<std::string_view>& names);

template <class V>
V ReadValue(const Json& j) {
  if constexpr (std::is_same_v<V, bool>) return ReadBool(j);
  else if constexpr (std::is_same_v<V, int>) return ReadInt(j);
  else if constexpr (std::is_same_v<V, float>) return ReadFloat(j);
  else if constexpr (std::is_same_v<V, std::string>) return ReadString(j);
  else if constexpr (std::is_same_v<V, Vector2>) return ReadVector2(j);
  else if constexpr (std::is_same_v<V, Vector3>) return ReadVector3(j);
  else if constexpr (std::is_same_v<V, Color>) return ReadColor(j);
  else if constexpr (std::is_same_v<V, Rect>) return ReadRect(j);
  else static_assert(!sizeof(V), "no template form for this value type");
}

template <class V>
Json WriteValue(const V& v) {
  if constexpr (std::is_same_v<V, float>) return FloatJson(v);
  else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, std::string>) return v;
  else return ToJson(v);
}

template <class T>
class FieldTable {
 public:
  using ReadFn = std::function<void(T&, const Json&, const TemplateReader&)>;
  using WriteFn = std::function<void(const T&, Json&, const TemplateWriter&)>;

  // Any field: `read` throws json::ReadError (or logs through the reader) and leaves the component as it was.
  FieldTable& Field(std::string name, ReadFn read, WriteFn write) {
    fields_.push_back({std::move(name), std::move(read), std::move(write)});
    return *this;
  }

  // A plain value through a getter and a setter (member functions, member pointers or callables).
  template <class G, class S>
  FieldTable& Value(std::string name, G get, S set) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    return Field(
        name, [set](T& t, const Json& j, const TemplateReader&) { Assign(set, t, ReadValue<V>(j)); },
        [get, name](const T& t, Json& out, const TemplateWriter&) { out[name] = WriteValue<V>(std::invoke(get, t)); });
  }

  // An enum written as the text of its value; `names` in the enum's order from 0.
  template <class G, class S>
  FieldTable& Enum(std::string name, G get, S set, std::vector<std::string_view> list) {
    using E = std::decay_t<std::invoke_result_t<G, const T&>>;
    return Field(
        name, [set, list](T& t, const Json& j, const TemplateReader&) { Assign(set, t, static_cast<E>(ReadEnumIndex(j, list))); },
        [get, name, list](const T& t, Json& out, const TemplateWriter&) {
          auto i = static_cast<size_t>(std::invoke(get, t));
          out[name] = i < list.size() ? Json(list[i]) : Json(static_cast<int>(i));
        });
  }

  // A reference to an object of the same template (C = GameObject) or to a component on it, by path. A path
  // that leads nowhere, or to an object without such a component, is logged and leaves the field empty.
  template <class G, class S>
  FieldTable& Ref(std::string name, G get, S set) {
    using C = std::remove_pointer_t<std::decay_t<std::invoke_result_t<G, const T&>>>;
    return Field(
        name,
        [set, name](T& t, const Json& j, const TemplateReader& r) {
          GameObject* g = r.FindObject(j);
          C* c = nullptr;
          if constexpr (std::is_same_v<C, GameObject>) c = g;
          else if (g) {
            c = g->GetComponent<C>();
            if (!c) r.Error(t.TypeName(), "field '" + name + "': the object at '" + j.get<std::string>() +
                                              "' has no " + TypeNameOf<C>());
          }
          Assign(set, t, c);
        },
        [get, name](const T& t, Json& out, const TemplateWriter& w) {
          C* c = std::invoke(get, t);
          if constexpr (std::is_same_v<C, GameObject>) out[name] = w.PathOf(c);
          else out[name] = w.PathOf(c ? c->gameObject() : nullptr);
        });
  }

  // An asset by name. `find` gives null for a name it does not know: that is logged and the field stays empty.
  // `nameOf` gives the name to save ("" for none, saved as null).
  template <class G, class S, class Find, class NameOf>
  FieldTable& Asset(std::string name, G get, S set, Find find, NameOf nameOf, std::string kind) {
    return Field(
        name,
        [set, find, name, kind](T& t, const Json& j, const TemplateReader& r) {
          std::string assetName = ReadString(j);
          auto asset = find(assetName);
          if (!asset) {
            r.Error(t.TypeName(), "field '" + name + "': no " + kind + " named '" + assetName + "'");
            return;
          }
          Assign(set, t, asset);
        },
        [get, nameOf, name](const T& t, Json& out, const TemplateWriter&) {
          std::string n = nameOf(std::invoke(get, t));
          out[name] = n.empty() ? Json(nullptr) : Json(n);
        });
  }

  // Members of the same object that other code reads (a transform's type and placement).
  FieldTable& Ignore(std::vector<std::string> keys) {
    ignored_ = std::move(keys);
    return *this;
  }

  ReadFn Reader() const {
    auto fields = fields_;
    auto ignored = ignored_;
    return [fields, ignored](T& t, const Json& j, const TemplateReader& r) {
      if (!j.is_object()) {
        r.Error(t.TypeName(), "\"fields\" is not an object");
        return;
      }
      for (const auto& [key, value] : j.items()) {
        bool known = std::find(ignored.begin(), ignored.end(), key) != ignored.end();
        for (const auto& f : fields) known = known || f.name == key;
        if (!known) r.Error(t.TypeName(), "unknown field '" + key + "'");
      }
      for (const auto& f : fields) {
        auto it = j.find(f.name);
        if (it == j.end() || it->is_null()) continue;
        try {
          f.read(t, *it, r);
        } catch (const std::exception& e) {
          r.Error(t.TypeName(), "field '" + f.name + "': " + e.what() + "; it keeps its default");
        }
      }
    };
  }
  WriteFn Writer() const {
    auto fields = fields_;
    return [fields](const T& t, Json& out, const TemplateWriter& w) {
      for (const auto& f : fields) f.write(t, out, w);
    };
  }

  void Register(std::string typeName) const { Templates::RegisterComponent<T>(std::move(typeName), Reader(), Writer()); }
  // The transform node's own members (type and placement) are read by the template builder.
  void RegisterTransform(std::string typeName) {
    Ignore({"type", "localPosition", "localEulerAngles", "localScale"});
    Templates::RegisterTransform<T>(std::move(typeName), Reader(), Writer());
  }

 private:
  struct Entry {
    std::string name;
    ReadFn read;
    WriteFn write;
  };

  template <class S, class V>
  static void Assign(const S& set, T& t, V&& v) {
    if constexpr (std::is_member_object_pointer_v<S>) t.*set = std::forward<V>(v);
    else std::invoke(set, t, std::forward<V>(v));
  }
  template <class C>
  static std::string TypeNameOf();

  std::vector<Entry> fields_;
  std::vector<std::string> ignored_;
};

template <class T>
template <class C>
std::string FieldTable<T>::TypeNameOf() {
  return ShortTypeName(typeid(C));
}

}  // namespace engine::templates
