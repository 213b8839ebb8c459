/*
 * Picks a login greeting and keeps the record that stops it from repeating. A broadcast carrying
 * the seconds away reaches LoginProcessGreeting, which passes a row of gates, narrows the
 * characters and then the rows by history and hour, draws a type, and queues one row for the story
 * panel. GreetingManager owns the table rows and DataGreeting owns the saved history; each calls
 * the other, since the history stores names and needs the table to tell which were gifts. The
 * table must therefore be loaded before gifts are counted or reset.
 */
#include "game/quests/GreetingManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "game/board/TableRows.h"
#include "game/economy/ConstantsManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/startup/GameManager.h"

namespace {

// Strict: spaces at the ends are dropped, then the whole text must be one int. " 8 " gives 8,
// while "8h", "+8", an empty text or an overflowing number gives none.
std::optional<int> Number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A constant the greetings need; none (logged) when it is missing or not a whole number.
std::optional<int> Constant(const char* key) {
  const ConstantsManager* constants = ConstantsManager::Instance();
  std::optional<int> value = constants ? Number(constants->GetConstantsData(key)) : std::nullopt;
  if (!value) engine::Log::Error(std::string("Constants ") + key + " is not a whole number; no greeting");
  return value;
}

// Shared by the limit count and the reset, so the greetings that use up the limit are the same
// ones the reset forgets.
bool GiftType(int type) { return type == 2 || type == 3; }

}  // namespace

GreetingManager::~GreetingManager() = default;

void GreetingManager::OnDestroy() {
  Singleton<GreetingManager>::OnDestroy();
  // The listener captures this, so it has to leave the bus before the object dies.
  if (listening_) PubSub::RemoveListener(EventDefine::TRIGGER_GREETING, listener_);
  listening_ = false;
}

void GreetingManager::Init() { Init(board::PackedTables()); }

void GreetingManager::Init(const board::TableReader& read) {
  // A second Init reloads the table but keeps the one subscription; without the flag each
  // broadcast would run the choice twice.
  if (!listening_) {
    listener_ = GameEvent::TRIGGER_GREETING.AddListener([this](int away) {
      engine::Contained("the login greeting", [&] { LoginProcessGreeting(away); });
    });
    listening_ = true;
  }
  LoadData(read);
}

void GreetingManager::LoadData(const board::TableReader& read) {
  // Replaces the rows, so pointers handed out by the lookups below do not survive a reload. Rows
  // with unreadable hours stay in the list and are skipped at choice time.
  greetingObjects = board::ReadRows<GreetingObject>(read, kTableName);
  for (const GreetingObject& row : greetingObjects)
    if (!row.Time.empty() && !Hours(row))
      engine::Log::Error("Greetings " + row.Name + ": hours \"" + row.Time + "\" do not read; never chosen");
}

// Splits at the first '~': "8~20" gives {8, 20}, and "8~9~10" gives none because "9~10" is not a
// number. Neither range nor order is checked here.
std::optional<std::pair<int, int>> GreetingManager::Hours(const GreetingObject& row) {
  const size_t tilde = row.Time.find('~');
  if (tilde == std::string::npos) return std::nullopt;
  const std::optional<int> from = Number(std::string_view(row.Time).substr(0, tilde));
  const std::optional<int> to = Number(std::string_view(row.Time).substr(tilde + 1));
  if (!from || !to) return std::nullopt;
  return std::pair{*from, *to};
}

// The first row wins when names repeat. Null is a normal answer, as a saved history can hold a
// name the table does not have.
const GreetingObject* GreetingManager::GetGreetingObject(std::string_view greetingId) const {
  for (const GreetingObject& row : greetingObjects)
    if (row.Name == greetingId) return &row;
  return nullptr;
}

std::vector<const GreetingObject*> GreetingManager::GetGreetingObjectByCharacter(std::string_view obid) const {
  std::vector<const GreetingObject*> rows;
  for (const GreetingObject& row : greetingObjects)
    if (row.GiftCharactor == obid) rows.push_back(&row);
  return rows;
}

std::vector<std::string> GreetingManager::GetAllCharacter() const {
  Codex& codex = ports::Use<Codex>();
  std::vector<std::string> characters;
  for (const GreetingObject& row : greetingObjects)
    if (std::find(characters.begin(), characters.end(), row.GiftCharactor) == characters.end() &&
        codex.HasCollection(row.GiftCharactor))
      characters.push_back(row.GiftCharactor);
  const std::string& newest = DataGreeting::Instance()->GetNewUnlockCharactor();
  // A newest character outside the list is ignored but stays stored, so it takes over once the
  // codex and table both have it.
  if (!newest.empty() && std::find(characters.begin(), characters.end(), newest) != characters.end())
    characters = {newest};
  return characters;
}

