#pragma once
// The game's one string-keyed, typed event bus. A listener takes zero to three arguments; all listeners of a
// name share one signature; they run synchronously in the order added. Main thread only.
//
//   PubSub::AddListener("Merge", this, &QuestManager::OnMerge);         // member: removed the same way
//   PubSub::AddListener<int>("coin_changed", &OnCoins);                  // free function
//   auto token = PubSub::AddListener<int>("coin_changed", [this](int v) { ... });   // lambda: keep the token
//   PubSub::RemoveListener("coin_changed", token);
//   PubSub::Broadcast("Merge", pieceId, count);                          // "text" travels as std::string
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class PubSub {
  // Argument types as the bus compares them: decayed, with C strings carried as std::string.
  template <class T>
  using Norm = std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>,
                                  std::string, std::decay_t<T>>;

 public:
  class ListenerException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  class BroadcastException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Returned by every AddListener; removes that registration again.
  struct Token {
    uint64_t id = 0;
    const std::type_info* signature = nullptr;
    explicit operator bool() const { return id != 0; }
  };

  // Free functions (a null function adds an entry that holds no listener).
  template <class... A>
  static Token AddListener(std::string_view name, void (*fn)(A...)) {
    return Add<Norm<A>...>(name, KeyOf(fn), fn ? Call<A...>([fn](const Norm<A>&... a) { fn(a...); }) : nullptr);
  }
  // Member functions of an object.
  template <class C, class... A>
  static Token AddListener(std::string_view name, C* object, void (C::*fn)(A...)) {
    return Add<Norm<A>...>(name, KeyOf(object, fn),
                           Call<A...>([object, fn](const Norm<A>&... a) { (object->*fn)(a...); }));
  }
  template <class C, class... A>
  static Token AddListener(std::string_view name, const C* object, void (C::*fn)(A...) const) {
    return Add<Norm<A>...>(name, KeyOf(object, fn),
                           Call<A...>([object, fn](const Norm<A>&... a) { (object->*fn)(a...); }));
  }
  // Any other callable (a lambda); give the argument types explicitly and keep the token to remove it.
  template <class... A, class F>
    requires(!std::is_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, const Norm<A>&...>)
  static Token AddListener(std::string_view name, F&& callable) {
    std::function<void(const Norm<A>&...)> fn(std::forward<F>(callable));
    Key key{};
    return Add<Norm<A>...>(name, key, fn ? Call<A...>(std::move(fn)) : nullptr);
  }

  template <class... A>
  static void RemoveListener(std::string_view name, void (*fn)(A...)) {
    Remove(name, typeid(Signature<Norm<A>...>), SignatureName<Norm<A>...>(), KeyOf(fn), 0);
  }
  template <class C, class... A>
  static void RemoveListener(std::string_view name, C* object, void (C::*fn)(A...)) {
    Remove(name, typeid(Signature<Norm<A>...>), SignatureName<Norm<A>...>(), KeyOf(object, fn), 0);
  }
  template <class C, class... A>
  static void RemoveListener(std::string_view name, const C* object, void (C::*fn)(A...) const) {
    Remove(name, typeid(Signature<Norm<A>...>), SignatureName<Norm<A>...>(), KeyOf(object, fn), 0);
  }
  static void RemoveListener(std::string_view name, const Token& token);

  // Arguments are matched by type: Broadcast("x", 5) reaches int listeners, Broadcast("x", "a") string ones.
  template <class... A>
  static void Broadcast(std::string_view name, const A&... args) {
    static_assert(sizeof...(A) <= 3, "PubSub events carry at most three arguments");
    BroadcastTyped<Norm<A>...>(name, Normalize(args)...);
  }

  static void MarkAsPermanent(std::string_view name);
  static void Cleanup();
  static void PrintEventTable();

  // Internal steps, kept by name.
  static void OnListenerAdding(std::string_view name, const std::type_info& type, const std::string& typeName);
  static void OnListenerRemoving(std::string_view name, const std::type_info& type, const std::string& typeName);
  static void OnListenerRemoved(std::string_view name);
  static void OnBroadcasting(std::string_view /*name*/) {}
  static BroadcastException CreateBroadcastSignatureException(std::string_view name);

 private:
  template <class T>
  static decltype(auto) Normalize(const T& v) {
    if constexpr (std::is_same_v<Norm<T>, std::string> && !std::is_same_v<std::decay_t<T>, std::string>)
      return std::string(v);
    else
      return (v);
  }
  template <class... A>
  struct Signature {};

  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 16> fn{};
    bool operator==(const Key& o) const { return object == o.object && fn == o.fn; }
  };
  template <class F>
  static Key KeyOf(F fn) {
    static_assert(sizeof(F) <= 16);
    Key k;
    std::memcpy(k.fn.data(), &fn, sizeof(F));
    return k;
  }
  template <class C, class F>
  static Key KeyOf(const C* object, F fn) {
    Key k = KeyOf(fn);
    k.object = object;
    return k;
  }

  template <class... A>
  struct Listener {
    uint64_t id;
    Key key;
    std::function<void(const A&...)> fn;
  };
  template <class... A>
  using List = std::vector<Listener<A...>>;

  template <class... A, class F>
  static std::function<void(const Norm<A>&...)> Call(F&& f) {
    return std::function<void(const Norm<A>&...)>(std::forward<F>(f));
  }

  struct Entry;
  using Remover = void (*)(Entry&, Key, uint64_t);
  struct Entry {
    const std::type_info* type = nullptr;  // null while the entry holds no listener
    Remover remover = nullptr;             // drops one registration from a list of this entry's type
    std::string typeName;
    std::shared_ptr<const void> list;      // const List<...>, replaced on every change
    size_t count = 0;
  };

  static Entry* Find(std::string_view name);
  static Entry& FindOrCreate(std::string_view name);
  static void Erase(std::string_view name);
  static uint64_t NextId();
  static void EnsureKeeper();
  static std::string TypeName(const std::type_info& type);

  template <class... A>
  static std::string SignatureName() {
    std::string s = "Callback";
    if constexpr (sizeof...(A) > 0) {
      s += "<";
      bool first = true;
      ((s += (first ? "" : ", ") + TypeName(typeid(A)), first = false), ...);
      s += ">";
    }
    return s;
  }

  template <class... A>
  static Token Add(std::string_view name, Key key, std::function<void(const A&...)> fn) {
    EnsureKeeper();
    const std::type_info& type = typeid(Signature<A...>);
    std::string typeName = SignatureName<A...>();
    Entry& e = FindOrCreate(name);
    if (!fn) return {};  // an empty listener leaves the entry as it is
    OnListenerAdding(name, type, typeName);
    auto next = std::make_shared<List<A...>>();
    if (e.list) *next = *static_cast<const List<A...>*>(e.list.get());
    uint64_t id = NextId();
    next->push_back({id, key, std::move(fn)});
    e.type = &type;
    e.remover = &RemoveWhere<A...>;
    e.typeName = std::move(typeName);
    e.count = next->size();
    e.list = std::move(next);
    return Token{id, &type};
  }

  template <class... A>
  static void RemoveWhere(Entry& e, Key key, uint64_t id) {
    // Lambdas carry the empty key, so it names no listener (a null function was never added): they go by token.
    if (!id && key == Key{}) return;
    const auto& old = *static_cast<const List<A...>*>(e.list.get());
    for (size_t i = old.size(); i-- > 0;) {
      if (id ? old[i].id == id : old[i].key == key) {
        auto next = std::make_shared<List<A...>>(old);
        next->erase(next->begin() + static_cast<long>(i));
        e.count = next->size();
        e.list = std::move(next);
        return;
      }
    }
  }

  static void Remove(std::string_view name, const std::type_info& type, const std::string& typeName, Key key,
                     uint64_t id);

  template <class... A>
  static void BroadcastTyped(std::string_view name, const A&... args) {
    EnsureKeeper();
    OnBroadcasting(name);
    Entry* e = Find(name);
    if (!e) return;
    if (!e->type || *e->type != typeid(Signature<A...>) || e->count == 0) throw CreateBroadcastSignatureException(name);
    // Hold the list being called: listeners may replace the stored one meanwhile.
    std::shared_ptr<const void> hold = e->list;
    for (const auto& l : *static_cast<const List<A...>*>(hold.get())) l.fn(args...);
  }

};
