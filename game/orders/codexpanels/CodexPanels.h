#pragma once
// The codex panel's class and template types, registered once at start (the boot's first scene).
namespace codex_panels {
void RegisterPanels();
}
