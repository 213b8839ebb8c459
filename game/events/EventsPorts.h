#pragma once
// The timed events' answers to the libraries below them: the `Rush` port, every member live over the rush record
// and the rush manager, and the `Festival` port over the festival boosts and record. The season and the fireflies
// keep their ports' absent answers until they are in the game.
namespace events {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace events
