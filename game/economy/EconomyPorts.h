#pragma once
// The economy's answers to the libraries below it: the player record's wallet and level (`PlayerRecord`).
// Once per run, from the boot's hooks.
namespace economy {
void InstallPorts();
}  // namespace economy
