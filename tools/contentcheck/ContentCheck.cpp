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
