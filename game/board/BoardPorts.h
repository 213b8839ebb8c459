#pragma once
// The main board's answers to the lower libraries (`Board`): its saved pieces with their table delays, the
// cleared areas and the workers on tasks, all read from the saved board record.
namespace board {
// Once per run, from the boot.
void InstallPorts();
}  // namespace board
