#pragma once
// What the fog bubbles and the go-to guidance read of the subsystems above the board (codex, tutorial, season,
// orders, season-event sprites), filled by those subsystems for each run. An unfilled hook answers "no": no
// character, no tutorial step, no season tokens, no orders; guidance candidates behind it are skipped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"

struct FogHooks final : engine::Module {
  static FogHooks& Get() { return engine::Use<FogHooks>(); }

  // The codex holds this character (an obid "NPC_C").
  std::function<bool(const std::string& characterObid)> hasCharacter;

  // The tutorial's current step (-1: none) and whether one of its tips is up; its idle timer.
  std::function<int()> guideStep;
  std::function<bool()> isShowTips;
  std::function<void()> startGuideTimer;

  // The season record: its tokens, a signed change of them, a mist area's state (-1 absent) and its moves.
  std::function<int()> seasonTokens;
  std::function<void(int change)> updateSeasonTokens;
  std::function<int(const std::string& uid)> seasonAreaState;
  std::function<void(const std::string& uid)> unlockSeasonArea;
  std::function<void(const std::string& uid)> clearSeasonArea;
  std::function<bool()> seasonTutorialShown;
  std::function<bool()> seasonFirstOpen;
  std::function<void(bool)> setSeasonFirstOpen;

  // The season event's board sprites in map order: whether each still exists, its arrow, and where it stands.
  struct SeasonSprite {
    std::function<bool()> exists;
    std::function<void(float delay)> showArrow;
    engine::Vector3 position;
  };
  std::function<std::vector<SeasonSprite>()> seasonSprites;

  // The orders, each answer being the character obid of the order: the first whose waiting is over, the started
  // one with the least waiting left, the first that can be made now, and every order's character in list order.
  std::function<std::optional<std::string>()> orderWithNoReward;
  std::function<std::optional<std::string>()> orderMinDelay;
  std::function<std::optional<std::string>()> orderCanMake;
  std::function<std::vector<std::string>()> orderCharacters;
};
