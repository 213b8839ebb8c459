#pragma once
// Named members of game types, for the few callers that work by name: the CSV reader setting row members from
// header names, attribute lookups and calls of methods by name. Not a general reflection system: a type lists
// what it wants reachable once, and everything else stays plain C++.
//
//   struct Row {
//     std::string key;
//     int priority = 0;
//     static void Reflect(reflection::TypeBuilder<Row>& t) {
//       t.Attribute<TooltipAttribute>("an option row")
//           .Field("key", &Row::key)
//           .Field("priority", &Row::priority, reflection::Access::NonPublic,
//                  {reflection::MakeAttribute<RangeAttribute>(0, 10)});
//     }
//   };
//   const reflection::TypeInfo& info = reflection::TypeRegistry::Of<Row>();
//
// A type is described the first time Of<T>() asks: by its static Reflect(TypeBuilder<T>&), else by its
// JSON_RECORD fields (all public), else by its name alone. Find(typeid(x)) knows only types already described,
// so code that looks up objects by their run-time type describes the derived types at start.
#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/foundation/TextParse.h"

namespace reflection {

// Base of every attribute: a marker object attached to a type or member. Make them with MakeAttribute so that
// lookups by an attribute type given at run time know their base types.
class Attribute {
 public:
  virtual ~Attribute() = default;
};
using Attributes = std::vector<std::shared_ptr<const Attribute>>;

template <class A, class... Args>
std::shared_ptr<const Attribute> MakeAttribute(Args&&... args);

enum class Access { Public, NonPublic };
enum class MemberKind { Type, Field, Property, Method };

class TypeInfo;

class MemberInfo {
 public:
  virtual ~MemberInfo() = default;
  const std::string& name() const { return name_; }
  MemberKind kind() const { return kind_; }
  bool isPublic() const { return access_ == Access::Public; }
  const TypeInfo* declaringType() const { return declaring_; }
  const Attributes& attributes() const { return attributes_; }

 protected:
  MemberInfo(std::string name, MemberKind kind, Access access, Attributes attributes)
      : name_(std::move(name)), kind_(kind), access_(access), attributes_(std::move(attributes)) {}

 private:
  friend class TypeInfo;
  template <class T>
  friend class TypeBuilder;
  std::string name_;
  MemberKind kind_;
  Access access_;
  Attributes attributes_;
  const TypeInfo* declaring_ = nullptr;
};

// A field or a property: a value read and written on an object of the declaring type.
class FieldInfo final : public MemberInfo {
 public:
  using Getter = std::function<std::any(const void*)>;
  using Setter = std::function<void(void*, const std::any&)>;
  using TextSetter = std::function<void(void*, std::string_view)>;
  using TextGetter = std::function<std::string(const void*)>;

  FieldInfo(std::string name, MemberKind kind, Access access, Attributes attributes, const std::type_info& type,
            Getter get, Setter set, TextSetter setText, TextGetter getText)
      : MemberInfo(std::move(name), kind, access, std::move(attributes)),
        type_(type),
        get_(std::move(get)),
        set_(std::move(set)),
        setText_(std::move(setText)),
        getText_(std::move(getText)) {}

  const std::type_info& valueType() const { return type_; }
  bool canRead() const { return static_cast<bool>(get_); }
  bool canWrite() const { return static_cast<bool>(set_); }
  // `object` points at an object of the declaring type. A value of another type is std::bad_any_cast.
  std::any GetValue(const void* object) const;
  void SetValue(void* object, const std::any& value) const;
  // Through the value type's invariant text converter: bad text is std::invalid_argument, a type without a
  // converter std::logic_error.
  void SetFromText(void* object, std::string_view text) const;
  std::string GetText(const void* object) const;

 private:
  const std::type_info& type_;
  Getter get_;
  Setter set_;
  TextSetter setText_;
  TextGetter getText_;
};

class MethodInfo final : public MemberInfo {
 public:
  using Invoker = std::function<std::any(void*, std::span<const std::any>)>;
  MethodInfo(std::string name, Access access, Attributes attributes, size_t parameters, Invoker invoke)
      : MemberInfo(std::move(name), MemberKind::Method, access, std::move(attributes)),
        parameters_(parameters),
        invoke_(std::move(invoke)) {}

  size_t parameterCount() const { return parameters_; }
  // Arguments hold the parameter types exactly (decayed). The wrong count is std::invalid_argument, a wrong
  // type std::bad_any_cast; a void method returns an empty any.
  std::any Invoke(void* object, std::span<const std::any> arguments) const;

 private:
  size_t parameters_;
  Invoker invoke_;
};

struct Lookup {
  enum class Visibility { Public, NonPublic, Any };
  Visibility visibility = Visibility::Any;
  bool ignoreCase = false;
  bool searchBases = true;
};

// A member found on an object, with the object as seen by the member's declaring type.
template <class M>
struct Bound {
  const M* member = nullptr;
  void* object = nullptr;
  explicit operator bool() const { return member != nullptr; }
};

class TypeInfo final : public MemberInfo {
 public:
  TypeInfo(std::string fullName, std::type_index id, Attributes attributes)
      : MemberInfo(std::move(fullName), MemberKind::Type, Access::Public, std::move(attributes)), id_(id) {}

