#pragma once
// Every subsystem's two entries, in one table the boot runs: what it registers for the whole program (panel
// classes and template types, idempotent; from the first scene's build) and what it installs for the run (its
// ports; from the boot's hooks). A row is named for its library, as the port list names who answers each port.
#include <span>

struct Subsystem {
  const char* name;               // the library: "board"
  void (*registerProgramWide)();  // null when it registers nothing
  void (*installPorts)();         // null when it installs nothing
};

// The rows in the order the boot runs them.
std::span<const Subsystem> Subsystems();

// Every row's program-wide entry, then (from the hooks) every row's per-run entry, in table order; each call is
// recorded in the run's `BootRecord::entries` as "<name>.registerProgramWide" or "<name>.installPorts".
void RegisterSubsystemsProgramWide();
void InstallSubsystemPorts();
