#pragma once
// The timed events' answers to the libraries below them: the `Rush` port, every member live over the rush record
// and the rush manager, the `Festival` port over the festival boosts and record, and the `Season` port
// (SeasonPorts.h). The fireflies keep their port's absent answers until they are in the game.
namespace events {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace events
