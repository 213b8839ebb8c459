/*
 * Keeps one process-wide map from type names to readers and uses it to turn a parsed tuning file
 * into a typed record. Read takes the name from "type", gets that reader through Find and runs it
 * on "fields". One mutex guards the map for both adding and looking up.
 */
#include "engine/json/TuningRecords.h"

#include <map>
#include <mutex>

namespace engine::json {
namespace {
struct Registry {
  std::mutex mutex;
  std::map<std::string, TuningRecords::Reader, std::less<>> readers;
};
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
TuningRecords::Reader Find(std::string_view typeName) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.readers.find(typeName);
  // Returns a copy, so the reader runs after the lock is released; an unknown name gives an empty
  // function, which tests false.
  return it == r.readers.end() ? TuningRecords::Reader{} : it->second;
}
}  // namespace

void TuningRecords::Add(std::string typeName, Reader reader) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.readers[std::move(typeName)] = std::move(reader);
}

bool TuningRecords::IsRegistered(std::string_view typeName) { return static_cast<bool>(Find(typeName)); }

bool TuningRecords::Read(const Json& file, TuningRecord& out, std::string& error) {
  auto type = file.is_object() ? file.find("type") : file.end();
  if (type == file.end() || !type->is_string()) {
    error = "expected an object with a \"type\" text";
    return false;
  }
  const std::string& name = type->get_ref<const std::string&>();
  Reader reader = Find(name);
  if (!reader) {
    error = "no record type '" + name + "' is registered";
    return false;
  }
  auto fields = file.find("fields");
  const Json none = Json::object();
  try {
    // Assigned only once the reader has returned, so a ReadError leaves out as it was.
    out = reader(fields == file.end() ? none : *fields);
    return true;
  } catch (const ReadError& e) {
    error = name + ": " + e.what();
    return false;
  }
}

}  // namespace engine::json