  // "Namespace.Type".
  const std::string& fullName() const { return name(); }
  std::type_index id() const { return id_; }
  const TypeInfo* base() const { return base_; }
  bool isInterface() const { return isInterface_; }
  bool isValueType() const { return static_cast<bool>(makeDefault_); }
  const std::vector<const TypeInfo*>& interfaces() const { return interfaces_; }
  // Declared on this type or a base.
  bool Implements(const TypeInfo& interfaceType) const;
  // Itself, a base or an implemented interface.
  bool IsAssignableTo(const TypeInfo& other) const;
  // The zero value of a value type; empty for any other.
  std::any DefaultValue() const { return makeDefault_ ? makeDefault_() : std::any(); }

  const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
  const std::vector<std::unique_ptr<FieldInfo>>& properties() const { return properties_; }
  const std::vector<std::unique_ptr<MethodInfo>>& methods() const { return methods_; }

  // First match in declaration order, this type before its bases; `object` points at an object of this type.
  Bound<FieldInfo> FindField(void* object, std::string_view name, Lookup lookup = {}) const;
  Bound<FieldInfo> FindProperty(void* object, std::string_view name, Lookup lookup = {}) const;
  // Every method of that name (overloads), nearest type first.
  std::vector<Bound<MethodInfo>> FindMethods(void* object, std::string_view name, Lookup lookup = {}) const;
  // An object of this type as its base sees it.
  const void* ToBase(const void* object) const { return toBase_ ? toBase_(const_cast<void*>(object)) : object; }
  // The member of this name and kind that `member` overrides or hides on the nearest base, if any.
  const MemberInfo* BaseMember(const MemberInfo& member) const;

 private:
  template <class T>
  friend class TypeBuilder;
  template <class M>
  Bound<M> FindIn(const std::vector<std::unique_ptr<M>> TypeInfo::*list, void* object, std::string_view name,
                  const Lookup& lookup) const;

  std::type_index id_;
  const TypeInfo* base_ = nullptr;
  void* (*toBase_)(void*) = nullptr;
  bool isInterface_ = false;
  std::function<std::any()> makeDefault_;
  std::vector<const TypeInfo*> interfaces_;
  std::vector<std::unique_ptr<FieldInfo>> fields_;
  std::vector<std::unique_ptr<FieldInfo>> properties_;
  std::vector<std::unique_ptr<MethodInfo>> methods_;
};

template <class T>
class TypeBuilder;

template <class T>
concept SelfReflecting = requires(TypeBuilder<T>& b) { T::Reflect(b); };

template <class T>
concept JsonDescribed = requires { JsonFields(static_cast<const T*>(nullptr)); };

class TypeRegistry {
 public:
  template <class T>
  static const TypeInfo& Of();
  // Types described so far.
  static const TypeInfo* Find(const std::type_info& type);
  // The run-time type of a polymorphic object, else T; null when that type was never described.
  template <class T>
  static const TypeInfo* OfObject(const T& object) {
    Of<T>();
    return Find(typeid(object));
  }

 private:
  template <class T>
  static std::unique_ptr<TypeInfo> Describe();
  static const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  static std::string NameOf(const std::type_info& type);
};

namespace detail {

template <class V>
FieldInfo::TextSetter TextSetterFor(std::function<void(void*, V)> assign) {
  if constexpr (textparse::kConvertible<V>) {
    return [assign](void* object, std::string_view text) { assign(object, textparse::ConvertTo<V>(text)); };
  } else {
    return [](void*, std::string_view) { throw std::logic_error("no text converter for this member's type"); };
  }
}

template <class V>
FieldInfo::TextGetter TextGetterFor(std::function<V(const void*)> read) {
  if constexpr (textparse::kConvertible<V>) {
    return [read](const void* object) { return textparse::ToText(read(object)); };
  } else {
    return [](const void*) -> std::string { throw std::logic_error("no text form for this member's type"); };
  }
}

template <class R, class... A, class F, size_t... I>
std::any CallWith(F&& call, std::span<const std::any> args, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    call(std::any_cast<const std::decay_t<A>&>(args[I])...);
    return {};
  } else {
    return std::any(call(std::any_cast<const std::decay_t<A>&>(args[I])...));
  }
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& Base() {
    info_.base_ = &TypeRegistry::Of<B>();
    info_.toBase_ = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    return *this;
  }
  template <class I>
    requires std::is_base_of_v<I, T>
  TypeBuilder& Implements() {
    info_.interfaces_.push_back(&TypeRegistry::Of<I>());
    return *this;
  }
  TypeBuilder& Interface() {
    info_.isInterface_ = true;
    info_.makeDefault_ = nullptr;
    return *this;
  }
  // Values (numbers, small records) default to their zero value; other types to nothing.
  TypeBuilder& ValueType(bool isValue = true) {
    if constexpr (std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>) {
      info_.makeDefault_ = isValue ? std::function<std::any()>([] { return std::any(T{}); }) : nullptr;
    }
    return *this;
  }
  template <class A, class... Args>
    requires std::is_base_of_v<reflection::Attribute, A>
  TypeBuilder& Attribute(Args&&... args) {
    info_.attributes_.push_back(MakeAttribute<A>(std::forward<Args>(args)...));
    return *this;
  }

