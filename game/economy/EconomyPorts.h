#pragma once
// The economy's answers to the lower libraries: the player record (`PlayerRecord`), from DataUser, the levels and
// the constants.
namespace economy {
// Once per run, from the boot.
void InstallPorts();
}  // namespace economy
