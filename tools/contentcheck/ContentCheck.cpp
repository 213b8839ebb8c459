#include "tools/contentcheck/ContentCheck.h"

#include <exception>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/localization/LocalizationManager.h"
#include "game/board/ChestsManager.h"
#include "game/board/MapManager.h"
#include "game/board/MineManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/board/PiecesMakingManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/board/TableRows.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/LevelManager.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/GameOrderManager.h"
#include "game/panels/TipsManager.h"
#include "game/quests/GreetingManager.h"
#include "game/quests/QuestManager.h"
#include "game/quests/StoryManager.h"
#include "game/tutorial/GuideStepObject.h"
#include "game/services/ads/ADManager.h"
#include "game/startup/assets/Assets.h"
#include "tools/artgen/ArtCheck.h"
#include "tools/artgen/ContentArt.h"

namespace fs = std::filesystem;

namespace contentcheck {

std::string Describe(const Problem& problem) {
  return problem.table + (problem.row.empty() ? "" : " " + problem.row) + ": " + problem.what;
}

board::TableReader FolderTables(fs::path dir) {
  return [dir = std::move(dir)](std::string_view table) {
    const fs::path file = dir / (std::string(table) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("no table file " + file.generic_string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

namespace {

// "CharacterLoot": the weights of a character's loot by level.
struct CharacterLootRows {
  std::vector<WeightObject> PieceWeights;
  JSON_RECORD(CharacterLootRows, PieceWeights)
};

struct Checker {
  explicit Checker(const board::TableReader& tables) : read(tables) {}

  const board::TableReader& read;
  std::vector<Problem> problems;

  void Report(std::string table, std::string row, std::string what) {
    problems.push_back({std::move(table), std::move(row), std::move(what)});
  }

  // Runs a reader: the rows of one table, or one of the game's managers over several. A throw is a problem of
  // `source`, once: a manager failing on a table its rows already failed on adds nothing (the rows come first).
  bool Load(const std::string& source, const std::function<void()>& reader) {
    std::string why;
    try {
      reader();
      return true;
    } catch (const std::exception& e) {
      why = std::string("does not load: ") + e.what();
    } catch (...) {
      why = "does not load";
    }
    if (failures.insert(why).second) Report(source, "", why);
    return false;
  }
  std::set<std::string> failures;
  template <class Row>
  std::vector<Row> Rows(const std::string& table) {
    std::vector<Row> rows;
    Load(table, [&] { rows = board::ReadRows<Row>(read, table); });
    return rows;
  }

  // ---- object ids

  void Id(const std::string& table, const std::string& row, const std::string& id) {
    if (id.empty()) {
      Report(table, row, "an empty object id");
    } else if (!PieceTypesManager::Instance()->GetPieceTypeByObid(id)) {
      Report(table, row, "object id \"" + id + "\" is not in the catalogue");
    } else {
      const Define::PieceType kind = PieceManager::GetPieceTypeByKey(id);
      if (kind == Define::PieceType::CHEST || kind == Define::PieceType::SK) containers.push_back({table, row, id});
    }
  }
  // Chests and packs the tables name, checked once the chest tables are read: one without contents opens empty.
  struct Named {
    std::string table, row, id;
  };
  std::vector<Named> containers;
  bool chestsRead = false;
  // Text keys the tables name, checked against the translations once they are read.
  std::vector<Named> texts;
  void Text(const std::string& table, const std::string& row, const std::string& key) {
    if (!key.empty()) texts.push_back({table, row, key});
  }
  void Ids(const std::string& table, const std::string& row, const std::vector<WeightObject>& list) {
    for (const WeightObject& w : list) Id(table, row, w.Uid);
  }

  // ---- loot weights: a list a row draws from must hold something and weigh more than nothing

  void Weights(const std::string& table, const std::string& row, const char* field,
               const std::vector<WeightObject>& list, bool drawn) {
    long long sum = 0;
    for (const WeightObject& w : list) sum += w.Weight;
    if (list.empty()) {
      if (drawn) Report(table, row, std::string("loot weight list ") + field + " is empty");
    } else if (sum <= 0) {
      Report(table, row, std::string("loot weight list ") + field + " sums to " + std::to_string(sum));
    }
  }

  // ---- currencies

  void Currency(const std::string& table, const std::string& row, const char* what, const CurrencyObject& c) {
    if (Define::ToCurrency(c.Currency) == Define::Currency::UNKNOW)
      Report(table, row, std::string(what) + " currency \"" + c.Currency + "\" is not a currency");
  }

  void Pieces();
  void Producers();
  void Contents();
  void Map();
  void Economy();
  void Orders();
  void Codex();
  void Quests();
  void Ads();
  void Texts();
};

void Checker::Pieces() {
  for (const auto& row : Rows<PieceObject>("Pieces")) Id("Pieces", row.Uid, row.Uid);
  for (const auto& row : Rows<ObstacleObject>("Obstacles")) {
    Id("Obstacles", row.Uid, row.Uid);
    if (!row.ChestId.empty()) Id("Obstacles", row.Uid, row.ChestId);
    Ids("Obstacles", row.Uid, row.PieceWeights);
    Weights("Obstacles", row.Uid, "PieceWeights", row.PieceWeights, row.PieceAmount > 0);
  }
  for (const auto& row : Rows<CastleObject>("Castle")) {
    Id("Castle", row.Uid, row.Uid.substr(0, row.Uid.find('_')));
    Ids("Castle", row.Uid, row.PieceWeights);
    Weights("Castle", row.Uid, "PieceWeights", row.PieceWeights, row.PieceAmount > 0);
  }
  for (const auto& row : Rows<EventItemTempObject>("EventItemTemp"))
    for (const auto& event : row.EventList)
      for (const auto& id : event.PieceList) Id("EventItemTemp", row.Template + " " + event.eventName, id);
  for (const auto& row : Rows<ConformityObject>("Conformity")) Id("Conformity", row.Uid, row.Uid);
  for (const auto& row : Rows<TemplateMapObj>("TemplateMap"))
    for (const auto& id : row.child) Id("TemplateMap", row.templ, id);
  Load("PieceManager", [&] { PieceManager::Instance()->LoadData(read); });
}

void Checker::Producers() {
  for (const auto& row : Rows<PiecesMakingObject>("PiecesMaking")) {
    Id("PiecesMaking", row.Uid, row.Uid.substr(0, row.Uid.find('_')));
    Ids("PiecesMaking", row.Uid, row.PieceWeights);
    Weights("PiecesMaking", row.Uid, "PieceWeights", row.PieceWeights, row.PieceAmount > 0);
  }
  for (const auto& row : Rows<PiecesToUpgradeObject>("PiecesToUpgradeMonument"))
    Id("PiecesToUpgradeMonument", row.Uid, row.Uid);
  for (const auto& row : Rows<MineObject>("Mine")) {
    Id("Mine", row.Uid, row.Uid);
    Ids("Mine", row.Uid, row.StepPiecesRewards);
    Ids("Mine", row.Uid, row.LastPiecesRewards);
    Weights("Mine", row.Uid, "StepPiecesRewards", row.StepPiecesRewards,
            row.StepPiecesRange && row.StepPiecesRange->Max > 0);
    Weights("Mine", row.Uid, "LastPiecesRewards", row.LastPiecesRewards, false);
    if (!row.LockedByMonument.empty()) Id("Mine", row.Uid, row.LockedByMonument);
  }
  for (const auto& row : Rows<ChestObject>("Chests")) {
    const std::string key = row.Uid + " " + std::to_string(row.Index);
    Ids("Chests", key, row.PieceWeights);
    Weights("Chests", key, "PieceWeights", row.PieceWeights, row.PieceAmount > 0);
  }
  for (const auto& row : Rows<PiecesReproductionObject>("PiecesReproduction")) {
    Id("PiecesReproduction", row.Uid, row.Uid);
    Id("PiecesReproduction", row.Uid, row.ReproductionId);
    if (!row.Obstacle.empty()) Id("PiecesReproduction", row.Uid, row.Obstacle);
    Currency("PiecesReproduction", row.Uid, "harvest reward", row.StepReward);
  }
  Load("PiecesReproductionManager", [&] { PiecesReproductionManager::Instance()->Init(read); });
  Load("PiecesMakingManager", [&] { PiecesMakingManager::Instance()->Init(read); });
  Load("MineManager", [&] { MineManager::Instance()->Init(read); });
  chestsRead = Load("ChestsManager", [&] { ChestsManager::Instance()->Init(read); });
}

void Checker::Contents() {
  if (!chestsRead) return;  // already one problem of its own
  ChestsManager* chests = ChestsManager::Instance();
  std::set<std::string> reported;
  for (const Named& use : containers) {
    const bool pack = PieceManager::GetPieceTypeByKey(use.id) == Define::PieceType::SK;
    if ((pack ? chests->GetSKPack(use.id) : chests->GetChest(use.id)) != nullptr) continue;
    if (reported.insert(use.table + "\n" + use.row + "\n" + use.id).second)
      Report(use.table, use.row, "chest \"" + use.id + "\" has no Chests row, so it opens empty");
  }
}

void Checker::Map() {
  std::set<std::string> areas;
  const auto rows = Rows<AreaObject>("Areas");
  for (const auto& row : rows) areas.insert(row.Uid);
  for (const auto& row : rows) {
    Currency("Areas", row.Uid, "price", row.Price);
    if (row.Reward) Currency("Areas", row.Uid, "reward", *row.Reward);
    if (!row.Piece.empty()) Id("Areas", row.Uid, row.Piece);
    for (const auto& [id, cells] : row.Pieces) Id("Areas", row.Uid, id);
    for (const std::string& lock : row.Locks)
      if (!areas.count(lock)) Report("Areas", row.Uid, "unlock \"" + lock + "\" is no area");
  }
  for (const auto& row : Rows<SeaAreaObject>("SnAreas")) Currency("SnAreas", row.Uid, "price", row.Price);
  Load("MapManager", [&] { MapManager::Instance()->Init(read); });
}

void Checker::Economy() {
  for (const auto& row : Rows<LevelObject>("Level")) {
    const std::string key = std::to_string(row.Index);
    Ids("Level", key, row.PieceWeights);
    Ids("Level", key, row.ResourcesWeights);
    // A level unlocks its listed pieces; most levels list none.
    Weights("Level", key, "PieceWeights", row.PieceWeights, false);
    Weights("Level", key, "ResourcesWeights", row.ResourcesWeights, false);
    Weights("Level", key, "OrdersWeights", row.OrdersWeights, false);
  }
  CharacterLootRows loot;
  if (Load("CharacterLoot", [&] { loot = board::ReadTable<CharacterLootRows>(read, "CharacterLoot"); }))
    Weights("CharacterLoot", "", "PieceWeights", loot.PieceWeights, true);
  Load("LevelManager", [&] { LevelManager::Instance()->LoadFrom(read("Level")); });
  if (Load("ConstantsManager", [&] { ConstantsManager::Instance()->LoadFrom(read("Constants")); })) {
    // The pieces a four-of-a-kind balloon offer is made for.
    std::stringstream named(ConstantsManager::Instance()->GetConstantsData("4Plus1Item"));
    for (std::string id; std::getline(named, id, ',');) Id("Constants", "4Plus1Item", id);
  }
}

void Checker::Orders() {
  std::set<std::string> orders;
  for (const auto& row : Rows<GameOrderObject>(GameOrderManager::kTableName)) {
    orders.insert(row.Uid);
    Id("Orders", row.Uid, row.Uid);
    if (PieceManager::GetPieceTypeByKey(row.Uid) != Define::PieceType::FOOD)
      Report("Orders", row.Uid, "the order id is not a dish, so serving it drops nothing");
    if (row.Prices.empty()) Report("Orders", row.Uid, "no ingredients");
    if (row.Prices.size() > GameOrderManager::kOfferPrices)
      Report("Orders", row.Uid, "more ingredients than the order panel's three slots");
    for (const CurrencyObject& price : row.Prices) {
      Id("Orders", row.Uid, price.Currency);
      if (PieceManager::GetPieceTypeByKey(price.Currency) != Define::PieceType::PLANT)
        Report("Orders", row.Uid, "ingredient \"" + price.Currency + "\" is not produce");
      if (price.Amount < 1) Report("Orders", row.Uid, "ingredient \"" + price.Currency + "\" needs no units");
    }
    for (const CurrencyObject& reward : row.Rewards) Id("Orders", row.Uid, reward.Currency);
  }
  for (const auto& row : Rows<LevelObject>("Level"))
    for (const WeightObject& w : row.OrdersWeights)
      if (!orders.count(w.Uid))
        Report("Level", std::to_string(row.Index), "order \"" + w.Uid + "\" has no Orders row");
  Load("GameOrderManager", [&] { GameOrderManager::Instance()->LoadOrderData(read); });
}

void Checker::Codex() {
  if (!Load("CollectionManager", [&] { CollectionManager::Instance()->LoadData(read); })) return;
  const CollectionManager* codex = CollectionManager::Instance();
  for (const char* category : {"Character", "Building", "Plant", "Resource", "Chest", "Currency", "Special"})
    if (!codex->collections.contains(category)) Report("Collections", category, "the category is missing");
  for (const auto& [category, rows] : codex->collections)
    for (const CollectionObject& row : rows) {
      for (const std::string& id : row.Icons) Id("Collections", row.Id, id);
      // Each family's pieces must lead back to their own row, or the codex pages and counts miss them; a
      // building line's castle closes the line but is looked up by no family.
      for (const std::string& id : row.Icons)
        if (PieceManager::GetPieceTypeByKey(id) != Define::PieceType::CASTLE &&
            codex->GetCollectionObjectList(id) != &row.Icons)
          Report("Collections", row.Id, "\"" + id + "\" is not found in its own family");
    }
  for (const CollectionObject& row : codex->GetChracterList())
    if (PieceManager::GetPieceTypeByKey(CollectionManager::Tail(row.Id, '.')) != Define::PieceType::CHARACTER)
      Report("Collections", row.Id, "the id does not end in a character");
}

void Checker::Quests() {
  QuestManager* quests = QuestManager::Instance();
  if (!Load("QuestManager", [&] { quests->LoadData(read); })) return;
  using S = Define::QuestSubType;
  // Goals whose target must be a piece; the others take any piece, or a currency word.
  const std::set<S> pieceGoals = {S::CREATE_PIECE, S::USE_MINE, S::USE_MONUMENT, S::OPEN_CHEST_TYPE};
  int easy = 0, normal = 0, hard = 0;
  for (const auto& [id, quest] : quests->quests) {
    if (quest.subType == S::UNKNOW && id != QuestManager::kDailyClearAll) Report("Quest", id, "the goal is not a goal kind");
    if (pieceGoals.count(quest.subType) ||
        ((quest.subType == S::OPEN_CHEST || quest.subType == S::COLLECT_INGREDIENT) && !quest.pieceObid.empty()))
      Id("Quest", id, quest.pieceObid);
    if ((quest.subType == S::CURRENCY_COLLECT || quest.subType == S::CURRENCY_SPEND) && quest.pieceObid != "Coins" &&
        quest.pieceObid != "Crystals")
      Report("Quest", id, "a currency goal counts only \"Coins\" or \"Crystals\"");
    if (quest.targetValue < 1 && (quest.targetMin < 1 || quest.targetMax < quest.targetMin))
      Report("Quest", id, "no goal count: the target and its range are empty");
    if (quest.questType == Define::QuestType::RECURRING && quest.diffGroup != "A" && quest.diffGroup != "B")
      Report("Quest", id, "a recurring quest needs the slot \"A\" or \"B\"");
    if (quest.questType == Define::QuestType::DAILY) {
      easy += quest.group == Define::QuestGroup::EASY;
      normal += quest.group == Define::QuestGroup::NORMAL;
      hard += quest.group == Define::QuestGroup::HARD;
    }
    for (const std::string& key : {quest.descTitle, quest.descMessage, quest.descHint}) Text("Quest", id, key);
  }
  for (const auto& row : board::ReadTable<engine::OrderedMap<std::string, QuestObject>>(read, QuestManager::kQuestTable))
    for (const CurrencyObject& reward : row.second.Reward) Currency("Quest", row.first, "reward", reward);
  if (!quests->GetQuest(QuestManager::kDailyClearAll)) {
    Report("Quest", QuestManager::kDailyClearAll, "the daily clear-all quest is missing");
  } else if (quests->dailyClearRewards.size() < 5) {
    Report("Quest", QuestManager::kDailyClearAll, "fewer than five days of clear-all rewards");
  }
  if (easy < 1 || normal < 2 || hard < 1)
    Report("Quest", "", "the daily draw needs one easy, two normal and one hard daily quest");
  for (const QuestCondition& rule : quests->conditions) {
    if (rule.conditions.empty()) Report("QuestCondition", rule.id, "no condition: the rule never holds");
    for (const std::string& id : rule.unlockQuests)
      if (!quests->GetQuest(id)) Report("QuestCondition", rule.id, "quest \"" + id + "\" is not in Quest");
    for (const auto& [kind, value] : rule.conditions) {
      using T = Define::QuestTriggerType;
      if (kind == T::QUEST_COMPLETED && !quests->GetQuest(value))
        Report("QuestCondition", rule.id, "completed quest \"" + value + "\" is not in Quest");
      if (kind == T::FOG_CLEARED && !MapManager::Instance()->GetAreaById(value))
        Report("QuestCondition", rule.id, "fog \"" + value + "\" is no area");
      if (kind == T::PIECE_UNLOCKED || kind == T::PIECE_NOT_UNLOCKED) Id("QuestCondition", rule.id, value);
    }
  }
  Load("QuestManager", [&] { quests->LoadEventStoryConditionData("", read); });

  GreetingManager* greetings = GreetingManager::Instance();
  std::set<std::string> names;
  if (Load("GreetingManager", [&] { greetings->LoadData(read); }))
    for (const GreetingObject& row : greetings->greetingObjects) {
      names.insert(row.Name);
      if (PieceManager::GetPieceTypeByKey(row.GiftCharactor) != Define::PieceType::CHARACTER)
        Report("Greetings", row.Name, "\"" + row.GiftCharactor + "\" is not a character");
      if (row.Type < 1 || row.Type > 3) Report("Greetings", row.Name, "the type is not 1, 2 or 3");
      if (!GreetingManager::Hours(row)) Report("Greetings", row.Name, "hours \"" + row.Time + "\" do not read");
      std::stringstream gifts(row.Rewards);
      for (std::string gift; std::getline(gifts, gift, ',');) Id("Greetings", row.Name, gift);
    }
  // The tutorial: steps numbered 1, 2, 3 ... without gaps, the pieces they place in the catalogue and with their
  // cells in "Guide_001", their quests in Quest and their texts translated.
  std::vector<GuideStepObject> steps;
  GuidePlacements placements;
  if (Load("GuideStep", [&] { steps = board::ReadRows<GuideStepObject>(read, "GuideStep"); }) &&
      Load("Guide_001", [&] { placements = board::ReadTable<GuidePlacements>(read, "Guide_001"); }))
    for (size_t i = 0; i < steps.size(); ++i) {
      const GuideStepObject& step = steps[i];
      const std::string row = std::to_string(step.Id);
      if (step.Id != static_cast<int>(i) + 1) Report("GuideStep", row, "step " + std::to_string(i + 1) + " expected here");
      for (const std::string& obid : step.PieceList) {
        Id("GuideStep", row, obid);
        if (!placements.count(obid)) Report("GuideStep", row, "\"" + obid + "\" has no cells in Guide_001");
      }
      if (!step.PieceId.uid.empty()) Id("GuideStep", row, step.PieceId.uid);
      if (!step.QuestId.empty() && !quests->GetQuest(step.QuestId))
        Report("GuideStep", row, "quest \"" + step.QuestId + "\" is not in Quest");
      if (!step.Content.empty()) Text("GuideStep", row, step.Content);
    }
  StoryManager* story = StoryManager::Instance();
  if (!Load("StoryManager", [&] { story->LoadData(read); })) return;
  for (const StoryObject& line : story->storyObjects) {
    const std::string row = std::to_string(line.Id);
    Text("Story", row, line.SpeakContent);
    for (const std::string& key : {line.BeforeQuestID, line.AfterQuestID})
      if (!key.empty() && !quests->GetQuest(key) && !names.count(key))
        Report("Story", row, "\"" + key + "\" is neither a quest nor a greeting");
  }
  for (const std::string& name : names)
    if (story->GetBeforeStoryByQuestId(name).empty()) Report("Greetings", name, "no dialogue lines in Story");
}

void Checker::Ads() {
  for (const auto& row : Rows<VideoAdDefaultObject>("VideoAdDefault"))
    if (row.LifeTime.empty()) Report("VideoAdDefault", row.Uid, "no hour window");
  Load("InsertAdDefault", [&] { board::ReadTable<InsertVideoAdDefaultObject>(read, "InsertAdDefault"); });
}

void Checker::Texts() {
  // The game's translation reader over this table; every key read from the table itself.
  std::vector<std::string> keys;
  const bool loaded = Load("Localization", [&] {
    for (const auto& row : engine::json::ParseTree(read("Localization")))
      keys.push_back(row.at("Key").get<std::string>());
  });
  engine::LocalizationManager::SetTableLoader([this](std::string_view table) { return read(table); });
  engine::LocalizationManager::ReloadTable();
  std::set<std::string> known;
  for (const std::string& key : keys) {
    if (!known.insert(key).second) Report("Localization", key, "the key is there twice");
    for (const std::string& language : engine::LocalizationManager::GetAllLanguages())
      if (engine::LocalizationManager::GetTranslation(key, language).empty())
        Report("Localization", key, "no " + language + " text");
  }
  if (!loaded) return;
  for (const Named& text : texts)
    if (!known.count(text.id)) Report(text.table, text.row, "text key \"" + text.id + "\" is not in Localization");
  for (const auto& row : Rows<TipsObject>("Tips"))
    if (!row.LocalizationID.empty() && !known.count(row.LocalizationID))
      Report("Tips", std::to_string(row.Id), "text key \"" + row.LocalizationID + "\" is not in Localization");
}

}  // namespace

std::vector<Problem> CheckContent(const Sources& sources) {
  Checker check(sources.tables);
  PieceTypesManager::Instance()->Init();
  check.Pieces();
  check.Producers();
  check.Map();
  check.Economy();
  check.Contents();
  check.Orders();
  check.Codex();
  check.Quests();
  check.Ads();
  check.Texts();
  if (sources.art) {
    artgen::ContentArt art;
    std::string error;
    if (!artgen::CollectContentArt(sources.content, art, error)) {
      check.Report("art", "", error);
    } else {
      // "<source>: <key>"; the source is "table <name>", "template <path>" or the catalogue.
      for (const std::string& line : artgen::MissingSprites(art.uses)) {
        const size_t colon = line.rfind(": ");
        std::string source = line.substr(0, colon);
        if (source.rfind("table ", 0) == 0) source.erase(0, 6);
        check.Report(std::move(source), "", "sprite \"" + line.substr(colon + 2) + "\" has no art");
      }
    }
  }
  return std::move(check.problems);
}

bool MountPackedContent(const fs::path& streamingAssets, std::string& error) {
  engine::Application::SetHeadless(true);
  engine::Application::SetStreamingAssetsPath(streamingAssets);
  if (!engine::Resources::AddPackedContent(streamingAssets / engine::kPackedResourcesFile, &error)) return false;
  Parcelo::Assets::searchPaths() = {"Assets/Tables"};
  std::string result = "(never)";
  Parcelo::Assets::Initialize([&result](const std::string& e) { result = e; });
  for (int frame = 0; frame < 600 && result == "(never)"; ++frame) engine::App::Running().Step();
  if (result == "(never)") result = "the packed content did not mount within 600 frames";
  error = result;
  return result.empty();
}

}  // namespace contentcheck
