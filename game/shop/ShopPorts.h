#pragma once
// The shop's answers to the libraries below it through the `Shop` port: the store's purchases, its orders and its
// price texts. What the shop does not sell yet keeps the port's absent answers.
namespace shop {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace shop
