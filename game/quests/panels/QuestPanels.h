#pragma once
// The quest and story panels' classes and template types, registered once at start (the boot's first scene).
namespace quest_panels {
void RegisterPanels();
}
