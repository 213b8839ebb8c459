#pragma once
// The shop's panels' classes and template types, registered once at start (the boot's first scene).
namespace shop_panels {
void RegisterPanels();
}
