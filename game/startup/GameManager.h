#pragma once
// The game controller: which land is current, whether the player has entered the game, translated texts and
// floating tips, and the pause and resume notices every panel hears.
//
// What only a higher subsystem can do is declared here with plain types and done by the handler that subsystem
// registers in its Init: the tips table answers `ShowTip(id)`, the player record keeps its snapshot on pause.
// Until a handler is registered the operation does nothing.
//
//   GameManager::SetTipLookup([](int id) { return TipsManager::Instance()->FindTip(id); });   // TipsManager::Init
//   GameManager::ShowTip(1203);                 // "Show_Tip" with the row's translated text
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Singleton.h"

class GameManager : public Singleton<GameManager> {
 public:
  // Set when "game_start" is heard and for the rest of the run.
  bool enterGame = false;
  // "Main" on the main island, else the current event island's name.
  std::string currentLandName = "Main";
  // Tags of the in-game tips that fired on an event island; the island portal reports them on the way back.
  std::vector<std::string> bubbleTips;

  // Listens to "game_start". Once per run, in the first loading step.
  void Init();

  // The current language's text for `key`, empty when there is none; each backslash-n becomes a line break.
  static std::string GetTranslation(std::string_view key);
  // A row of the tips table: its own text, or the key of its translation (empty: use the text).
  struct TipText {
    std::string tips;
    std::string localizationId;
  };
  using TipLookup = std::function<std::optional<TipText>(int id)>;
  static void SetTipLookup(TipLookup lookup);
  // "Show_Tip" with the row's text; nothing for an unknown id or an empty text.
  static void ShowTip(int id);
  // "Show_Tip" with the text unless it is empty.
  static void ShowTip(const std::string& tipContent);
  static void ShowTipByKey(std::string_view key);

  // The controller's own work when the app pauses (true) or resumes (false), after the panels have heard it.
  using PauseHandler = std::function<void(bool paused)>;
  static void SetPauseHandler(PauseHandler handler);

  void OnApplicationPause(bool paused) override;

 protected:
  void OnDestroy() override;

 private:
  void OnGameStart();
  bool listening_ = false;
};
