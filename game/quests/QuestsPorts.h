#pragma once
// The quests' answers to the libraries below them through the `Quests` port: the quest records the map's quest
// islands and the chest arrows read, the daily reset's two steps, the newest unlocked character for the
// greetings and the reminders' open daily quests.
namespace quests {
// Once per run, from the boot's hooks.
void InstallPorts();
}  // namespace quests
