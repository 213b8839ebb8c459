/*
 * Checks the game's content tables by running them through the row readers and managers the game
 * itself uses, and collects the faults as Problem records instead of stopping at the first.
 * CheckContent drives one Checker through its passes in a fixed order: the early passes fill the
 * managers' singletons and the Checker's shared lists (area rows, quest ids, island areas), and
 * the later ones look names up there. Chest contents and text keys are queued while rows are read
 * and resolved when their own tables are in. FolderTables feeds the checks from loose JSON files;
 * MountPackedContent readies the engine's packed content instead.
 */
#include "tools/contentcheck/ContentCheck.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <fstream>
#include <functional>
#include <map>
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
#include "game/board/MapTile.h"
#include "game/board/MineManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/board/PiecesMakingManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/board/TableRows.h"
#include "game/islands/exchange/EventTables.h"
#include "game/islands/land/LandMap.h"
#include "game/islands/pieces/IslandPieces.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/events/FestivalLimit.h"
#include "game/events/FireflyManager.h"
#include "game/events/UIFireflySprite.h"
#include "game/events/RushManager.h"
#include "game/events/SeasonManager.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/LevelManager.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/GameOrderManager.h"
#include "game/panels/TipsManager.h"
#include "game/quests/GreetingManager.h"
#include "game/quests/QuestGoals.h"
#include "game/quests/QuestManager.h"
#include "game/quests/StoryManager.h"
#include "game/quests/panels/UIStoryLogic.h"
#include "game/tutorial/GuideStepObject.h"
#include "game/tutorial/GuideTexts.h"
#include "game/services/ads/ADManager.h"
#include "game/shop/MarketManager.h"
#include "game/shop/MarketRows.h"
#include "game/shop/OfferManager.h"
#include "game/shop/CardManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/StoreProducts.h"
#include "game/startup/ActivityModel.h"
#include "game/startup/GameManager.h"
#include "game/startup/assets/Assets.h"
#include "tools/artgen/ArtCheck.h"
#include "tools/artgen/ContentArt.h"

namespace fs = std::filesystem;

namespace contentcheck {

// Row and field drop out when empty, so a fault of a whole table stays short: table "Quest", no
// row and field "Group" give "Quest (Group): ...", while a bare table gives "Quest: ...".
std::string Describe(const Problem& problem) {
  std::string line = problem.table;
  if (!problem.row.empty()) line += " " + problem.row;
  if (!problem.field.empty()) line += " (" + problem.field + ")";
  return line + ": " + problem.what;
}

// The returned reader keeps its own copy of the folder, so it may outlive the argument. A missing
// file throws instead of giving an empty text; Checker::Load turns that throw into one problem of
// the table.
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

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A goal kind as the table spells it.
std::string SubTypeName(const QuestManager& quests, Define::QuestSubType kind) {
  // Searches the name-to-kind map backwards and takes the first spelling found. A kind the map
  // lacks is written as its number, so a message can still be built for it.
  for (const auto& [name, known] : quests.subTypeConfig)
    if (known == kind) return name;
  return std::to_string(static_cast<int>(kind));
}

// Splits at commas, trims spaces and tabs, and drops parts that are empty or blank: "a, b,,c "
// gives "a", "b" and "c", and an empty text gives an empty list. Callers can therefore treat an
// empty result as "nothing named".
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    const size_t first = part.find_first_not_of(" \t"), last = part.find_last_not_of(" \t");
    // When a first non-blank character exists a last one does too, so testing one of them is
    // enough. For " ab " they are 1 and 2, and the length is 2 - 1 + 1 = 2.
    if (first != std::string::npos) parts.push_back(part.substr(first, last - first + 1));
  }
  return parts;
}

