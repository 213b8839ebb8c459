#pragma once
// The mines' table ("Mine"), read once in the first loading step and looked up by key through an index.
#include <memory>
#include <string_view>
#include <vector>

#include "game/board/TableReader.h"
#include "game/foundation/Singleton.h"

struct MineObject;

class MineManager : public Singleton<MineManager> {
 public:
  MineManager();
  ~MineManager() override;

  void Init() { Init(board::PackedTables()); }
  void Init(const board::TableReader& read);
  const MineObject* GetMine(std::string_view uid) const;
  const std::vector<MineObject>& mines() const;

 private:
  struct Tables;
  std::unique_ptr<Tables> tables_;
};
