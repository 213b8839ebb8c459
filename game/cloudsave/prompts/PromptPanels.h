#pragma once
// The prompts' library entry: its panel classes and template types, and the one way they send the player to the
// app's page in the store.
//
//   prompt_panels::RegisterPanels();   // program-wide, from the boot's subsystem table
namespace prompt_panels {

void RegisterPanels();

// The app's page in the platform store, through the ad layer's store link (nothing when it cannot be opened).
void OpenStorePage();

}  // namespace prompt_panels
