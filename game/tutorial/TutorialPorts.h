#pragma once
// The tutorial's answers to the board, the piece views, the economy, the reminders, the quests, the orders and
// the main screen through the `Tutorial` port.
namespace tutorial {
// Once per run, from the boot's hooks.
void InstallPorts();
// The tutorial's panels and mask as template components and panel modules (idempotent).
void RegisterPanels();
}  // namespace tutorial
