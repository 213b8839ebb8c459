#pragma once
// Base of every scene object and component. The world owns them; everyone else holds Ref<T>, a weak handle
// that reads null once its target has really been destroyed (Destroy only marks until the end of the frame).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Object;

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return id_; }
  // False once the object has been torn down. A marked object (Destroy, not yet done) is still alive.
  bool alive() const { return life_->alive; }
  bool IsMarkedForDestroy() const { return marked_; }

  // Marks for destruction at the end of the frame, or after `delay` scaled seconds.
  static void Destroy(Object* object, float delay = 0.0f);
  static void DestroyImmediate(Object* object);

  const std::shared_ptr<detail::Life>& life() const { return life_; }

 protected:
  explicit Object(std::string name = {});
  // A copy is a new object with the same name (used when cloning templates).
  Object(const Object& other);

 private:
  friend class World;
  std::string name_;
  int id_;
  bool marked_ = false;
  std::shared_ptr<detail::Life> life_;
};

// Weak handle: get() is null once the target is destroyed. Cheap to copy and test.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) : ptr_(target), life_(target ? target->life() : nullptr) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

// Original → copy, handed to components after a clone so their in-template references point into the copy.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* target = ref.get()) {
      if (Object* copy = Find(target)) ref = Ref<T>(dynamic_cast<T*>(copy));
    }
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
