#pragma once
// The rewards library's entry: `Rewards::Init()` registers the wallet, the flights and the token records behind
// the game controller's crediting entry, and installs the rewards' port (the piece views' currency flight and
// chest roll). Once per run, from the boot's hooks. `Rewards::RegisterPanels()`: the library's panel classes and
// template types, once per program, from the boot scene. Both are declared on the port's class, which shares the
// subsystem's name.
#include "game/ports/Rewards.h"
