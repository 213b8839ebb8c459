#pragma once
// The cloud save's entry points: its answers to the libraries below through the `CloudSave` port, and its start in
// the loading sequence (the social login's initialisation).
#include "game/board/TableReader.h"

namespace cloudsave {
// Once per run, from the boot's table of subsystems.
void InstallPorts();
// The cloud save's panels: the comparison, the confirmation, the wait spinner, the gift panel, the settings and
// the language.
void RegisterPanels();
// Loading step 1, right after StorageManager.Init: the social login starts initialising, and a login's success
// closes the recovery prompt.
void Init();
// Loading step 1, before Init: the cloud save's switches, listeners and the records' checks.
void InitStorage();
void InitStorage(const board::TableReader& read);
// The retry button's owed restore: the cloud copy's summary, then the comparison panel with it.
void CompareCloudStorage();
}  // namespace cloudsave
