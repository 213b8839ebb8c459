#pragma once
// The rewards library's entry. `rewards::InstallPorts()` installs the rewards' port (the flights, the main canvas,
// the extra-worker record, a chest's roll and the piece views' currency flight, as the libraries below ask for
// them); once per run, from the boot's subsystem table. `rewards::RegisterPanels()`: the library's panel classes
// and template types, once per program, from the same table.
namespace rewards {
void InstallPorts();
void RegisterPanels();
}  // namespace rewards
