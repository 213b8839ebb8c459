#pragma once
// The advertisement layer's own saved-record entry: the same operations and corrupt-record handling as the
// game's GameSaveData, reached as a scene singleton (ZenkorSDK::GameSaveData::Instance()).
#include "game/foundation/GameSaveData.h"
#include "game/foundation/ZenkorSingleton.h"

namespace ZenkorSDK {

class GameSaveData : public Singleton<GameSaveData>, public save_detail::Operations {};

}  // namespace ZenkorSDK
