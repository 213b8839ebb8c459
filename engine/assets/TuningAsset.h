#pragma once
// A tuning asset (".asset"): one typed record, {"type": "<registered record type>", "fields": {...}}, read
// through engine::json::TuningRecords. Read-only once loaded.
//
//   auto data = Resources::Load<TuningAsset>("MaterialData");
//   const MaterialScriptableObject* values = data ? data->As<MaterialScriptableObject>() : nullptr;
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/json/TuningRecords.h"

namespace engine {

inline constexpr std::string_view kTuningExtension = ".asset";

class TuningAsset final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Tuning;
  TuningAsset(std::string name, std::string typeName, json::TuningRecord record)
      : Asset(std::move(name)), typeName_(std::move(typeName)), record_(std::move(record)) {}
  AssetKind kind() const override { return kKind; }
  const std::string& typeName() const { return typeName_; }
  // Null when the record is of another type.
  template <class T>
  const T* As() const {
    return record_.As<T>();
  }

  // Null, logged with the reason, when the text is no tuning file, its type is unknown or a field is wrong.
  static std::shared_ptr<TuningAsset> Parse(std::string name, std::string_view text);

 private:
  std::string typeName_;
  json::TuningRecord record_;
};

}  // namespace engine
