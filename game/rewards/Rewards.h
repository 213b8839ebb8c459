#pragma once
// The rewards library's entry, declared with its port (game/ports/Rewards.h): `Rewards::Init()` installs the
// flights, the main canvas and the extra-worker record as the libraries below ask for them, and registers the
// main screen's flight targets and the piece views' currency flight. Once per run, from the boot's hooks.
// `Rewards::RegisterPanels()` registers the library's panel classes and template types; once per program, from
// the boot scene.
#include "game/ports/Rewards.h"
