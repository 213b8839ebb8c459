#pragma once
// Record types of tuning assets, by name. The game registers each type its tuning files name:
//
//   engine::json::TuningRecords::Register<MaterialScriptableObject>("MaterialScriptableObject");
//
// and a file {"type": "MaterialScriptableObject", "fields": {...}} then reads as that record (JSON_RECORD rules:
// missing members keep their defaults). The registry describes the program, not a run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/json/JsonRecord.h"

namespace engine::json {

// A record read from a tuning file: its type and the value.
struct TuningRecord {
  std::type_index type = typeid(void);
  std::shared_ptr<const void> value;
  template <class T>
  const T* As() const {
    return type == typeid(T) ? static_cast<const T*>(value.get()) : nullptr;
  }
};

class TuningRecords {
 public:
  // Throws ReadError.
  using Reader = std::function<TuningRecord(const Json& fields)>;

  template <class T>
    requires detail::Record<T>
  static void Register(std::string typeName) {
    Add(std::move(typeName), [](const Json& fields) {
      auto value = std::make_shared<T>();
      FromJson(fields, *value);
      return TuningRecord{typeid(T), std::move(value)};
    });
  }
  static bool IsRegistered(std::string_view typeName);
  // The record of a tuning file's tree; false with the reason when the type is unknown or a field does not read.
  static bool Read(const Json& file, TuningRecord& out, std::string& error);

 private:
  static void Add(std::string typeName, Reader reader);
};

}  // namespace engine::json
