/*
 * Keeps text values by key in the App's module state and tells listeners after a change. The JSON
 * entry points all end in Load, which converts the whole object into a separate map first and
 * merges it only when every member is acceptable, so a refused document changes nothing and
 * notifies nobody.
 */
#include "engine/services/RemoteSettings.h"

#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"

#include "engine/core/App.h"
#include "engine/core/Contain.h"

namespace engine {

namespace {

struct RemoteSettingsState final : Module {
  std::map<std::string, std::string, std::less<>> values;
  std::vector<std::pair<int, std::function<void()>>> listeners;
  // Ids start at 1 and are not reused, so an old id cannot remove a later listener.
  int nextId = 1;
};

RemoteSettingsState& Remote() { return Use<RemoteSettingsState>(); }

void Notify() {
  // A listener removed during the round is therefore still called in it, and one added waits for
  // the next change.
  auto listeners = Remote().listeners;  // a listener may add or remove listeners
  for (auto& [id, fn] : listeners) Contained("a remote settings listener", fn);
}

}  // namespace

std::string RemoteSettings::GetString(std::string_view key) {
  auto& values = Remote().values;
  auto it = values.find(key);
  // An absent key and a stored empty text look alike here; HasKey tells them apart.
  return it == values.end() ? std::string() : it->second;
}

bool RemoteSettings::HasKey(std::string_view key) { return Remote().values.contains(key); }

void RemoteSettings::Set(std::string key, std::string value) {
  Remote().values.insert_or_assign(std::move(key), std::move(value));
  Notify();
}

void RemoteSettings::Clear() {
  Remote().values.clear();
  Notify();
}

bool RemoteSettings::LoadJson(std::string_view json, std::string* error) { return Load(json, error, true); }
bool RemoteSettings::LoadDefaults(std::string_view json, std::string* error) { return Load(json, error, false); }

bool RemoteSettings::Load(std::string_view json, std::string* error, bool replace) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  json::Json tree;
  try {
    tree = json::ParseTree(json);
  } catch (const json::ReadError& e) {
    return fail(std::string("remote settings: not valid JSON (") + e.what() + ")");
  }
  if (!tree.is_object()) return fail("remote settings: not a JSON object");
  std::map<std::string, std::string, std::less<>> read;
  // Numbers and booleans become their JSON text: 3 gives "3", true gives "true". Null, arrays and
  // nested objects refuse the whole document.
  for (auto& [key, value] : tree.items()) {
    if (value.is_string())
      read[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean())
      read[key] = value.dump();
    else
      return fail("remote settings: \"" + key + "\" is neither text, a number nor a boolean");
  }
  auto& values = Remote().values;
  for (auto& [key, value] : read) {
    // With "full_on=1" stored and "full_on=0" loaded, replacing gives "full_on=0", while
    // try_emplace leaves "full_on=1".
    if (replace) values.insert_or_assign(key, std::move(value));
    else values.try_emplace(key, std::move(value));
  }
  // Once per load, however many keys it held.
  Notify();
  return true;
}

bool RemoteSettings::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "remote settings: cannot read " + file.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadJson(text.str(), error);
}

int RemoteSettings::AddUpdatedListener(std::function<void()> listener) {
  auto& s = Remote();
  s.listeners.emplace_back(s.nextId, std::move(listener));
  return s.nextId++;
}

void RemoteSettings::RemoveUpdatedListener(int id) {
  std::erase_if(Remote().listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
