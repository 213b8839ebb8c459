#pragma once
// The panels' answers to the start-up (`Panels`): panels opened and closed by class name through the panel
// manager, and the numbered tips of the tips table; and the open-link survey's two panels (`SurveyPanels`).
namespace panels {
// Once per run, from the boot.
void InstallPorts();
}  // namespace panels
