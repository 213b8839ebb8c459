#pragma once
// The economy's answers to the libraries below it: the player record (`PlayerRecord`): the wallet, the level,
// the holdings and the saved snapshots, from DataUser, the levels and the constants.
namespace economy {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace economy
