#pragma once
// The season event's answers to the libraries below it: the `Season` port, every member live over the season
// record and the season manager. Installed with the other timed events' ports (events::InstallPorts).
namespace events {
void InstallSeasonPort();
}  // namespace events
