#pragma once
// Small records several features share.
#include <cstdint>
#include <map>
#include <optional>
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

// The player's figures taken at each pause, kept in the player record for the resume report (the field names are
// the analytics property names; the saved order is this one).
struct UserDataRecord {
  int user_level = 0;
  int user_island = 0;
  int cur_energy = 0;
  int user_coin = 0;
  int user_ruby = 0;
  int free_worker = 0;
  int busy_worker = 0;
  int64_t time = 0;         // seconds left on the busy workers' jobs
  int red_worker = 0;
  int64_t red_time = 0;     // seconds left on the red workers
  int64_t record_time = 0;  // clock seconds of the snapshot
  JSON_RECORD(UserDataRecord, user_level, user_island, cur_energy, user_coin, user_ruby, free_worker, busy_worker,
              time, red_worker, red_time, record_time)
};

// A countdown of the main screen: the label shows what is left of `duration` seconds from `startTime`.
struct DelayObject {
  int startTime = 0;  // clock seconds
  int duration = 0;   // seconds
  engine::Ref<engine::Text> label;
};

// A diamond card (special offer), a row of "DiamondCards": its uid and the pictures of the card on offer and once
// bought (what the main screen's card buttons read), the two offer rows it sells, when it is offered (any map
// whose pairs all hold), its texts and how many days an unbought card stays after its conditions stop holding.
class SpecialOfferObject {
 public:
  std::string Uid;
  std::string OfferIcon;
  std::string RewardIcon;
  std::vector<std::string> ChildGroup{};  // offer uids: the small variant, then the big one
  std::vector<engine::OrderedMap<std::string, std::string>> Conditions{};
  std::string Title{};
  std::string Desc{};
  int32_t StayDays = 0;
  JSON_RECORD(SpecialOfferObject, Uid, OfferIcon, RewardIcon, ChildGroup, Conditions, Title, Desc, StayDays)
};

// A row of the open-link survey activity, read from remote JSON with these keys. The times are date texts read
// as UTC.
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

// The player's progress in the open-link survey: the survey held (none until one is shown), whether its link was
// opened and whether its reward was given. Kept in the player record.
struct OpenUrlActiveUserData {
  bool getReward = false;
  bool hasClicked = false;
  std::optional<OpenUrlActiveClass> openUrlData;
  JSON_RECORD(OpenUrlActiveUserData, getReward, hasClicked, openUrlData)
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
