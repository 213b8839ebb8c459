#pragma once
// The event islands' answers to the libraries below them through the `EventIsland` port, read from the island's
// records. What needs the island's board (launching a ship, ending a touch) or its exchange rules keeps the port's
// absent answers.
namespace islands {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace islands
