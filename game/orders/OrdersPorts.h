#pragma once
// The order book's and the codex's answers to the libraries below them: `Orders` (characters' orders, the
// guidance's and the reminders' queries, from DataGameOrder and the catalogue) and `Codex` (characters, entries,
// the next character, the flight to the codex, from DataCollection and the codex table).
namespace orders {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace orders
