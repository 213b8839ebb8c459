#pragma once
// The rewards library's entry. `rewards::Init()` installs the rewards' port (the flights, the main canvas, the
// extra-worker record, a chest's roll and the piece views' currency flight, as the libraries below ask for them)
// and registers the main screen's flight targets; once per run, from the boot's hooks. `rewards::RegisterPanels()`:
// the library's panel classes and template types, once per program, from the boot scene.
namespace rewards {
void Init();
void RegisterPanels();
}  // namespace rewards
