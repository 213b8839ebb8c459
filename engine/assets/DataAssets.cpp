/*
 * Turns the text of two kinds of data file, animator controllers and tuning records, into shared
 * assets. Either parser answers a refused file with one logged error and a null pointer.
 */
#include "engine/animation/AnimatorControllerFile.h"
#include "engine/assets/ControllerAsset.h"
#include "engine/assets/TuningAsset.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<ControllerAsset> ControllerAsset::Parse(std::string name, std::string_view text) {
  std::string error;
  auto controller = ReadAnimatorController(std::move(name), text, &error);
  if (!controller) {
    Log::Error(error);
    return nullptr;
  }
  return std::make_shared<ControllerAsset>(std::move(controller));
}

std::shared_ptr<TuningAsset> TuningAsset::Parse(std::string name, std::string_view text) {
  // Filled by Read when it returns false or by the catch when something throws, so both failures
  // share the one log line at the end.
  std::string error;
  try {
    json::Json tree = json::ParseTree(text);
    json::TuningRecord record;
    if (json::TuningRecords::Read(tree, record, error))
      return std::make_shared<TuningAsset>(std::move(name), tree["type"].get<std::string>(), std::move(record));
  } catch (const std::exception& e) {
    error = e.what();
  }
  Log::Error("Tuning asset '" + name + "': " + error);
  return nullptr;
}

}  // namespace engine
