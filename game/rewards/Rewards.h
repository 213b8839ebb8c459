#pragma once
// The rewards library's entry: registers the wallet, the flights and the token records behind the game
// controller's crediting entry, and the piece views' currency flight. Once per run, from the boot's hooks.
namespace Rewards {
void Init();
}  // namespace Rewards
