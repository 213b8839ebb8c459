/*
 * Reads the mine rows into a vector with an index by uid beside it, and answers lookups from the
 * pair. Both are replaced together, because the index describes that one vector.
 */
#include "game/board/MineManager.h"

#include "game/board/PieceRows.h"
#include "game/board/TableRows.h"

using board::FindFirst;
using board::FirstByUid;

struct MineManager::Tables {
  std::vector<MineObject> mines;
  std::unordered_map<std::string, size_t> byUid;
};

MineManager::MineManager() : tables_(std::make_unique<Tables>()) {}
MineManager::~MineManager() = default;

// Pointers and references handed out earlier dangle after a second call, since the old rows are
// destroyed.
void MineManager::Init(const board::TableReader& read) {
  auto t = std::make_unique<Tables>();
  t->mines = board::ReadRows<MineObject>(read, "Mine");
  t->byUid = FirstByUid(t->mines);
  tables_ = std::move(t);
}

const MineObject* MineManager::GetMine(std::string_view uid) const { return FindFirst(tables_->mines, tables_->byUid, uid); }
const std::vector<MineObject>& MineManager::mines() const { return tables_->mines; }

