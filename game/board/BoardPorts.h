#pragma once
// The board's answers to the libraries below it (the `Board` port): its saved pieces with their table delays, the
// cleared areas, the workers on tasks, the red-worker pieces, the obstacle hint and the board's interaction.
namespace board {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace board
