#pragma once
// Small records several features share.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/foundation/Reflection.h"

namespace engine {
class Text;
}

// A countdown of the main screen: the label shows what is left of `duration` seconds from `startTime`.
struct DelayObject {
  int startTime = 0;  // clock seconds
  int duration = 0;   // seconds
  engine::Ref<engine::Text> label;
};

// A row of the open-link survey activity, read from remote JSON with these keys. The times are wall-clock
// texts of the device's time zone.
struct OpenUrlActiveClass {
  engine::OrderedMap<std::string, std::string> title;    // language code → text
  std::string startTime;
  std::string endTime;
  engine::OrderedMap<std::string, std::string> content;  // language code → text
  engine::OrderedMap<std::string, int> rewards;          // reward name → amount
  std::string url;
  std::string level;
  JSON_RECORD(OpenUrlActiveClass, title, startTime, endTime, content, rewards, url, level)
};

// A flying icon of the event-island rush panel.
struct IconProp {
  std::vector<engine::Vector3> waypoints;
  engine::Ref<engine::GameObject> go;
  int iconAni = 0;
  float dis = 0.0f;
};

// Marks the extension functions that belong to the public helper set; it has no effect at run time.
class PropertyAPIAttribute : public reflection::Attribute {};
