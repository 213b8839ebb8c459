#pragma once
// The timed events' answers to the libraries below them: the `Rush` port, every member live over the rush record
// and the rush manager, the `Festival` port over the festival boosts and record, the `Firefly` port's daily
// reset over the firefly record, and the `Season` port (SeasonPorts.h).
namespace events {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace events
