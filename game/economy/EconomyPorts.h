#pragma once
// The economy's answers to the libraries below it: the player record (`PlayerRecord`): the wallet, the level,
// the holdings and the saved snapshots, from DataUser, the levels and the constants; and the open-link survey's
// part of the record (`SurveyRecord`).
namespace economy {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace economy
