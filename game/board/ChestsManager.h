#pragma once
// The chest and pack contents ("Chests", "Conformity", "TemplateMap"), read once in the first loading step. A
// chest id finds its template through "Conformity" (every level of a chest kind shares its level-1 row, the free,
// rich and character chests have their own), then the "Chests" row of that template at the chest's level.
#include <memory>
#include <string_view>
#include <vector>

#include "game/board/TableReader.h"
#include "game/foundation/Singleton.h"

struct ChestObject;
struct ConformityObject;
struct TemplateMapObj;

class ChestsManager : public Singleton<ChestsManager> {
 public:
  ChestsManager();
  ~ChestsManager() override;

  void Init() { Init(board::PackedTables()); }
  void Init(const board::TableReader& read);
  // Null when the catalogue does not know the id or no row matches.
  const ChestObject* GetChest(std::string_view uid) const;
  // The "SK_PR" row at the pack's number ("SK2_PR" → 2); null for an id without a number.
  const ChestObject* GetSKPack(std::string_view uid) const;

  const std::vector<ChestObject>& chests() const;
  const std::vector<ConformityObject>& conformities() const;
  const std::vector<TemplateMapObj>& templateMapObjs() const;

 private:
  struct Tables;
  std::unique_ptr<Tables> tables_;
};