  // U is T (or a base of T); spelled as its own parameter so that TypeBuilder<int> stays a valid type.
  template <class M, class U = T>
    requires std::is_base_of_v<U, T>
  TypeBuilder& Field(std::string name, M U::*member, Access access = Access::Public, Attributes attributes = {}) {
    std::function<void(void*, M)> assign = [member](void* o, M v) { static_cast<T*>(o)->*member = std::move(v); };
    std::function<M(const void*)> read = [member](const void* o) { return static_cast<const T*>(o)->*member; };
    auto field = std::make_unique<FieldInfo>(
        std::move(name), MemberKind::Field, access, std::move(attributes), typeid(M),
        [read](const void* o) { return std::any(read(o)); },
        [assign](void* o, const std::any& v) { assign(o, std::any_cast<const M&>(v)); },
        detail::TextSetterFor<M>(assign), detail::TextGetterFor<M>(read));
    field->declaring_ = &info_;
    info_.fields_.push_back(std::move(field));
    return *this;
  }

  // A property over a getter and an optional setter of the type.
  template <class R, class S = std::nullptr_t, class U = T>
    requires std::is_base_of_v<U, T>
  TypeBuilder& Property(std::string name, R (U::*getter)() const, S setter = nullptr, Access access = Access::Public,
                        Attributes attributes = {}) {
    using V = std::decay_t<R>;
    std::function<V(const void*)> read = [getter](const void* o) { return V((static_cast<const T*>(o)->*getter)()); };
    std::function<void(void*, V)> assign;
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      assign = [setter](void* o, V v) { (static_cast<T*>(o)->*setter)(std::move(v)); };
    }
    auto property = std::make_unique<FieldInfo>(
        std::move(name), MemberKind::Property, access, std::move(attributes), typeid(V),
        [read](const void* o) { return std::any(read(o)); },
        assign ? FieldInfo::Setter([assign](void* o, const std::any& v) { assign(o, std::any_cast<const V&>(v)); })
               : FieldInfo::Setter(),
        assign ? detail::TextSetterFor<V>(assign) : FieldInfo::TextSetter(), detail::TextGetterFor<V>(read));
    property->declaring_ = &info_;
    info_.properties_.push_back(std::move(property));
    return *this;
  }

  template <class R, class U, class... A>
    requires std::is_base_of_v<U, T>
  TypeBuilder& Method(std::string name, R (U::*method)(A...), Access access = Access::Public,
                      Attributes attributes = {}) {
    return AddMethod<R, A...>(std::move(name), access, std::move(attributes),
                              [method](void* o, std::span<const std::any> args) {
                                auto call = [&](const std::decay_t<A>&... a) { return (static_cast<T*>(o)->*method)(a...); };
                                return detail::CallWith<R, A...>(call, args, std::index_sequence_for<A...>{});
                              });
  }
  template <class R, class U, class... A>
    requires std::is_base_of_v<U, T>
  TypeBuilder& Method(std::string name, R (U::*method)(A...) const, Access access = Access::Public,
                      Attributes attributes = {}) {
    return AddMethod<R, A...>(std::move(name), access, std::move(attributes),
                              [method](void* o, std::span<const std::any> args) {
                                auto call = [&](const std::decay_t<A>&... a) { return (static_cast<const T*>(o)->*method)(a...); };
                                return detail::CallWith<R, A...>(call, args, std::index_sequence_for<A...>{});
                              });
  }

 private:
  template <class R, class... A>
  TypeBuilder& AddMethod(std::string name, Access access, Attributes attributes, MethodInfo::Invoker invoke) {
    auto m = std::make_unique<MethodInfo>(std::move(name), access, std::move(attributes), sizeof...(A), std::move(invoke));
    m->declaring_ = &info_;
    info_.methods_.push_back(std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
std::unique_ptr<TypeInfo> TypeRegistry::Describe() {
  auto info = std::make_unique<TypeInfo>(NameOf(typeid(T)), std::type_index(typeid(T)), Attributes{});
  TypeBuilder<T> builder(*info);
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) builder.ValueType();
  if constexpr (SelfReflecting<T>) {
    T::Reflect(builder);
  } else if constexpr (JsonDescribed<T>) {
    std::apply([&](const auto&... field) { (builder.Field(std::string(field.name), field.member), ...); },
               JsonFields(static_cast<const T*>(nullptr)));
  }
  return info;
}

template <class A, class... Args>
std::shared_ptr<const Attribute> MakeAttribute(Args&&... args) {
  static_assert(std::is_base_of_v<Attribute, A>, "attributes derive from reflection::Attribute");
  TypeRegistry::Of<A>();
  return std::make_shared<const A>(std::forward<Args>(args)...);
}

template <class T>
const TypeInfo& TypeRegistry::Of() {
  using U = std::remove_cv_t<T>;
  static const TypeInfo& info = Add(Describe<U>());
  return info;
}

}  // namespace reflection
