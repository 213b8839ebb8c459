// GameManager's and the player record's headers cannot meet in one file, so the land swap sits here.
#include "game/board/UIMap.h"
#include "game/startup/GameManager.h"

void SwapToMainLand() { GameManager::Instance()->SwapLand("Main"); }
