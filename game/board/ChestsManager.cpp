/*
 * Loads the chest tables with two indexes over them and answers lookups by chest or pack id. Init
 * builds a complete new set and swaps it in last, so a read that throws leaves the previous tables
 * in use. The lookups hand out pointers into that set, which hold only until the next Init.
 * Finding a chest also needs the piece catalogue loaded, since the id's category and level come
 * from there.
 */
#include "game/board/ChestsManager.h"

#include <map>

#include "game/board/PieceId.h"
#include "game/board/PieceRows.h"
#include "game/board/TableRows.h"
#include "game/catalogue/PieceTypesManager.h"

using board::FindFirst;
using board::FirstByUid;

// The indexes hold positions in the vectors, not pointers. The first is keyed by a "Chests" row's
// Uid, which is a template name, and its Index.
struct ChestsManager::Tables {
  std::vector<ChestObject> chests;
  std::vector<ConformityObject> conformities;
  std::vector<TemplateMapObj> templateMaps;
  std::map<std::pair<std::string, int>, size_t, std::less<>> chestByStep;
  std::unordered_map<std::string, size_t> conformityByUid;
};

// Starts with empty tables, so the accessors and lookups work before Init and find nothing.
ChestsManager::ChestsManager() : tables_(std::make_unique<Tables>()) {}
// Defined here because unique_ptr needs the complete Tables type to delete it.
ChestsManager::~ChestsManager() = default;

void ChestsManager::Init(const board::TableReader& read) {
  auto t = std::make_unique<Tables>();
  t->chests = board::ReadRows<ChestObject>(read, "Chests");
  for (size_t i = 0; i < t->chests.size(); ++i) {
    const ChestObject& row = t->chests[i];
    board::CheckAmount("Chests", i, "PieceAmount", row.PieceAmount);
    for (const auto& [field, range] : {std::pair{"ProductionAmount", &row.ProductionAmount},
                                       std::pair{"ResourcesAmount", &row.ResourcesAmount},
                                       std::pair{"CharactersAmount", &row.CharactersAmount}}) {
      if (!*range) continue;
      board::CheckAmount("Chests", i, std::string(field) + ".Min", (*range)->Min);
      board::CheckAmount("Chests", i, std::string(field) + ".Max", (*range)->Max);
    }
  }
  t->conformities = board::ReadRows<ConformityObject>(read, "Conformity");
  t->templateMaps = board::ReadRows<TemplateMapObj>(read, "TemplateMap");
  // emplace keeps the first row when a template and index pair is repeated.
  for (size_t i = 0; i < t->chests.size(); ++i) t->chestByStep.emplace(std::pair{t->chests[i].Uid, t->chests[i].Index}, i);
  t->conformityByUid = FirstByUid(t->conformities);
  tables_ = std::move(t);
}

namespace {
constexpr int kFreeAndRichChests = 520;
constexpr int kCharacterChest = 530;
}  // namespace

const ChestObject* ChestsManager::GetChest(std::string_view uid) const {
  PieceTypesManager* catalogue = PieceTypesManager::Instance();
  const PieceTypePtr entry = catalogue ? catalogue->GetPieceTypeByObid(uid) : nullptr;
  if (!entry) return nullptr;
  std::string key(uid);
  if (entry->categoryId != kFreeAndRichChests && entry->categoryId != kCharacterChest) {
    // Only the template comes from the level-1 id; the row is still picked by the chest's own
    // level, so a level-3 chest reads step 3.
    const PieceTypePtr first = catalogue->GetPieceTypeByLevel(*entry, 1);
    key = first ? first->obid : std::string();
  }
  const ConformityObject* conformity = FindFirst(tables_->conformities, tables_->conformityByUid, key);
  const std::string templ = conformity ? conformity->Template : std::string();
  auto it = tables_->chestByStep.find(std::pair{templ, entry->level});
  return it == tables_->chestByStep.end() ? nullptr : &tables_->chests[it->second];
}

const ChestObject* ChestsManager::GetSKPack(std::string_view uid) const {
  const auto parts = board::SplitPieceKey(uid, board::PATTERN_SK);
  const int number = board::PartInt(parts, 0, -1);
  if (number < 0) return nullptr;
  auto it = tables_->chestByStep.find(std::pair{std::string("SK_PR"), number});
  return it == tables_->chestByStep.end() ? nullptr : &tables_->chests[it->second];
}

const std::vector<ChestObject>& ChestsManager::chests() const { return tables_->chests; }
const std::vector<ConformityObject>& ChestsManager::conformities() const { return tables_->conformities; }
const std::vector<TemplateMapObj>& ChestsManager::templateMapObjs() const { return tables_->templateMaps; }