std::string Number(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// The codex pages of an event island: "<event>_Building" and "<event>_Chest".
bool IslandPage(const std::string& category) {
  // The size test is strict, so there must be something before the tail: a category named just
  // "_Chest" is not an island page.
  auto ends = [&](std::string_view tail) {
    return category.size() > tail.size() && category.compare(category.size() - tail.size(), tail.size(), tail) == 0;
  };
  return ends("_Building") || ends("_Chest");
}

// The state of one run and the passes over it. Passes read through Load or Rows and speak through
// Report, and several leave behind sets that later passes need, so a new pass has to be placed in
// CheckContent after those that fill what it reads.
struct Checker {
  explicit Checker(const board::TableReader& tables) : read(tables) {}

  // A reference, not a copy: the reader handed to the constructor has to outlive the Checker. In
  // CheckContent it belongs to the caller's sources.
  const board::TableReader& read;
  // In the order found. CheckContent moves the list out at the end, and adds the art faults to it
  // before that.
  std::vector<Problem> problems;

  void Report(std::string table, std::string row, std::string field, std::string what) {
    problems.push_back({std::move(table), std::move(row), std::move(field), std::move(what)});
  }

  // Runs a reader: the rows of one table, or one of the game's managers over several. A throw is a problem of
  // `source`, once: a manager failing on a table its rows already failed on adds nothing (the rows come first).
  bool Load(const std::string& source, const std::function<void()>& reader) {
    // Stays empty on success. The catch for std::exception comes first to keep the reader's own
    // message; the catch-all still turns a throw of some other type into a problem.
    std::string why;
    try {
      reader();
      return true;
    } catch (const std::exception& e) {
      why = std::string("does not load: ") + e.what();
    } catch (...) {
      why = "does not load";
    }
    // The key is the message without its source. A manager that stops on the same exception text
    // as its table's rows therefore adds no second line, yet the call still returns false and the
    // caller still skips what depends on the data.
    if (failures.insert(why).second) Report(source, "", "", why);
    return false;
  }
  // The messages Load has already seen. Islands puts the event tables' error lines in here as
  // well, to report a repeated line once.
  std::set<std::string> failures;
  template <class Row>
  std::vector<Row> Rows(const std::string& table) {
    // The list is assigned after ReadRows has returned, so a table that throws leaves it empty.
    // Loops over the result then do nothing, and the failed table has its one problem from Load.
    std::vector<Row> rows;
    Load(table, [&] { rows = board::ReadRows<Row>(read, table); });
    return rows;
  }

  // ---- object ids

  bool Id(const std::string& table, const std::string& row, const std::string& field, const std::string& id) {
    // True when the id is in the catalogue. Callers use the result to skip checks that need a
    // known piece, so a misspelt id gives one problem and not a chain of them.
    if (id.empty()) {
      Report(table, row, field, "an empty object id");
      return false;
    }
    if (!PieceTypesManager::Instance()->GetPieceTypeByObid(id)) {
      Report(table, row, field, "object id " + Quoted(id) + " is not in the catalogue");
      return false;
    }
    // Chests and packs are queued because Pieces and Producers name them before ChestsManager is
    // loaded, the last step of Producers. Contents goes through what has been queued by the time
    // it is called.
    const Define::PieceType kind = PieceManager::GetPieceTypeByKey(id);
    if (kind == Define::PieceType::CHEST || kind == Define::PieceType::SK)
      containers.push_back({table, row, field, id});
    return true;
  }
  // What a table names, checked once the table it names is read: chests and packs against the chest tables
  // (one without contents opens empty), text keys against the translations.
  struct Named {
    std::string table, row, field, id;
  };
  // Chest and pack ids seen by Id, with the place that names them. The same id may stand here many
  // times; Contents merges repeats within a row.
  std::vector<Named> containers;
  // Set by Producers. While false, Contents reports nothing, since each queued chest would look
  // empty merely because the chest table did not load.
  bool chestsRead = false;
  // Text keys waiting for Texts, which compares them with the translation table at the end of the
  // run. A key queued after that call would go unchecked.
  std::vector<Named> texts;
  // An empty key is passed over: a row may leave a text out. A row that must have one needs its
  // own check.
  void Text(const std::string& table, const std::string& row, const std::string& field, const std::string& key) {
    if (!key.empty()) texts.push_back({table, row, field, key});
  }
  // Checks the names alone. An empty list reports nothing here; Weights decides whether that is
  // allowed.
  void Ids(const std::string& table, const std::string& row, const std::string& field,
           const std::vector<WeightObject>& list) {
    for (const WeightObject& w : list) Id(table, row, field, w.Uid);
  }

  // ---- loot weights: a list a row draws from must hold something and weigh more than nothing

  void Weights(const std::string& table, const std::string& row, const char* field,
               const std::vector<WeightObject>& list, bool drawn) {
    // Pass drawn as true when the game does draw from the list, which makes an empty list a fault.
    // A list that has entries must sum above zero whatever drawn says: weights 0 and 3 pass, 0 and
    // 0 are reported even for a list nobody draws from.
    long long sum = 0;
    for (const WeightObject& w : list) sum += w.Weight;
    if (list.empty()) {
      if (drawn) Report(table, row, field, "the loot weight list is empty");
    } else if (sum <= 0) {
      Report(table, row, field, "the loot weight list sums to " + std::to_string(sum));
    }
  }

  // ---- currencies

  void Currency(const std::string& table, const std::string& row, const char* field, const CurrencyObject& c) {
    // Looks at the currency word and not at the amount, so it suits prices. Rewards go through
    // Payment or Amount, which also want a count of at least 1.
    if (Define::ToCurrency(c.Currency) == Define::Currency::UNKNOW)
      Report(table, row, field, "currency " + Quoted(c.Currency) + " is not a currency");
  }
  // A reward a player is paid: a currency, or a piece the board can make (its "Pieces" row), in a count.
  void Payment(const std::string& table, const std::string& row, const char* field, const CurrencyObject& c) {
    // Tries the word as a currency first and as a piece id second. An id the catalogue lacks ends
    // the check at once, so it is reported one time; a catalogue piece without a Pieces row is
    // reported and its amount is still checked.
    if (Define::ToCurrency(c.Currency) == Define::Currency::UNKNOW) {
      if (!Id(table, row, field, c.Currency)) return;
      if (!PieceManager::Instance()->GetPieceById(c.Currency))
        Report(table, row, field, Quoted(c.Currency) + " is neither a currency nor a piece with a Pieces row");
    }
    Amount(table, row, field, c);
  }
  void Amount(const std::string& table, const std::string& row, const char* field, const CurrencyObject& c) {
    // Zero and negative counts are both reported; 1 is the smallest reward that passes.
    if (c.Amount < 1) Report(table, row, field, Quoted(c.Currency) + " pays " + std::to_string(c.Amount));
  }

  // ---- the island's ground, for cells the tables place things on (origin cells: column from 1, row from
  // the bottom)

  static std::string CellName(int x, int y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

  // Needs MapManager loaded. Tutorial asks mapRead before it calls, because on an unread map the
  // cells would be reported one by one. A cell outside the map has no tile and counts as having no
  // ground.
  void Cell(const std::string& table, const std::string& row, const std::string& field, int x, int y) {
    const MapTile* tile = MapManager::Instance()->GetTileByXY(x, y, true);
    if (!tile || !tile->HasGround()) Report(table, row, field, CellName(x, y) + " is not on the island's ground");
  }

  // The passes. CheckContent sets their order, except for Tutorial and Story, which Quests calls
  // at its end, and IslandMap and StepTexts, which Islands and Tutorial call.
  void Pieces();
  void Producers();
  void Contents();
  void Map();
  void Economy();
  void Shop(const fs::path& content);
  void Orders();
  void Codex();
  void Islands();
  void IslandMap(const ActivityModel& row);
  void Quests();
  void Story(const std::set<std::string>& greetings);
  void Tutorial();
  guide_texts::Wait StepWait(const GuideStepObject& step, const std::set<std::string>& produce,
                             const std::set<std::string>& dialogues);
  void StepTexts(const std::vector<GuideStepObject>& steps);
  std::vector<AreaObject> areaRows;  // "Areas", once read
  void Ads();
  void Offers();
  void Rushes();
  void Seasons();
  void Festival();
  void Fireflies();
  void Texts();

  // Filled at the start of Quests and read by Tutorial and Story, which is why those two run from
  // inside Quests and not on their own.
  std::set<std::string> quests;  // the ids of "Quest", once read
  // Having an entry means that island's map and areas were read. IslandMap erases the entry when
  // they were not, and the fog reward check then leaves that island alone.
  std::map<std::string, std::vector<std::string>> islandAreas;  // each event island's area ids, once read
  // Set by Map once MapManager has loaded. It guards the cell checks of the tutorial, so a broken
  // map costs one problem instead of one for each cell named.
  bool mapRead = false;
};

// Reads the piece tables row by row before it loads PieceManager over them. That order puts a bad
// table's failure under the table's name, and lets Load swallow the manager's repeat of it.
void Checker::Pieces() {
  for (const auto& row : Rows<PieceObject>("Pieces")) {
    Id("Pieces", row.Uid, "Uid", row.Uid);
    // Every piece kind has a name: the codex, the castle panels and the quest texts show it.
    Text("Pieces", row.Uid, "Uid", "piece.name." + row.Uid);
  }
  for (const auto& row : Rows<ObstacleObject>("Obstacles")) {
    Id("Obstacles", row.Uid, "Uid", row.Uid);
    if (!row.ChestId.empty()) Id("Obstacles", row.Uid, "ChestId", row.ChestId);
    Ids("Obstacles", row.Uid, "PieceWeights", row.PieceWeights);
    // An obstacle that drops no pieces may leave its list empty; with a PieceAmount above 0 the
    // list is drawn from and must hold something.
    Weights("Obstacles", row.Uid, "PieceWeights", row.PieceWeights, row.PieceAmount > 0);
  }
  for (const auto& row : Rows<CastleObject>("Castle")) {
    // The catalogue id is the part before the first underscore: "A_3" is looked up as "A". Without
    // an underscore find gives npos and the whole Uid is taken. The row keeps its full Uid in the
    // messages, so the reader can find it.
    Id("Castle", row.Uid, "Uid", row.Uid.substr(0, row.Uid.find('_')));
    Ids("Castle", row.Uid, "PieceWeights", row.PieceWeights);
    Weights("Castle", row.Uid, "PieceWeights", row.PieceWeights, row.PieceAmount > 0);
  }
  for (const auto& row : Rows<EventItemTempObject>("EventItemTemp"))
    for (const auto& event : row.EventList)
      for (const auto& id : event.PieceList) Id("EventItemTemp", row.Template + " " + event.eventName, "PieceList", id);
  for (const auto& row : Rows<ConformityObject>("Conformity")) Id("Conformity", row.Uid, "Uid", row.Uid);
  for (const auto& row : Rows<TemplateMapObj>("TemplateMap"))
    for (const auto& id : row.child) Id("TemplateMap", row.templ, "child", id);
  // Loaded last in this pass and needed by later ones: Payment and Codex ask it for a piece's
  // Pieces row, so Pieces must run before them.
  Load("PieceManager", [&] { PieceManager::Instance()->LoadData(read); });
}

// Covers the tables of whatever yields pieces, then loads the managers over them, rows first as in
// Pieces. ChestsManager has to be loaded here for Contents to have something to look in.
void Checker::Producers() {
  for (const auto& row : Rows<PiecesMakingObject>("PiecesMaking")) {
    // Cut at the first underscore like a castle's Uid, so several rows may belong to one catalogue
    // piece.
    Id("PiecesMaking", row.Uid, "Uid", row.Uid.substr(0, row.Uid.find('_')));
    Ids("PiecesMaking", row.Uid, "PieceWeights", row.PieceWeights);
    Weights("PiecesMaking", row.Uid, "PieceWeights", row.PieceWeights, row.PieceAmount > 0);
  }
  for (const auto& row : Rows<PiecesToUpgradeObject>("PiecesToUpgradeMonument"))
    Id("PiecesToUpgradeMonument", row.Uid, "Uid", row.Uid);
  for (const auto& row : Rows<MineObject>("Mine")) {
    Id("Mine", row.Uid, "Uid", row.Uid);
    Ids("Mine", row.Uid, "StepPiecesRewards", row.StepPiecesRewards);
    Ids("Mine", row.Uid, "LastPiecesRewards", row.LastPiecesRewards);
    // The range is optional. A mine without one, or with a Max of 0, draws no pieces on a step and
    // may leave the list empty.
    Weights("Mine", row.Uid, "StepPiecesRewards", row.StepPiecesRewards,
            row.StepPiecesRange && row.StepPiecesRange->Max > 0);
    // The last reward may be missing, hence false; a list that is there must still weigh more than
    // 0.
    Weights("Mine", row.Uid, "LastPiecesRewards", row.LastPiecesRewards, false);
    if (!row.LockedByMonument.empty()) Id("Mine", row.Uid, "LockedByMonument", row.LockedByMonument);
  }
  for (const auto& row : Rows<ChestObject>("Chests")) {
    // Uid and Index together name the row in messages, since the Uid alone need not single one
    // out.
    const std::string key = row.Uid + " " + std::to_string(row.Index);
    Ids("Chests", key, "PieceWeights", row.PieceWeights);
    Weights("Chests", key, "PieceWeights", row.PieceWeights, row.PieceAmount > 0);
  }
  for (const auto& row : Rows<PiecesReproductionObject>("PiecesReproduction")) {
    Id("PiecesReproduction", row.Uid, "Uid", row.Uid);
    Id("PiecesReproduction", row.Uid, "ReproductionId", row.ReproductionId);
    if (!row.Obstacle.empty()) Id("PiecesReproduction", row.Uid, "Obstacle", row.Obstacle);
    Currency("PiecesReproduction", row.Uid, "StepReward", row.StepReward);
  }
  Load("PiecesReproductionManager", [&] { PiecesReproductionManager::Instance()->Init(read); });
  Load("PiecesMakingManager", [&] { PiecesMakingManager::Instance()->Init(read); });
  Load("MineManager", [&] { MineManager::Instance()->Init(read); });
  chestsRead = Load("ChestsManager", [&] { ChestsManager::Instance()->Init(read); });
}

// Looks up the chests and packs queued so far. It must follow Producers, which loads
// ChestsManager, and the passes whose chests it is to cover.
void Checker::Contents() {
  if (!chestsRead) return;  // already one problem of its own
  ChestsManager* chests = ChestsManager::Instance();
  // Keys of table, row and id, joined by line breaks so that neighbouring parts cannot run
  // together: "a" + "bc" and "ab" + "c" stay apart. The field is left out, so a chest named in two
  // fields of one row gives one line.
  std::set<std::string> reported;
  for (const Named& use : containers) {
    // Packs and chests sit behind different lookups of the manager; the id's kind picks the one to
    // ask, and null from it means there are no contents.
    const bool pack = PieceManager::GetPieceTypeByKey(use.id) == Define::PieceType::SK;
    if ((pack ? chests->GetSKPack(use.id) : chests->GetChest(use.id)) != nullptr) continue;
    if (reported.insert(use.table + "\n" + use.row + "\n" + use.id).second)
      Report(use.table, use.row, use.field, "chest " + Quoted(use.id) + " has no Chests row, so it opens empty");
  }
}

// Checks the areas' prices, pieces and locks, loads MapManager, then lays out what each area
// places on its cells. The rows stay in areaRows for Shop, Quests and StepTexts.
void Checker::Map() {
  std::set<std::string> areas;
  const auto rows = Rows<AreaObject>("Areas");
  areaRows = rows;
  // The ids are gathered in a loop of their own because a lock may name an area that stands
  // further down in the table.
  for (const auto& row : rows) areas.insert(row.Uid);
  for (const auto& row : rows) {
    Currency("Areas", row.Uid, "Price", row.Price);
    if (row.Reward) Currency("Areas", row.Uid, "Reward", *row.Reward);
    if (!row.Piece.empty()) Id("Areas", row.Uid, "Piece", row.Piece);
    for (const auto& [id, cells] : row.Pieces) Id("Areas", row.Uid, "Pieces", id);
    for (const std::string& lock : row.Locks)
      if (!areas.count(lock)) Report("Areas", row.Uid, "Locks", "unlock " + Quoted(lock) + " is no area");
  }
  for (const auto& row : Rows<SeaAreaObject>("SnAreas")) Currency("SnAreas", row.Uid, "Price", row.Price);
  // Later passes lean on this load: Quests finds areas by id, and Tutorial finds tiles by their
  // cell.
  mapRead = Load("MapManager", [&] { MapManager::Instance()->Init(read); });
  // What an area gives stands on its own cells, one piece a cell: a piece outside would appear on ground opened
  // earlier or never, and the board moves a second piece on a cell somewhere the designer did not choose. A
  // castle or mine takes its cell and the cells above, left and above-left of it.
  for (const auto& row : rows) {
    // A set of the area's cells, for testing each cell a piece covers.
    std::set<std::pair<int, int>> own;
    for (const PositionObject& p : row.Positions) own.insert({p.X, p.Y});
    // From cell to the first piece that claimed it. One map serves the whole area, so two
    // different pieces on a cell collide, and so does one piece listed twice there.
    std::map<std::pair<int, int>, std::string> taken;
    for (const auto& [id, cells] : row.Pieces) {
      const Define::PieceType kind = PieceManager::GetPieceTypeByKey(id);
      const bool big = kind == Define::PieceType::CASTLE || kind == Define::PieceType::MINE;
      for (const PositionObject& p : cells) {
        // The cells one piece covers, beginning with its own. A mine at (5, 3) adds (5, 4), (4, 3)
        // and (4, 4), and each of the four must be in the area and free.
        std::vector<std::pair<int, int>> block = {{p.X, p.Y}};
        if (big) block.insert(block.end(), {{p.X, p.Y + 1}, {p.X - 1, p.Y}, {p.X - 1, p.Y + 1}});
        for (const auto& [x, y] : block) {
          const std::string cell = CellName(x, y);
          if (!own.count({x, y})) Report("Areas", row.Uid, "Pieces", Quoted(id) + "'s " + cell + " is not in the area");
          // emplace leaves an existing entry as it is, so on a clash the iterator still names the
          // earlier piece and the message can give both.
          auto [at, added] = taken.emplace(std::pair{x, y}, id);
          if (!added) Report("Areas", row.Uid, "Pieces", cell + " holds both " + Quoted(at->second) + " and " + Quoted(id));
        }
      }
    }
  }
}

// Checks what levels and characters hand out, then loads LevelManager and ConstantsManager. The
// levels' order ids are left to Orders, which knows the order rows.
void Checker::Economy() {
  for (const auto& row : Rows<LevelObject>("Level")) {
    const std::string key = std::to_string(row.Index);
    Ids("Level", key, "PieceWeights", row.PieceWeights);
    Ids("Level", key, "ResourcesWeights", row.ResourcesWeights);
    // A level unlocks its listed pieces; most levels list none.
    Weights("Level", key, "PieceWeights", row.PieceWeights, false);
    Weights("Level", key, "ResourcesWeights", row.ResourcesWeights, false);
    // The weights are summed here, but the ids in this list name orders; Orders compares them with
    // its own table.
    Weights("Level", key, "OrdersWeights", row.OrdersWeights, false);
  }
  CharacterLootRows loot;
  // This table is one record and not a list of rows, so it goes through ReadTable. The list is
  // checked when the read succeeded; a failed read would leave it empty and add a second,
  // misleading problem.
  if (Load("CharacterLoot", [&] { loot = board::ReadTable<CharacterLootRows>(read, "CharacterLoot"); }))
    Weights("CharacterLoot", "", "PieceWeights", loot.PieceWeights, true);
  // The table is read inside the lambda, so that a missing file is caught by Load as well as a
  // text that does not parse.
  Load("LevelManager", [&] { LevelManager::Instance()->LoadFrom(read("Level")); });
  // The constant is looked up after a successful load, because it comes from the manager and not
  // from a row list. Its value is one text with ids between commas.
  if (Load("ConstantsManager", [&] { ConstantsManager::Instance()->LoadFrom(read("Constants")); })) {
    // The pieces a four-of-a-kind balloon offer is made for.
    for (const std::string& id : SplitList(ConstantsManager::Instance()->GetConstantsData("4Plus1Item")))
      Id("Constants", "4Plus1Item", "Value", id);
  }
}

// The shop's tables: what they sell and charge are currencies or catalogue pieces, what a player pays real money
// for is a product of the store's products file, and every name and explanation is translated.
void Checker::Shop(const fs::path& content) {
  // Product ids of the store's file, which is a plain file below the content folder and so is
  // opened here directly, not through the table reader.
  std::set<std::string> products;
  const fs::path file = content / "store" / "products.json";
  // Remembers whether the file was read. If not, the product check below stays silent: one problem
  // for the file instead of one for each purchase key.
  const bool productsRead = Load("products", [&] {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("no products file " + file.generic_string());
    std::ostringstream text;
    text << in.rdbuf();
    const engine::json::Json listed = engine::json::ParseTree(text.str());
    for (const auto& entry : listed.at("products")) products.insert(entry.at("id").get<std::string>());
  });
  // An empty key passes, as it means the row is not sold for real money. Areas and shop rows share
  // this check.
  auto product = [&](const std::string& table, const std::string& row, const std::string& key) {
    if (productsRead && !key.empty() && !products.count(key))
      Report(table, row, "PurchaseKey", "product " + Quoted(key) + " is not in the store's products file");
  };
  // The areas' purchase keys are checked here and not in Map because the product list is first
  // read in this pass. Map has to run earlier to fill areaRows.
  for (const AreaObject& row : areaRows) product("Areas", row.Uid, row.PurchaseKey);

  for (const auto& row : Rows<ShopObject>(ShopManager::kShopTable)) {
    const std::string key = std::to_string(row.Id);
    for (const CurrencyObject& c : row.Products) Currency("Shop", key, "Products", c);
    for (const CurrencyObject& c : row.Extras) Currency("Shop", key, "Extras", c);
    // A price is optional for most kinds of row. "Crystals" and "Worker" rows are the two that
    // must have one.
    if (row.Price)
      Currency("Shop", key, "Price", *row.Price);
    else if (row.Uid == "Crystals" || row.Uid == "Worker")
      Report("Shop", key, "Price", "a " + Quoted(row.Uid) + " row without a price");
    // Optional in the row; a key that is present but empty passes too.
    if (row.PurchaseKey) product("Shop", key, *row.PurchaseKey);
    Text("Shop", key, "Name", row.Name);
  }
  {
    // The energy lottery draws one column of the main rows' weights, each counted in thousandths.
    std::vector<bool> drawable(ShopManager::kLotteryColumns, false);
    for (const auto& row : Rows<LotteryObject>(ShopManager::kLotteryTable)) {
      const std::string key = std::to_string(row.Uid);
      Payment("Lottery", key, "Reward", row.Reward);
      // A short row is reported, and the column loop below still reads the weights it has.
      if (row.Weights.size() < ShopManager::kLotteryColumns)
        Report("Lottery", key, "Weights",
               std::to_string(row.Weights.size()) + " weights, " + std::to_string(ShopManager::kLotteryColumns) +
                   " needed");
      // Rows that are not main end the loop at once through its condition, and the two bounds
      // cover rows with too few or too many weights. The cast cuts the fraction off: 0.25 counts
      // as 250 and can be drawn, 0.0005 becomes 0 and cannot.
      for (size_t c = 0; row.IsMain && c < row.Weights.size() && c < drawable.size(); ++c)
        if (static_cast<int>(row.Weights[c] * 1000) > 0) drawable[c] = true;
    }
    // A column passes when one main row or more has weight in it. Otherwise a draw from that
    // column would have nothing to pick, so the fault belongs to the whole table and names no row.
    for (size_t c = 0; c < drawable.size(); ++c)
      if (!drawable[c])
        Report("Lottery", "", "Weights", "column " + std::to_string(c) + " has no main row with a weight to draw");
  }
  // "Empty" marks a piece the market chooses when a tab asks.
  auto piece = [&](const std::string& row, const char* field, const std::string& id) {
    if (!id.empty() && id != "Empty") Id("Market", row, field, id);
  };
  for (const auto& row : Rows<MarketObject>(MarketManager::kTableName)) {
    const std::string key = std::to_string(row.Uid);
    piece(key, "Weight", row.Weight.Uid);
    Text("Market", key, "Weight", row.Weight.Description);
    for (const WeightObject& w : row.Weights) {
      piece(key, "Weights", w.Uid);
      Text("Market", key, "Weights", w.Description);
    }
    // A market row may leave its currency empty; a currency word that is there must be a known
    // one.
    if (!row.Price.Currency.empty()) Currency("Market", key, "Price", row.Price);
    // The market's load leaves such a row out.
    if (const std::string why = market_rows::Fault(row); !why.empty()) Report("Market", key, "Price", why);
    Text("Market", key, "Name", row.Name);
    Text("Market", key, "Description", row.Description);
  }
}

void Checker::Orders() {
  // Produce the island makes: what some plant line's harvest yields.
  std::set<std::string> produce;
  // The table was read before in Producers. Should it fail, Load knows the message already and
  // adds no second problem.
  for (const auto& row : Rows<PiecesReproductionObject>("PiecesReproduction")) produce.insert(row.ReproductionId);
  std::set<std::string> orders;
  for (const auto& row : Rows<GameOrderObject>(GameOrderManager::kTableName)) {
    orders.insert(row.Uid);
    // The kind is asked after Id has accepted the piece, so an unknown order id is reported once
    // and not also as "not a dish".
    if (Id("Orders", row.Uid, "Uid", row.Uid) && PieceManager::GetPieceTypeByKey(row.Uid) != Define::PieceType::FOOD)
      Report("Orders", row.Uid, "Uid", "the order id is not a dish, so serving it drops nothing");
    if (row.Prices.empty()) Report("Orders", row.Uid, "Prices", "no ingredients");
    if (row.Prices.size() > GameOrderManager::kOfferPrices)
      Report("Orders", row.Uid, "Prices", "more ingredients than the order panel's three slots");
    for (const CurrencyObject& price : row.Prices) {
      // An ingredient the catalogue lacks skips the rest of its checks. For the others the kind
      // comes before the harvest test, so a piece that is no plant gets the plainer of the two
      // messages.
      if (!Id("Orders", row.Uid, "Prices", price.Currency)) continue;
      if (PieceManager::GetPieceTypeByKey(price.Currency) != Define::PieceType::PLANT)
        Report("Orders", row.Uid, "Prices", "ingredient " + Quoted(price.Currency) + " is not produce");
      else if (!produce.count(price.Currency))
        Report("Orders", row.Uid, "Prices",
               "ingredient " + Quoted(price.Currency) + " is no plant line's harvest, so the island never makes it");
      if (price.Amount < 1)
        Report("Orders", row.Uid, "Prices", "ingredient " + Quoted(price.Currency) + " needs no units");
    }
    // Each reward may be a currency or a piece the board can make, which is what Payment tests
    // along with its count.
    if (row.Rewards.empty()) Report("Orders", row.Uid, "Rewards", "the dish pays nothing");
    for (const CurrencyObject& reward : row.Rewards) Payment("Orders", row.Uid, "Rewards", reward);
  }
  // Runs after the order rows, when the set of ids is complete, and covers the ids that Economy
  // passed over.
  for (const auto& row : Rows<LevelObject>("Level"))
    for (const WeightObject& w : row.OrdersWeights)
      if (!orders.count(w.Uid))
        Report("Level", std::to_string(row.Index), "OrdersWeights", "order " + Quoted(w.Uid) + " has no Orders row");
  Load("GameOrderManager", [&] { GameOrderManager::Instance()->LoadOrderData(read); });
}

// Checks the collection pages as CollectionManager holds them after its load. Nothing below works
// without that load, so a failure ends the pass; PieceManager must be loaded as well, which Pieces
// has done.
void Checker::Codex() {
  if (!Load("CollectionManager", [&] { CollectionManager::Instance()->LoadData(read); })) return;
  const CollectionManager* codex = CollectionManager::Instance();
  PieceManager* pieces = PieceManager::Instance();
  for (const char* category : {"Character", "Building", "Plant", "Resource", "Chest", "Currency", "Special"})
    if (!codex->collections.contains(category))
      Report("Collections", category, "", "the category is missing");
  for (const auto& [category, rows] : codex->collections)
    for (const CollectionObject& row : rows) {
      // Island pages are spared the family lookup below and get the merge chain check further down
      // instead.
      const bool island = IslandPage(category);
      Text("Collections", row.Id, "Id", row.Id);
      // Only the character page shows a family's description.
      if (category == "Character") Text("Collections", row.Id, "Desc", row.Desc);
      for (const std::string& id : row.Icons) {
        // An id the catalogue lacks ends here; asking for its kind, family or Pieces row would
        // report the same mistake again.
        if (!Id("Collections", row.Id, "Icons", id)) continue;
        // The family test below compares addresses: the lookup has to return this very row's Icons
        // list, not one with equal contents. A piece listed in two rows can match one of them at
        // most, so the other is reported.
        const Define::PieceType kind = PieceManager::GetPieceTypeByKey(id);
        // Each family's pieces must lead back to their own row, or the codex pages and counts miss them; a
        // building line's castle closes the line but is looked up by no family.
        if (!island && kind != Define::PieceType::CASTLE && codex->GetCollectionObjectList(id) != &row.Icons)
          Report("Collections", row.Id, "Icons", Quoted(id) + " is not found in its own family");
        const PieceConfig* config = pieces->GetPieceById(id);
        // The gift check needs the Pieces row, so a piece without one is reported and left.
        if (!config) {
          Report("Collections", row.Id, "Icons", Quoted(id) + " has no Pieces row, so the codex page skips it");
          continue;
        }
        // The codex pays a gift's coins and nothing else; a gift without coins opens empty.
        if (!config->unlockBonus.empty() && !config->unlockBonus.contains(Define::Currency::COIN))
          Report("Pieces", id, "UnlockBonus", "the codex gift holds no coins, so claiming it pays nothing");
      }
    }
  // An island page's row is one merge chain, lowest level first: the island codex counts a family by it.
  for (const auto& [category, rows] : codex->collections) {
    if (!IslandPage(category)) continue;
    for (const CollectionObject& row : rows) {
      // The previous known piece of the chain, null until the first is met, which is why the first
      // piece is compared with nothing.
      PieceTypePtr last;
      for (const std::string& id : row.Icons) {
        const PieceTypePtr entry = PieceTypesManager::Instance()->GetPieceTypeByObid(id);
        // An unknown id is already reported by the loop above. It is stepped over without touching
        // last, so the pieces on either side of it are still compared with each other.
        if (!entry) continue;
        if (last && (entry->categoryId != last->categoryId || entry->typeId != last->typeId))
          Report("Collections", row.Id, "Icons", Quoted(id) + " is not of " + Quoted(last->obid) + "'s family");
        else if (last && entry->level <= last->level)
          Report("Collections", row.Id, "Icons", Quoted(id) + " does not stand above " + Quoted(last->obid));
        // Moves on even after a fault, so one misplaced piece is not counted against the rest:
        // levels 1, 3, 2, 3 give one problem, at the 2. Gaps are allowed: 1, 3 passes.
        last = entry;
      }
    }
  }
  for (const CollectionObject& row : codex->GetChracterList())
    if (PieceManager::GetPieceTypeByKey(CollectionManager::Tail(row.Id, '.')) != Define::PieceType::CHARACTER)
      Report("Collections", row.Id, "Id", "the id does not end in a character");
}

// The event islands: each activity row's pieces, texts and camera bounds, its map and areas, and the event tables'
// rows.
void Checker::Islands() {
  const std::string activities = GameManager::kActivityTable;
  std::vector<ActivityModel> rows;
  // The activity rows are a JSON list read straight into models. Without them no island is known,
  // so the whole pass stops.
  if (!Load(activities, [&] { engine::json::FromText(read(activities), rows); })) return;
  std::set<std::string> events;
  for (const ActivityModel& row : rows) {
    // The "Main" row is not checked as an event island, and its name stays out of events, so an
    // event table row of that name is reported.
    if (row.Name == "Main") continue;
    events.insert(row.Name);
    for (const std::string& id : row.NPCList) Id(activities, row.Name, "NPCList", id);
    for (const std::string& id : row.MagicSpiriteDrop) Id(activities, row.Name, "MagicSpirite_Drop", id);
    // The default drop is optional; Configured tells a set value from one left out, as it does for
    // the texts below.
    if (ActivityModel::Configured(row.MagicSpiritDropDefault))
      Id(activities, row.Name, "MagicSpirit_Drop_Default", row.MagicSpiritDropDefault);
    for (const TargetReward& reward : row.TargetReward) Id(activities, row.Name, "TargetReward", reward.Item);
    const std::pair<const char*, const std::string*> keys[] = {
        {"ActivityTitle", &row.ActivityTitle}, {"ActivityRushDesc", &row.ActivityRushDesc},
        {"ActivityDesc", &row.ActivityDesc},   {"PortalName", &row.PortalName},
        {"PortalDesc", &row.PortalDesc},       {"EventChangeInfoDesc", &row.EventChangeInfoDesc}};
    for (const auto& [field, key] : keys)
      if (ActivityModel::Configured(*key)) Text(activities, row.Name, field, *key);
    const Edge& edge = row.CameraEdge;
    // Written as "not below" instead of "at or above" so that a bound that is not a number is
    // reported too: each comparison with NaN is false.
    if (!(edge.MINX() < edge.MAXX()))
      Report(activities, row.Name, "CameraEdge",
             "MIN_X " + Number(edge.MINX()) + " is not below MAX_X " + Number(edge.MAXX()));
    if (!(edge.MINY() < edge.MAXY()))
      Report(activities, row.Name, "CameraEdge",
             "MIN_Y " + Number(edge.MINY()) + " is not below MAX_Y " + Number(edge.MAXY()));
    // Besides its own checks this fills islandAreas for the row, so the loop over the activities
    // must finish before the fog rewards are looked at.
    IslandMap(row);
  }
  islands::EventTables tables;
  for (const std::string& error : tables.Load(read)) {
    // "<table> (<field>): does not read: ..." or "<table>: does not read: ..."
    const size_t colon = error.find(": ");
    // The error line is cut at its first ": ". "Foo (Bar): does not read: x" gives the table part
    // "Foo (Bar)" and keeps "does not read: x" as the text, later colons included.
    std::string table = error.substr(0, colon), field;
    if (const size_t open = table.find(" ("); open != std::string::npos && table.back() == ')') {
      // Skips the two characters " (" and drops the closing bracket: "Foo (Bar)" is 9 long with
      // the opening at 3, so 9 - 3 - 3 = 3 characters from position 5 are "Bar". The field has to
      // be taken out before the erase shortens the table.
      field = table.substr(open + 2, table.size() - open - 3);
      table.erase(open);
    }
    if (failures.insert(error).second) Report(table, "", field, error.substr(colon + 2));
  }
  // Each event table names its island by the activity's name. The default fog rewards carry a name
  // of their own that belongs to no activity, so that one is let through.
  auto event = [&](const std::string& table, const std::string& name) {
    if (name != islands::EventTables::kDefaultFogRewards && !events.count(name))
      Report(table, name, "Name", "no activity row of that name, so no island reads it");
  };
  for (const ExchangeRuleModel& model : tables.exchangeRules) {
    event(tables.kExchangeRuleTable, model.Name);
    // Needs and Result hold the same kind of item and share one loop; comparing the list's address
    // tells which of the two is being read, for the field name in the message.
    for (const Rule& rule : model.Rules)
      for (const auto* list : {&rule.Needs, &rule.Result})
        for (const RuleObject& item : *list)
          Id(tables.kExchangeRuleTable, model.Name + " " + rule.RuleId, list == &rule.Needs ? "Needs" : "Result",
             item.Uid);
  }
  for (const EventItemGuideModel& model : tables.guides) {
    event(tables.kGuideTable, model.Name);
    for (const GuideItems& item : model.ExchangeGuide) {
      Id(tables.kGuideTable, model.Name, "Itemid", item.Itemid);
      for (const std::string& id : item.GuideItemList) Id(tables.kGuideTable, model.Name + " " + item.Itemid, "GuideItemList", id);
    }
  }
  for (const EventChestSpecialModel& model : tables.specialChests) {
    event(tables.kChestSpecialTable, model.Name);
    for (const EventSpecialChestModel& chest : model.EventChests) {
      Id(tables.kChestSpecialTable, model.Name, "Itemid", chest.Itemid);
      for (const TargetReward& reward : chest.ChestRewardList)
        Id(tables.kChestSpecialTable, model.Name + " " + chest.Itemid, "ChestRewardList", reward.Item);
    }
  }
  for (const EventFogRewardModel& model : tables.fogRewards) {
    event(tables.kFogRewardTable, model.Name);
    // The default rewards' name has no areas of its own in islandAreas, so unless an activity
    // bears that name they are stepped over like those of an island whose map did not read.
    for (const FogUnLockReward& reward : model.FogUnlockRewardList) {
      // An island whose map does not read has its one line already; its areas are not known.
      if (!islandAreas.count(model.Name)) continue;
      if (std::find(islandAreas[model.Name].begin(), islandAreas[model.Name].end(), reward.FogUid) ==
          islandAreas[model.Name].end())
        Report(tables.kFogRewardTable, model.Name, "FogUnlockRewardList",
               "area " + Quoted(reward.FogUid) + " is no area of the island");
      if (reward.UnlockReward < 0)
        Report(tables.kFogRewardTable, model.Name + " " + reward.FogUid, "UnlockReward", "pays a negative amount");
    }
  }
}

// One island's map and areas, read as the game reads them, then what stands where: every start piece, start
// purple cell and area cell on grass, each locked area's unlock piece one an island piece can become, each area's
// bubble on a tile.
void Checker::IslandMap(const ActivityModel& row) {
  // Filled by ReadLandMap in one go, the map and its area list together, so a fault in either
  // table ends up in the one error below.
  LandMap map;
  std::string error;
  const std::string mapTable = islands::MapTableName(row.Name), fogTable = islands::FogTableName(row.Name);
  if (!islands::ReadLandMap(read, row.Name, map, error)) {
    // Leaves no entry behind: for the fog reward check a missing entry means "areas unknown",
    // whereas an empty list would make each rewarded area look wrong.
    islandAreas.erase(row.Name);
    // Takes the error line apart into table, row and field. With T as the fog table's name, "T A1
    // (Locks): text" gives row "A1", field "Locks" and the message "text". A line that does not
    // begin with the fog table's name is put down to the map table.
    const size_t colon = error.find(": ");
    const std::string where = error.substr(0, colon);
    const bool fogs = where.rfind(fogTable, 0) == 0;
    const std::string table = fogs ? fogTable : mapTable;
    // The smaller of the two lengths keeps the start within the text when the part before the
    // colon is shorter than the table's name.
    std::string rest = where.substr(std::min(where.size(), table.size()));
    std::string field;
    // Searches from the end, so a bracket within the row's name is not taken for the field, which
    // stands last.
    if (const size_t open = rest.rfind(" ("); open != std::string::npos && rest.back() == ')') {
      field = rest.substr(open + 2, rest.size() - open - 3);
      rest.erase(open);
    }
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    Report(table, rest, field, error.substr(colon + 2));
    return;
  }
  // A Width of 0 is accepted as not given. Another value must equal the fixed column count,
  // because the layout follows that count and not the table.
  if (map.landObj.Width != 0 && map.landObj.Width != islands::kColumns)
    Report(mapTable, "", "Width", "the map is laid out 40 columns wide, not " + std::to_string(map.landObj.Width));
  // The cells are one flat list cut into rows of the fixed width, so a remainder means that the
  // last row is short: with 40 columns, 1210 cells leave 10 over.
  if (map.tiles.cellCount() % islands::kColumns != 0)
    Report(mapTable, "", "Data",
           std::to_string(map.tiles.cellCount()) + " cells do not make whole rows of " + std::to_string(islands::kColumns));
  // A cell without a tile and a tile that is not grass give the same message. what goes in front
  // of it, for area pieces the piece's name, and is empty where the row already says enough.
  auto onGrass = [&](const std::string& table, const std::string& key, const char* field, const PositionObject& p,
                     const std::string& what) {
    const TileData* tile = map.tiles.AtPosition(p);
    if (!tile || !tile->isGrass)
      Report(table, key, field,
             what + "cell (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ") is not a grass cell");
  };
  for (const auto& [obid, cells] : map.landObj.Pieces) {
    Id(mapTable, obid, "Pieces", obid);
    for (const PositionObject& p : cells) onGrass(mapTable, obid, "Pieces", p, "");
  }
  for (const PositionObject& p : map.landObj.StartPurpleFog) onGrass(mapTable, "", "StartPurpleFog", p, "");
  // Taking the reference creates the island's entry, which marks its areas as known even when the
  // list turns out empty. It is cleared so that a second activity row of the same name does not
  // add to it.
  std::vector<std::string>& uids = islandAreas[row.Name];
  uids.clear();
  for (const AreaObject& area : map.areaList) {
    uids.push_back(area.Uid);
    for (const PositionObject& p : area.Positions) onGrass(fogTable, area.Uid, "Positions", p, "");
    for (const auto& [obid, cells] : area.Pieces) {
      Id(fogTable, area.Uid, "Pieces", obid);
      for (const PositionObject& p : cells) onGrass(fogTable, area.Uid, "Pieces", p, Quoted(obid) + "'s ");
    }
    // An area without a lock piece is a fault if it is marked active. Where there are locks, the
    // first one is taken as the piece that opens the area.
    if (area.Locks.empty()) {
      if (area.IsActive) Report(fogTable, area.Uid, "Locks", "a locked area names no piece that unlocks it");
    } else if (Id(fogTable, area.Uid, "Locks", area.Locks[0])) {
      // Id has just found this piece in the catalogue, so the entry is not null and may be
      // dereferenced on the next line.
      const PieceTypePtr entry = PieceTypesManager::Instance()->GetPieceTypeByObid(area.Locks[0]);
      if (!islands::NewPieceData(*entry))
        Report(fogTable, area.Uid, "Locks", Quoted(area.Locks[0]) + " is no piece an island makes, so the area never unlocks");
    }
    // The bubble needs a tile to stand on but, unlike pieces and area cells, not a grass one.
    if (!map.tiles.AtPosition(area.Center))
      Report(fogTable, area.Uid, "Center",
             "cell (" + std::to_string(area.Center.X) + ", " + std::to_string(area.Center.Y) + ") has no tile");
  }
}

// Checks the quests, the rules that start them and the greetings, then calls Tutorial and Story,
// which need the quest ids gathered here. If QuestManager does not load, none of that runs. Map
// must come first, since fog conditions and area quests are looked up in its data.
void Checker::Quests() {
  QuestManager* manager = QuestManager::Instance();
  if (!Load("QuestManager", [&] { manager->LoadData(read); })) return;
  using S = Define::QuestSubType;
  // Goals whose target must be a piece; the others take any piece, or a currency word.
  const std::set<S> pieceGoals = {S::CREATE_PIECE, S::USE_MINE, S::USE_MONUMENT, S::OPEN_CHEST_TYPE};
  // Daily quests that the draw can really use, by difficulty. They are counted over the loop and
  // compared with the draw's needs after it.
  int easy = 0, normal = 0, hard = 0;
  for (const auto& [id, quest] : manager->quests) {
    quests.insert(id);
    // The clear-all entry is kept among the quests but is no goal itself, so it may lack a goal
    // kind.
    if (quest.subType == S::UNKNOW && id != QuestManager::kDailyClearAll)
      Report("Quest", id, "SubType", "the goal is not a goal kind");
    if (pieceGoals.count(quest.subType) ||
        ((quest.subType == S::OPEN_CHEST || quest.subType == S::COLLECT_INGREDIENT) && !quest.pieceObid.empty()))
      Id("Quest", id, "PieceObid", quest.pieceObid);
    if ((quest.subType == S::CURRENCY_COLLECT || quest.subType == S::CURRENCY_SPEND) && quest.pieceObid != "Coins" &&
        quest.pieceObid != "Crystals")
      Report("Quest", id, "PieceObid", "a currency goal counts only \"Coins\" or \"Crystals\"");
    // Either a fixed target of at least 1 or a proper range will do: target 0 with range 3 to 5
    // passes, target 0 with range 5 to 3 or 0 to 4 is reported.
    if (quest.targetValue < 1 && (quest.targetMin < 1 || quest.targetMax < quest.targetMin))
      Report("Quest", id, "TargetValue", "no goal count: the target and its range are empty");
    if (quest.questType == Define::QuestType::RECURRING && quest.diffGroup != "A" && quest.diffGroup != "B")
      Report("Quest", id, "DiffGroup", "a recurring quest needs the slot \"A\" or \"B\"");
    // A goal nothing in the game advances: a story or recurring quest would stay open for good, a daily one
    // would keep the clear-all reward out of reach. A daily goal that waits for a feature still to come is left
    // out of the draw instead, so only the draw's fill counts it out.
    const bool advances = quest_goals::Advances(quest);
    if (!advances && quest.subType != S::UNKNOW && id != QuestManager::kDailyClearAll) {
      // Tells a goal that waits for a named feature from one with no source at all. A daily quest
      // of the first sort is let pass here; a story or recurring one is reported either way, with
      // the feature named if there is one.
      const quest_goals::GoalSource* source = quest_goals::SourceOf(quest.subType, quest.pieceObid);
      const bool daily = quest.questType == Define::QuestType::DAILY;
      if (!daily || !source || source->awaits.empty())
        Report("Quest", id, "SubType",
               "nothing in the game advances " + std::string(daily ? "a daily" : "a story or recurring") + " " +
                   Quoted(SubTypeName(*manager, quest.subType)) + " goal" +
                   (quest.pieceObid.empty() ? std::string() : " on " + Quoted(quest.pieceObid)) +
                   (source && !source->awaits.empty() ? " until " + std::string(source->awaits) + " is in the game"
                                                      : std::string()));
    }
    // Each comparison adds 0 or 1, so a daily quest raises at most one of the three counts, and
    // one that nothing advances raises none.
    if (quest.questType == Define::QuestType::DAILY && advances) {
      easy += quest.group == Define::QuestGroup::EASY;
      normal += quest.group == Define::QuestGroup::NORMAL;
      hard += quest.group == Define::QuestGroup::HARD;
    }
    Text("Quest", id, "DescTitle", quest.descTitle);
    Text("Quest", id, "DescMessage", quest.descMessage);
    Text("Quest", id, "DescHint", quest.descHint);
  }
  // Rewards are checked on the table's own rows, keyed by quest id. They must be currency words:
  // Currency is used here and not Payment, so a piece id as a reward is reported.
  for (const auto& row :
       board::ReadTable<engine::OrderedMap<std::string, QuestObject>>(read, QuestManager::kQuestTable))
    for (const CurrencyObject& reward : row.second.Reward) {
      Currency("Quest", row.first, "Reward", reward);
      Amount("Quest", row.first, "Reward", reward);
    }
  // The reward count is looked at when the entry exists, so a missing entry gives one problem.
  if (!manager->GetQuest(QuestManager::kDailyClearAll)) {
    Report("Quest", QuestManager::kDailyClearAll, "", "the daily clear-all quest is missing");
  } else if (manager->dailyClearRewards.size() < 5) {
    Report("Quest", QuestManager::kDailyClearAll, "Reward", "fewer than five days of clear-all rewards");
  }
  if (easy < 1 || normal < 2 || hard < 1)
    Report("Quest", "", "Group",
           "the daily draw needs one easy, two normal and one hard daily quest that something in the game advances");

  // An area opened by a quest stays in the fog for good when the quest is not there to be completed.
  for (const AreaObject& row : areaRows)
    if (!row.Quest.empty() && !manager->GetQuest(row.Quest))
      Report("Areas", row.Uid, "Quest", "quest " + Quoted(row.Quest) + " is not in Quest, so the area never opens");

  // The rules: each names quests that exist, and each story or recurring quest comes into play by one of them.
  int levels = 0;
  // The highest level of the table, the upper bound for the level conditions below.
  for (const auto& row : Rows<LevelObject>("Level")) levels = std::max(levels, row.Index);
  std::set<int> steps;
  for (const auto& step : Rows<GuideStepObject>("GuideStep")) steps.insert(step.Id);
  // Gathers each quest some rule unlocks, including names that turn out not to exist, and is
  // compared with the quests after the loop.
  std::set<std::string> started;
  for (const QuestCondition& rule : manager->conditions) {
    const std::string& row = rule.id;
    if (rule.conditions.empty()) Report("QuestCondition", row, "Conditions", "no condition: the rule never holds");
    if (rule.unlockQuests.empty()) Report("QuestCondition", row, "QuestUnlock", "the rule starts no quest");
    for (const std::string& id : rule.unlockQuests) {
      started.insert(id);
      if (!manager->GetQuest(id))
        Report("QuestCondition", row, "QuestUnlock", "quest " + Quoted(id) + " is not in Quest");
    }
    // Each condition is a kind and a text whose meaning depends on the kind: a quest id, an area
    // id, a piece id or a number. Kinds that name nothing in another table fall to the default and
    // are not checked.
    for (const auto& [kind, value] : rule.conditions) {
      using T = Define::QuestTriggerType;
      switch (kind) {
        case T::QUEST_COMPLETED:
          if (!manager->GetQuest(value))
            Report("QuestCondition", row, "Conditions", "completed quest " + Quoted(value) + " is not in Quest");
          break;
        case T::FOG_CLEARED:
          if (!MapManager::Instance()->GetAreaById(value))
            Report("QuestCondition", row, "Conditions", "fog " + Quoted(value) + " is no area");
          break;
        case T::PIECE_UNLOCKED:
        case T::PIECE_NOT_UNLOCKED: Id("QuestCondition", row, "Conditions", value); break;
        case T::PLAYER_LEVEL: {
          int level = 0;
          std::stringstream in(value);
          // eof must be reached, so the whole text has to be the number: "12" reads, while "12a"
          // and "12 " are reported. After that the level must lie between 1 and the highest one.
          if (!(in >> level) || !in.eof() || level < 1 || level > levels)
            Report("QuestCondition", row, "Conditions", "player level " + Quoted(value) + " is no level of Level");
          break;
        }
        case T::TUTORIAL: {
          int step = 0;
          std::stringstream in(value);
          if (!(in >> step) || !steps.count(step))
            Report("QuestCondition", row, "Conditions", "tutorial step " + Quoted(value) + " is no GuideStep row");
          break;
        }
        default: break;
      }
    }
  }
  // The game skips a condition of a kind it does not know, so the rule would hold without it.
  Load(QuestManager::kConditionTable, [&] {
    for (const auto& rule : engine::json::ParseTree(read(QuestManager::kConditionTable)))
      for (const auto& condition : rule.at("Conditions")) {
        const std::string type = condition.at("Type").get<std::string>();
        if (manager->ToTriggerType(type) == Define::QuestTriggerType::UNKNOW)
          Report("QuestCondition", rule.at("Id").get<std::string>(), "Conditions",
                 "condition kind " + Quoted(type) + " is no condition kind, so the rule holds without it");
      }
  });
  // Story and recurring quests need a rule to start them. Daily ones are drawn instead, so they
  // are left out here.
  for (const auto& [id, quest] : manager->quests)
    if ((quest.questType == Define::QuestType::STORY || quest.questType == Define::QuestType::RECURRING) &&
        !started.count(id))
      Report("Quest", id, "", "no QuestCondition rule starts the quest, so it never comes into play");
  Load("QuestManager", [&] { manager->LoadEventStoryConditionData("", read); });

  GreetingManager* greetings = GreetingManager::Instance();
  // The greetings' names, for Story to accept as owners of lines. They stay empty if the greetings
  // do not load.
  std::set<std::string> names;
  if (Load("GreetingManager", [&] { greetings->LoadData(read); }))
    for (const GreetingObject& row : greetings->greetingObjects) {
      names.insert(row.Name);
      if (PieceManager::GetPieceTypeByKey(row.NeedCharactor) != Define::PieceType::CHARACTER)
        Report("Greetings", row.Name, "NeedCharactor", Quoted(row.NeedCharactor) + " is not a character");
      if (PieceManager::GetPieceTypeByKey(row.GiftCharactor) != Define::PieceType::CHARACTER)
        Report("Greetings", row.Name, "GiftCharactor", Quoted(row.GiftCharactor) + " is not a character");
      if (row.Type < 1 || row.Type > 3) Report("Greetings", row.Name, "Type", "the type is not 1, 2 or 3");
      if (!GreetingManager::Hours(row))
        Report("Greetings", row.Name, "Time", "hours " + Quoted(row.Time) + " do not read");
      // The gifts are one text with ids between commas, and each must be a catalogue piece.
      for (const std::string& gift : SplitList(row.Rewards)) Id("Greetings", row.Name, "Rewards", gift);
    }
  // Both come last because the quest ids, and for Story the greetings' names, are complete by now.
  Tutorial();
  Story(names);
}

// The tutorial: steps numbered 1, 2, 3 ... without gaps, the pieces they place in the catalogue and with their
// cells in "Guide_001", every cell a step points at on the island's ground, their quests in Quest and their texts
// translated.
void Checker::Tutorial() {
  std::vector<GuideStepObject> steps;
  GuidePlacements placements;
  // The second table is not read when the first fails. The steps and the placements are compared
  // with each other below, so the pass needs both.
  if (!Load("GuideStep", [&] { steps = board::ReadRows<GuideStepObject>(read, "GuideStep"); }) ||
      !Load("Guide_001", [&] { placements = board::ReadTable<GuidePlacements>(read, "Guide_001"); }))
    return;
  if (mapRead)
    for (const auto& [obid, cells] : placements)
      for (const PositionObject& cell : cells) Cell("Guide_001", obid, "X, Y", cell.X, cell.Y);
  for (size_t i = 0; i < steps.size(); ++i) {
    const GuideStepObject& step = steps[i];
    const std::string row = std::to_string(step.Id);
    // The place in the list gives the number a step must have: ids 1, 2, 4 report the third row
    // with "step 3 expected here". Later rows are then off as well and reported too.
    if (step.Id != static_cast<int>(i) + 1)
      Report("GuideStep", row, "Id", "step " + std::to_string(i + 1) + " expected here");
    for (const std::string& obid : step.PieceList) {
      Id("GuideStep", row, "PieceList", obid);
      // In the catalogue and placed are separate demands: a known piece without cells in Guide_001
      // is still a fault, since the step would have nowhere to put it.
      if (!placements.count(obid)) Report("GuideStep", row, "PieceList", Quoted(obid) + " has no cells in Guide_001");
    }
    if (!step.PieceId.uid.empty()) {
      Id("GuideStep", row, "PieceId", step.PieceId.uid);
      if (mapRead) Cell("GuideStep", row, "PieceId", step.PieceId.x, step.PieceId.y);
    }
    if (!step.QuestId.empty() && !quests.count(step.QuestId))
      Report("GuideStep", row, "QuestId", "quest " + Quoted(step.QuestId) + " is not in Quest");
    Text("GuideStep", row, "Content", step.Content);
    // From here on a step's checks are about cells, which need the map; pieces, quests and texts
    // above are checked without it.
    if (!mapRead) continue;
    const std::pair<const char*, const GuideCell*> hand[] = {{"HandStartPos", &step.HandStartPos},
                                                             {"HandEndPos", &step.HandEndPos}};
    for (const auto& [field, cell] : hand)
      if (!cell->IsNone()) Cell("GuideStep", row, field, cell->Tile().x, cell->Tile().y);
    const std::pair<const char*, const std::vector<GuideCell>*> lit[] = {{"MaskTile", &step.MaskTile},
                                                                         {"TileLight", &step.TileLight}};
    // Mask and light cells are tested one by one with no exception for an unset cell, unlike the
    // hand's two ends: a list with nothing to show is simply empty.
    for (const auto& [field, cells] : lit)
      for (const GuideCell& cell : *cells) Cell("GuideStep", row, field, cell.Tile().x, cell.Tile().y);
  }
  // Also needs the map, because StepWait recognises an area by asking MapManager.
  if (mapRead) StepTexts(steps);
}

// What a step waits for, from the kind of the first thing its completion names: an area, a quest (by its goal), a
// dialogue group, or a piece (by its kind, a plant by whether it is a harvest). A step without a completion waits
// for its panel's button when its panel has one.
guide_texts::Wait Checker::StepWait(const GuideStepObject& step, const std::set<std::string>& produce,
                                    const std::set<std::string>& dialogues) {
  using W = guide_texts::Wait;
  if (step.CompleteCondition.empty())
    return step.PopupName.find("UIGuide3") != std::string::npos || step.PopupName.find("UIGuide7") != std::string::npos
               ? W::Next
               : W::Nothing;
  // The first name decides, and the lookups go in order: area, quest, dialogue group, then piece.
  // A name that fits two of them is taken as the earlier kind, so changing the order changes what
  // a step is held to wait for.
  const std::string& id = step.CompleteCondition.front();
  if (MapManager::Instance()->GetAreaById(id)) return W::AreaCleared;
  if (const Quest* quest = QuestManager::Instance()->GetQuest(id))
    return quest->subType == Define::QuestSubType::OPEN_CHEST ? W::ChestOpened : W::QuestShown;
  if (dialogues.count(id)) return W::DialogueOver;
  switch (PieceManager::GetPieceTypeByKey(id)) {
    // A plant counts as a harvest when some plant line yields it, and as the result of a merge
    // otherwise.
    case Define::PieceType::PLANT: return produce.count(id) ? W::ProduceCollected : W::PlantMerged;
    case Define::PieceType::CURRENCY: return W::PileCollected;
    case Define::PieceType::CHEST: return W::ChestOpened;
    case Define::PieceType::CHARACTER: return W::OrderStep;
    case Define::PieceType::FOOD: return W::DishTapped;
    default: return W::Nothing;
  }
}

// Each step's text against what the step waits for: it asks for that, it takes as done only what an earlier step
// waited for, and an amount it names is the price of the area the step clears.
void Checker::StepTexts(const std::vector<GuideStepObject>& steps) {
  // The two name sets StepWait needs: what plant lines yield, and the dialogue groups under the
  // spelling a completion uses, so group 3 becomes "Story_3".
  std::set<std::string> produce, dialogues;
  for (const auto& row : Rows<PiecesReproductionObject>("PiecesReproduction")) produce.insert(row.ReproductionId);
  for (const auto& line : Rows<StoryObject>(StoryManager::kStoryTable))
    dialogues.insert("Story_" + std::to_string(line.Group));
  std::map<std::string, std::vector<std::string>> languages;  // key -> its texts
  Load("Localization", [&] {
    for (const auto& row : engine::json::ParseTree(read("Localization"))) {
      // The row's string fields other than "Key" are taken as its texts in the different
      // languages, whatever the fields are called, so a new language needs no change here.
      std::vector<std::string>& texts = languages[row.at("Key").get<std::string>()];
      for (const auto& [field, value] : row.items())
        if (field != "Key" && value.is_string()) texts.push_back(value.get<std::string>());
    }
  });
  // What earlier steps waited for. A step adds its own wait after its text was checked, so a text
  // cannot lean on the very thing its step is still asking for.
  std::set<guide_texts::Wait> reached;
  for (const GuideStepObject& step : steps) {
    const std::string row = std::to_string(step.Id);
    const guide_texts::Wait waits = StepWait(step, produce, dialogues);
    const std::string waited = step.CompleteCondition.empty()
                                   ? std::string(guide_texts::WaitName(waits))
                                   : Quoted(step.CompleteCondition.front()) + " (" +
                                         std::string(guide_texts::WaitName(waits)) + ")";
    // Texts that guide_texts does not know are not judged, but their steps still count towards
    // what has been reached.
    if (const guide_texts::StepText* text = guide_texts::TextOf(step.Content)) {
      const std::string key = "text " + Quoted(step.Content);
      if (text->asks != waits)
        Report("GuideStep", row, "Content",
               key + " asks for " + std::string(guide_texts::WaitName(text->asks)) + ", but the step waits for " +
                   waited);
      if (text->after != guide_texts::Wait::Nothing && !reached.count(text->after))
        Report("GuideStep", row, "Content",
               key + " takes " + std::string(guide_texts::WaitName(text->after)) +
                   " as done, but no earlier step waits for it");
      // Stays null unless the step waits for an area to be cleared; other steps may name numbers
      // freely.
      const AreaObject* price = nullptr;
      for (const AreaObject& a : areaRows)
        if (waits == guide_texts::Wait::AreaCleared && a.Uid == step.CompleteCondition.front()) price = &a;
      if (price) {
        // A set, so a number that is wrong in several languages gives one problem.
        std::set<std::string> wrong;
        // Walks over the runs of digits in each language's text. With a price of 50, "Pay 50 of
        // 120" yields "50" and "120", and "120" is reported. A key without a translation row has
        // no texts to walk; Texts reports the missing key.
        for (const std::string& line : languages[step.Content])
          for (size_t at = line.find_first_of("0123456789"); at != std::string::npos;
               at = line.find_first_of("0123456789", at)) {
            // npos when the digits run to the end of the text. substr then takes the rest, and the
            // next search starts at npos and ends the loop.
            const size_t end = line.find_first_not_of("0123456789", at);
            const std::string number = line.substr(at, end - at);
            // Compared as text, so amounts have to be written in plain digits: "1,000" is read as
            // "1" and "000", and neither matches 1000.
            if (number != std::to_string(price->Price.Amount)) wrong.insert(number);
            at = end;
          }
        for (const std::string& number : wrong)
          Report("GuideStep", row, "Content",
                 key + " names " + number + ", but " + Quoted(price->Uid) + " costs " +
                     std::to_string(price->Price.Amount) + " " + price->Price.Currency);
      }
    }
    reached.insert(waits);
  }
}

// The dialogues: every line belongs to a quest or a greeting, is said by one of its avatars, each of whom the
// story panel can name, and every greeting has its lines.
void Checker::Story(const std::set<std::string>& greetings) {
  // Each line is checked against the quest ids gathered by Quests and the greetings' names passed
  // in, so this cannot run before both are there.
  StoryManager* story = StoryManager::Instance();
  if (!Load("StoryManager", [&] { story->LoadData(read); })) return;
  for (const StoryObject& line : story->storyObjects) {
    const std::string row = std::to_string(line.Id);
    Text("Story", row, "SpeakContent", line.SpeakContent);
    if (line.BeforeQuestID.empty() && line.AfterQuestID.empty())
      Report("Story", row, "BeforeQuestID", "the line belongs to no quest or greeting, so it is never said");
    const std::pair<const char*, const std::string*> keys[] = {{"BeforeQuestID", &line.BeforeQuestID},
                                                               {"AfterQuestID", &line.AfterQuestID}};
    for (const auto& [field, key] : keys)
      if (!key->empty() && !quests.count(*key) && !greetings.count(*key))
        Report("Story", row, field, Quoted(*key) + " is neither a quest nor a greeting");
    const std::vector<std::string> avatars = SplitList(line.Avatars);
    if (avatars.empty()) Report("Story", row, "Avatars", "no speaker");
    for (const std::string& avatar : avatars) {
      // An empty key means the panel has no name for the avatar. A known one is queued as a text,
      // so the speaker's name must be translated too.
      const std::string_view name = UIStoryLogic::SpeakerNameKey(avatar);
      if (name.empty())
        Report("Story", row, "Avatars",
               Quoted(avatar) + " is no avatar the story panel knows, so it speaks without a name");
      else
        Text("Story", row, "Avatars", std::string(name));
    }
    // An empty current speaker is allowed. One that is named must be spelt exactly as in the
    // trimmed avatar list.
    if (!line.CurrentSpeak.empty() && std::find(avatars.begin(), avatars.end(), line.CurrentSpeak) == avatars.end())
      Report("Story", row, "CurrentSpeak", Quoted(line.CurrentSpeak) + " is not one of the line's avatars");
  }
  // Looks for the lines said before the "quest" of the greeting's name, so a greeting named only
  // as an AfterQuestID counts as having none.
  for (const std::string& name : greetings)
    if (story->GetBeforeStoryByQuestId(name).empty()) Report("Greetings", name, "Name", "no dialogue lines in Story");
}

// Offer packs: each sells a product of the store's list, each switch group names known offers or cards, an order
// pack's level threshold is a whole number, and its texts are translated; so are a diamond card's.
void Checker::Offers() {
  const std::vector<OfferObject> rows = Rows<OfferObject>(OfferManager::kTableName);
  // Complete before the cards and switch groups are read, since both refer to offers by id.
  std::set<std::string> uids;
  for (const OfferObject& row : rows) {
    uids.insert(row.Uid);
    // Asks store_products, not the products file that Shop reads: the two lists are checked from
    // different sides.
    if (!store_products::Find(row.PurchaseKey))
      Report(OfferManager::kTableName, row.Uid, "PurchaseKey", "product " + Quoted(row.PurchaseKey) + " is not sold");
    // rfind from position 0 is a "starts with" test, so each numbered order pack is covered.
    if (row.Uid.rfind("OrderResourcePack", 0) == 0) {
      // The threshold is the first condition's Target. A pack without conditions gives an empty
      // text, which fails the digit test and is reported like a bad one.
      const std::string target = row.Conditions.empty() ? std::string() : row.Conditions.front().Target;
      const bool whole = !target.empty() && target.find_first_not_of("0123456789") == std::string::npos;
      if (!whole)
        Report(OfferManager::kTableName, row.Uid, "Conditions", "level threshold " + Quoted(target) +
                                                                    " is not a whole number");
    }
    Text(OfferManager::kTableName, row.Uid, "Title", row.Title);
    Text(OfferManager::kTableName, row.Uid, "Desc", row.Desc);
  }
  // Diamond cards: exactly two variants the offers know, condition values the availability rules read.
  std::set<std::string> cards;
  for (const SpecialOfferObject& card : Rows<SpecialOfferObject>(SpecialOfferManager::kTableName)) {
    cards.insert(card.Uid);
    // Both halves are needed: the count must be exactly two, and each uid must be an offer of the
    // table above. A card cannot contain another card, as card ids are not in uids.
    const bool two = card.ChildGroup.size() == 2 &&
                     std::all_of(card.ChildGroup.begin(), card.ChildGroup.end(),
                                 [&](const std::string& uid) { return uids.count(uid) > 0; });
    if (!two) Report(SpecialOfferManager::kTableName, card.Uid, "ChildGroup", "a card sells exactly two known offers");
    auto whole = [](const std::string& v) {
      return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
    };
    for (const auto& map : card.Conditions)
      for (const auto& [key, val] : map) {
        const size_t comma = val.find(',');
        // "PurchaseTimes" holds two numbers, the other keys one. "2,5" reads; "2", "2," and
        // "2,5,7" are reported, the last because its part after the first comma is "5,7". substr
        // is reached when there is a comma, so the cut is valid.
        const bool reads = key == "PurchaseTimes"
                               ? comma != std::string::npos && whole(val.substr(0, comma)) && whole(val.substr(comma + 1))
                               : whole(val);
        if (!reads)
          Report(SpecialOfferManager::kTableName, card.Uid, "Conditions",
                 Quoted(key) + " value " + Quoted(val) + " is not a whole number" +
                     (key == "PurchaseTimes" ? " pair \"a,b\"" : ""));
      }
    Text(SpecialOfferManager::kTableName, card.Uid, "Title", card.Title);
    Text(SpecialOfferManager::kTableName, card.Uid, "Desc", card.Desc);
  }
  // A switch group may mix offers and cards, so an id is wrong when it is in neither set.
  for (const OfferSwitchObject& group : Rows<OfferSwitchObject>(OfferManager::kSwitchTableName))
    for (const std::string& uid : group.OfferGroup)
      if (!uids.count(uid) && !cards.count(uid))
        Report(OfferManager::kSwitchTableName, group.Uid, "OfferGroup", "offer " + Quoted(uid) + " is not in Offers");
}

// Rush tables: each step table is one the game takes whole (steps 1 … n in order, at most 12, a price and both
// reward lists a step), its rewards name currencies or catalogue pieces, and every token row names a piece.
void Checker::Rushes() {
  for (const char* table : {RushManager::kActivityTable, RushManager::kEventTable}) {
    std::string text, why;
    // Loading the text is kept apart from reading it: Load covers a missing table, while a table
    // that breaks the rush rules comes back empty with its reason in why. Either way the next
    // table is still checked.
    if (!Load(table, [&] { text = read(table); })) continue;
    const std::optional<RushTables> rushes = rush_tables::Read(text, &why);
    if (!rushes) {
      Report(table, "", "", why);
      continue;
    }
    for (const auto& [rush, rows] : *rushes)
      for (const RushObject& step : rows) {
        const std::string row = rush + " " + std::to_string(step.Step);
        // The three reward lists share one rule: a currency word passes, and anything else must be
        // a catalogue piece.
        for (const auto* list : {&step.SourceNormalRewards, &step.SourcePremiumRewards, &step.StepRewards})
          for (const CurrencyObject& reward : *list)
            if (Define::ToCurrency(reward.Currency) == Define::Currency::UNKNOW)
              Id(table, row, "Rewards", reward.Currency);
      }
  }
  std::map<std::string, std::vector<RushRewardObject>> tokens;
  // The token rows are keyed by rush, and that key is the row name in messages.
  if (!Load(RushManager::kRewardTable, [&] { engine::json::FromText(read(RushManager::kRewardTable), tokens); }))
    return;
  for (const auto& [rush, rows] : tokens)
    for (const RushRewardObject& row : rows) Id(RushManager::kRewardTable, rush, "Uid", row.Uid);
}

// Season tables: the quest's step rewards name currencies, and every token row names a piece.
void Checker::Seasons() {
  std::vector<SeasonObject> steps;
  // Step rewards must be currency words here; a piece id, which a rush step may give, is reported.
  if (Load(SeasonManager::kSeasonTable, [&] { engine::json::FromText(read(SeasonManager::kSeasonTable), steps); }))
    for (const SeasonObject& step : steps)
      if (Define::ToCurrency(step.StepRewards.Currency) == Define::Currency::UNKNOW)
        Report(SeasonManager::kSeasonTable, std::to_string(step.Step), "StepRewards",
               "currency \"" + step.StepRewards.Currency + "\" is no currency");
  std::map<std::string, std::vector<RushRewardObject>> tokens;
  if (!Load(SeasonManager::kRewardTable, [&] { engine::json::FromText(read(SeasonManager::kRewardTable), tokens); }))
    return;
  for (const auto& [season, rows] : tokens)
    for (const RushRewardObject& row : rows) Id(SeasonManager::kRewardTable, season, "Uid", row.Uid);
}

// The festival boosts: the table the game takes whole (every factor between 0 and 1, the purchase energy not below
// 0), and each of the six values there.
void Checker::Festival() {
  std::string text, why;
  if (!Load(festival_limit::kTable, [&] { text = read(festival_limit::kTable); })) return;
  const auto rows = festival_limit::ReadRows(text, &why);
  // The table is refused whole, so its reason is the one problem, and looking for missing keys
  // would only repeat it.
  if (!rows) return Report(festival_limit::kTable, "", "", why);
  for (const char* key : {"EnergyIncreaseRefillRateFactor", "BuildingDelayModifier", "TimersPriceModifier",
                          "ShortenHarvestTimeFactor", "OrderDelayModifier", "ShoppingEnergyReward"}) {
    bool found = false;
    // Goes on through the rows after a hit, so a key that stands twice is simply found.
    for (const FestivalLimitObject& row : *rows) found = found || row.Key == key;
    if (!found) Report(festival_limit::kTable, key, "Key", "no row: the festival of this value has no boost");
  }
}

// The fireflies: the waves within their start points (the game refuses the table otherwise), a row of each kind,
// and the ad rewards' three groups, each piece one the catalogue has under a name; group 2's templates hold "{0}"
// and give a piece for every castle and character level that fills them.
void Checker::Fireflies() {
  std::string text, why;
  if (!Load(firefly::kTable, [&] { text = read(firefly::kTable); })) return;
  // A bad wave table is reported without leaving the method, because the ad rewards below are a
  // table of their own.
  if (const auto rows = firefly::ReadRows(text, &why); !rows) {
    Report(firefly::kTable, "", "", why);
  } else {
    for (const char* kind : {firefly::kMain, firefly::kEnergy, firefly::kIsland}) {
      bool found = false;
      for (const FireflyObject& row : *rows) found = found || row.Uid == kind;
      if (!found) Report(firefly::kTable, kind, "Uid", "no row: no wave of this kind flies");
    }
  }
  if (!Load(firefly::kAdTable, [&] { text = read(firefly::kAdTable); })) return;
  const auto rewards = firefly::ReadAdRewards(text, &why);
  if (!rewards) return Report(firefly::kAdTable, "", "", why);
  int inGroup2 = 0;
  for (size_t i = 0; i < rewards->size(); ++i) {
    const FireflyAdRewardObject& r = (*rewards)[i];
    // Counted from 1, as the rows have no unique id: Uid is the group, which several rows share.
    const std::string row = std::to_string(i + 1);
    Text(firefly::kAdTable, row, "Description", r.Description);
    std::vector<std::string> ids;
    if (r.Uid == 2) {
      const size_t at = r.Reward.Currency.find("{0}");
      // The place of the row among group 2's rows, which decides how its template is filled. It is
      // counted before the "{0}" test, so a faulty row does not shift the ones after it.
      const int index = inGroup2++;
      if (at == std::string::npos) {
        Report(firefly::kAdTable, row, "Reward", "group 2's piece " + Quoted(r.Reward.Currency) + " holds no \"{0}\"");
        continue;
      }
      if (index > 2) continue;  // offered unfilled
      // The first two templates are filled for levels 2 to 15 with building names, which makes 14
      // ids, and the third for levels 3 to 13 with character names, which makes 11.
      for (int level = index <= 1 ? 2 : 3; level <= (index <= 1 ? 15 : 13); ++level) {
        std::string id = r.Reward.Currency;
        // 3 is the length of "{0}". at was found in the same template text, of which id is a fresh
        // copy for each level.
        id.replace(at, 3, index <= 1 ? firefly::BuildingTypeName(level) : firefly::CharacterName(level));
        ids.push_back(id);
      }
    } else {
      ids.push_back(r.Reward.Currency);
    }
    for (const std::string& id : ids) {
      // Leaves at the first unknown piece, so a template whose name is wrong gives one problem
      // instead of one for each level. The names of the ids before it are queued already.
      if (!Id(firefly::kAdTable, row, "Reward", id)) break;  // one report a row
      Text(firefly::kAdTable, row, "Reward", "piece.name." + id);
    }
  }
}

void Checker::Ads() {
  for (const auto& row : Rows<VideoAdDefaultObject>("VideoAdDefault"))
    if (row.LifeTime.empty()) Report("VideoAdDefault", row.Uid, "LifeTime", "no hour window");
  // The result is dropped on purpose: for this table the check is that it reads at all.
  Load("InsertAdDefault", [&] { board::ReadTable<InsertVideoAdDefaultObject>(read, "InsertAdDefault"); });
}

// Resolves the text keys the other passes queued, so it has to run after the last of them. It also
// checks the translation table itself for repeated keys and empty languages.
void Checker::Texts() {
  // The game's translation reader over this table; every key read from the table itself.
  std::vector<std::string> keys;
  const bool loaded = Load("Localization", [&] {
    for (const auto& row : engine::json::ParseTree(read("Localization")))
      keys.push_back(row.at("Key").get<std::string>());
  });
  // Points the game's own translation manager at the tables being checked, and the reload makes it
  // read them now. GetTranslation below then answers from them, which shows what the game would
  // see.
  engine::LocalizationManager::SetTableLoader([this](std::string_view table) { return read(table); });
  engine::LocalizationManager::ReloadTable();
  std::set<std::string> known;
  for (const std::string& key : keys) {
    // insert fails on a key already seen, which is how repeats are found.
    if (!known.insert(key).second) Report("Localization", key, "Key", "the key is there twice");
    for (const std::string& language : engine::LocalizationManager::GetAllLanguages())
      if (engine::LocalizationManager::GetTranslation(key, language).empty())
        Report("Localization", key, language, "no " + language + " text");
  }
  // Without a whole key list, each queued text would be reported as missing; the table's own
  // failure is enough.
  if (!loaded) return;
  // Full table, row, field and key, so a key used in two places is reported for both but one
  // listed twice in the same field gives one line.
  std::set<std::string> reported;
  for (const Named& text : texts)
    if (!known.count(text.id) &&
        reported.insert(text.table + "\n" + text.row + "\n" + text.field + "\n" + text.id).second)
      Report(text.table, text.row, text.field, "text key " + Quoted(text.id) + " is not in Localization");
  // Read here and not queued, as by now the key list is at hand.
  for (const auto& row : Rows<TipsObject>("Tips"))
    if (!row.LocalizationID.empty() && !known.count(row.LocalizationID))
      Report("Tips", std::to_string(row.Id), "LocalizationID",
             "text key " + Quoted(row.LocalizationID) + " is not in Localization");
}

}  // namespace

std::vector<Problem> CheckContent(const Sources& sources) {
  Checker check(sources.tables);
  // Must be first: Id looks pieces up in this catalogue, and nearly all passes call it.
  PieceTypesManager::Instance()->Init();
  check.Pieces();
  check.Producers();
  // Before Shop, which uses the area rows, and before Quests, which looks up areas and tiles.
  check.Map();
  check.Economy();
  check.Shop(sources.content);
  // After Producers has loaded the chests, and after Shop so that the chests sold there are
  // covered.
  check.Contents();
  check.Orders();
  check.Codex();
  check.Islands();
  check.Quests();
  check.Ads();
  check.Offers();
  check.Rushes();
  check.Seasons();
  check.Festival();
  check.Fireflies();
  // Last of the table passes, because the ones before it queue text keys to the very end.
  check.Texts();
  // The art check is optional and walks the content folder itself, apart from the table reader.
  if (sources.art) {
    artgen::ContentArt art;
    std::string error;
    if (!artgen::CollectContentArt(sources.content, art, error)) {
      check.Report("art", "", "", error);
    } else {
      // "<source>: <key>"; the source is "table <name>", "template <path>", "code <asker>" or the catalogue.
      // A name nothing draws is also absent from the art: it is reported once, as the first.
      const std::set<std::string> undrawn(art.undrawn.begin(), art.undrawn.end());
      // once leaves out the lines that are already in the undrawn list. It is false for that list
      // itself, which would otherwise skip each of its own lines.
      auto report = [&](const std::vector<std::string>& lines, const std::string& fault, bool once) {
        for (const std::string& line : lines) {
          if (once && undrawn.count(line)) continue;
          // Splits at the last ": ", so a source may contain one itself. "table Shop: coin" gives
          // sprite "coin" and, with the six characters of "table " removed, the source "Shop",
          // which matches how the other problems name tables.
          const size_t colon = line.rfind(": ");
          std::string source = line.substr(0, colon);
          if (source.rfind("table ", 0) == 0) source.erase(0, 6);
          check.Report(std::move(source), "", "", "sprite \"" + line.substr(colon + 2) + "\" " + fault);
        }
      };
      report(art.undrawn, "is drawn by no picture rule", false);
      report(artgen::MissingSprites(art.uses), "has no art", true);
    }
  }
  // The move is written out because a member of a local object is not moved from by itself on
  // return; without it the list would be copied.
  return std::move(check.problems);
}

// Prepares the engine to serve packed content without a window. On failure it returns false with
// the reason in error; on success error is left empty.
bool MountPackedContent(const fs::path& streamingAssets, std::string& error) {
  engine::Application::SetHeadless(true);
  engine::Application::SetStreamingAssetsPath(streamingAssets);
  if (!engine::Resources::AddPackedContent(streamingAssets / engine::kPackedResourcesFile, &error)) return false;
  Parcelo::Assets::searchPaths() = {"Assets/Tables"};
  // "(never)" marks that the callback has not come yet. It has to differ from the empty text,
  // which is how Initialize reports success.
  std::string result = "(never)";
  Parcelo::Assets::Initialize([&result](const std::string& e) { result = e; });
  // Initialize may answer some frames later, so the app is stepped until the callback has written
  // result. The limit of 600 steps keeps a mount that does not finish from hanging the tool.
  for (int frame = 0; frame < 600 && result == "(never)"; ++frame) engine::App::Running().Step();
  if (result == "(never)") result = "the packed content did not mount within 600 frames";
  error = result;
  return result.empty();
}

}  // namespace contentcheck
