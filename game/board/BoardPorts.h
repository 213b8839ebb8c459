#pragma once
// The board's answers to the libraries below it (the `Board` port). Once per run, from the boot's hooks.
namespace board {
void InstallPorts();
}  // namespace board