std::optional<std::string> GreetingManager::LoginProcessGreeting(int deltaTime) {
  const GameManager* game = GameManager::Instance();
  UIManager* panels = UIManager::Instance();
  if (!game || game->currentLandName != "Main" || !panels) return std::nullopt;
  if (!ports::Use<Tutorial>().IsGuideFinished()) return std::nullopt;
  const std::optional<int> cooldown = Constant("GreetingCooldownDelay");
  // An absence equal to the cool-down is enough: with 3600, 3599 is refused and 3600 passes.
  if (!cooldown || deltaTime < *cooldown) return std::nullopt;
  if (panels->IsExistUI(ModuleEnum::UIStoryLogic)) return std::nullopt;

  DataGreeting* history = DataGreeting::Instance();
  std::vector<std::string> characters;
  // These checks may trim and save the history even if no greeting follows. A preferred newest
  // character is the only one asked, so its refusal ends the search.
  for (const std::string& c : GetAllCharacter())
    if (history->IsCanSelectGiftCharactor(c)) characters.push_back(c);
  if (characters.empty()) return std::nullopt;

  const int hour = Utils::TimeStampToDateTime(Utils::GetTimeStamp()).hour;
  std::vector<const GreetingObject*> candidates;
  for (const std::string& c : characters)
    for (const GreetingObject* row : GetGreetingObjectByCharacter(c))
      if (const auto hours = Hours(*row); hours && hours->first <= hour && hours->second >= hour) candidates.push_back(row);
  if (candidates.empty()) return std::nullopt;

  // Type 1 is the fallback for a reached limit, a draw without result and unreadable rates.
  int type = 1;
  if (history->IsCanGetReward()) {
    const std::string rates = ConstantsManager::Instance()->GetConstantsData("GreetingTypeRate");
    try {
      if (const std::optional<std::string> drawn = RandomUtils::RandBound("1,2,3", rates, ','))
        type = Number(*drawn).value_or(1);
    } catch (const std::exception& e) {
      engine::Log::Error("Constants GreetingTypeRate \"" + rates + "\" does not read (" + e.what() + "); type 1");
    }
  }
  std::vector<const GreetingObject*> chosen;
  for (const GreetingObject* row : candidates) {
    // Asked of every candidate, as each answer may trim the history.
    const bool allowed = history->IsCanSelectGreetingId(row->Name);
    if (row->Type == type && allowed) chosen.push_back(row);
  }
  // The type is not drawn again: if it comes out as 3 and the allowed rows are all type 1, this
  // login has no greeting.
  if (chosen.empty()) return std::nullopt;
  const GreetingObject& greeting = *chosen[static_cast<size_t>(RandomUtils::Random(0, static_cast<int>(chosen.size()) - 1))];
  // Recorded once the choice is final; the early returns above leave the newest character
  // preferred for the next try.
  history->AddGreetingId(greeting.Name);
  history->AddGiftCharactor(greeting.GiftCharactor);
  if (!panels->moduleTypeList.contains(ModuleEnum::UIStoryLogic))
    engine::Log::Info("Greeting queued without a story panel: " + greeting.Name + " by " + greeting.GiftCharactor);
  // The name is the second argument, after an empty list.
  panels->PushUI(ModuleEnum::UIStoryLogic, UIArgs::defaultValue(), {std::vector<std::string>{}, greeting.Name});
  return greeting.Name;
}

// ---- the history ---------------------------------------------------------------------------------------------

void DataGreeting::Init() { InitData(); }

void DataGreeting::InitData() {
  if (auto stored = GameSaveData::Instance()->Load<DataGreetingDataSave>(SaveName)) {
    data_ = std::move(*stored);
  } else {
    data_ = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataGreeting::Save() { GameSaveData::Instance()->Save(SaveName, data_); }

void DataGreeting::AddGreetingId(const std::string& greetingId) {
  data_.oldGreetingIdList.push_back(greetingId);
  Save();
}

bool DataGreeting::IsCanSelectGreetingId(const std::string& greetingId) {
  auto& list = data_.oldGreetingIdList;
  // Searched from the end because a name can occur more than once and its latest play decides.
  const auto last = std::find(list.rbegin(), list.rend(), greetingId);
  if (last == list.rend()) return true;
  // Distance from the end: 1 for the newest entry.
  if (std::distance(list.rbegin(), last) + 1 <= kGreetingGap) return false;
  // With 15 entries the oldest five go and ten stay. The last five are never touched, so trimming
  // cannot change the answer for another candidate.
  if (static_cast<int>(list.size()) >= kGreetingTrimAt) list.erase(list.begin(), list.begin() + kGreetingGap);
  Save();
  return true;
}

void DataGreeting::SetNewUnlockCharactor(const std::string& obid) {
  data_.newUnlockCharactor = obid;
  Save();
}

void DataGreeting::AddGiftCharactor(const std::string& giftCharactor) {
  // Any greeting ends the newest character's preference, whoever gave it.
  data_.newUnlockCharactor.clear();
  data_.oldGiftCharactorList.push_back(giftCharactor);
  Save();
}

bool DataGreeting::IsCanSelectGiftCharactor(const std::string& giftCharactor) {
  auto& list = data_.oldGiftCharactorList;
  const size_t n = list.size();
  if (n >= 2 && list[n - 1] == giftCharactor && list[n - 2] == giftCharactor) return false;
  // At four or more entries the oldest two go, which still leaves the last two that the check
  // above reads.
  if (n >= 4) list.erase(list.begin(), list.begin() + 2);
  Save();
  return true;
}

bool DataGreeting::IsCanGetReward() const {
  const std::optional<int> limit = Constant("GreetingRewardLimit");
  if (!limit) return false;
  const GreetingManager* table = GreetingManager::Instance();
  int gifts = 0;
  // The type comes from the current table, so a name without a row is not counted. With a limit of
  // 2, a second gift in the history turns the answer to false.
  for (const std::string& id : data_.oldGreetingIdList)
    if (const GreetingObject* row = table ? table->GetGreetingObject(id) : nullptr; row && GiftType(row->Type)) ++gifts;
  return gifts < *limit;
}

void DataGreeting::ResetData() {
  const GreetingManager* table = GreetingManager::Instance();
  auto& list = data_.oldGreetingIdList;
  // Keeps the order of the rest, which the gap rule counts by. Names without a row stay, and the
  // list of characters is left alone.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::string& id) {
                              const GreetingObject* row = table ? table->GetGreetingObject(id) : nullptr;
                              return row && GiftType(row->Type);
                            }),
             list.end());
  Save();
}
