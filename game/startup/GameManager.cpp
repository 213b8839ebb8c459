#include "game/startup/GameManager.h"

#include "engine/localization/LocalizationManager.h"
#include "game/foundation/EventDefine.h"

namespace {
struct GameManagerHandlers final : engine::Module {
  GameManager::TipLookup tipLookup;
  GameManager::PauseHandler pauseHandler;
};
}  // namespace

void GameManager::Init() {
  if (listening_) return;
  GameEvent::GAME_START.AddListener(this, &GameManager::OnGameStart);
  listening_ = true;
}

void GameManager::OnDestroy() {
  if (listening_) GameEvent::GAME_START.RemoveListener(this, &GameManager::OnGameStart);
  listening_ = false;
  Singleton<GameManager>::OnDestroy();
}

void GameManager::OnGameStart() { enterGame = true; }

std::string GameManager::GetTranslation(std::string_view key) {
  std::string text = engine::LocalizationManager::FixForDisplay(engine::LocalizationManager::GetTranslation(key));
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void GameManager::SetTipLookup(TipLookup lookup) { engine::Use<GameManagerHandlers>().tipLookup = std::move(lookup); }

void GameManager::ShowTip(int id) {
  const TipLookup& lookup = engine::Use<GameManagerHandlers>().tipLookup;
  if (!lookup) return;
  std::optional<TipText> row = lookup(id);
  if (!row) return;
  ShowTip(row->localizationId.empty() ? row->tips : GetTranslation(row->localizationId));
}

void GameManager::ShowTip(const std::string& tipContent) {
  if (!tipContent.empty()) GameEvent::SHOW_TIP.Broadcast(tipContent);
}

void GameManager::ShowTipByKey(std::string_view key) { ShowTip(GetTranslation(key)); }

void GameManager::SetPauseHandler(PauseHandler handler) {
  engine::Use<GameManagerHandlers>().pauseHandler = std::move(handler);
}

void GameManager::OnApplicationPause(bool paused) {
  if (!enterGame) return;
  if (paused)
    GameEvent::APPLICATION_PAUSE.Broadcast();
  else
    GameEvent::APPLICATION_FOCUS.Broadcast();
  // Copied: the handler may replace itself.
  PauseHandler handler = engine::Use<GameManagerHandlers>().pauseHandler;
  if (handler) handler(paused);
}
