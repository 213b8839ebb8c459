#pragma once
// The event islands' entry points and what the boot learns of them.
//
// islands::Init (loading step 1, after the main island's map) reads the event tables and, for every activity row
// but "Main", the island's map and areas. An island whose tables do not read is logged once with the table and
// field at fault and is not offered for the rest of the run (`GameManager::IsExistActivityNotMain` is false for
// it); nothing saved is touched, and the main island loads as ever.
// islands::RegisterTemplateTypes (program-wide) registers the island board template's component types.
#include <map>
#include <string>
#include <string_view>

#include "game/board/TableReader.h"
#include "game/foundation/Singleton.h"
#include "game/islands/exchange/EventTables.h"
#include "game/islands/land/LandMap.h"

namespace islands {

void Init();
void RegisterTemplateTypes();

}  // namespace islands

// The event islands as the boot read them: each playable island's map and areas, and the event tables.
class EventIslands : public Singleton<EventIslands> {
 public:
  void Init(const board::TableReader& read);

  // The island's map as read at start; null for an island that is not playable or has no activity row.
  const LandMap* MapOf(std::string_view island) const;
  const islands::EventTables& tables() const { return tables_; }
  // The most cells any island's map has (0 before the boot read them).
  int32_t LargestCellCount() const;

 private:
  std::map<std::string, LandMap, std::less<>> maps_;
  islands::EventTables tables_;
};
