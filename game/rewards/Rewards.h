#pragma once
// The rewards library's entry. `rewards::Init()` registers the wallet, the flights and the token records behind
// the game controller's crediting entry, and installs the rewards' port; once per run, from the boot's hooks.
// `rewards::RegisterPanels()`: the library's panel classes and template types, once per program, from the boot
// scene.
namespace rewards {
void Init();
void RegisterPanels();
}  // namespace rewards
