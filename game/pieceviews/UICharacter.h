#pragma once
// A character on the main board: the worker "Worker1" or a story character "NPC_A" .. "NPC_M". Story characters
// are the customers of the food orders: the bubble above one shows its open order in one of four looks (plain:
// ingredients missing; red point: ready to cook; wait: cooking; green point: cooked), a tap collects a cooked
// dish onto the board, and the character then rests 15 s before it takes the next order. A newly made story
// character is celebrated with the character-unlocked panel.
//
// The order book is read through the `Orders` port and the character quests through `Quests`. Whether an order is
// cooked, and how long it has left, is the order book's answer: the view never works it out itself, so it agrees
// with the order panel. The rest is in whole seconds of the game clock (Utils::GetTimeStamp).
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Module.h"
#include "engine/core/Object.h"
#include "game/foundation/PubSub.h"
#include "game/pieceviews/UILootTips.h"
#include "game/pieceviews/UIPiece.h"

class Character;

// The character's bubble: the loot bubble's template and parts with the three order marks.
class UICharacterLootTips : public UILootTips {
 public:
  bool mIsWait = false, mIsRed = false, mIsGreen = false;

  // A new bubble on the board canvas with those marks, shown for `piece` when it is given; null (logged)
  // without the template.
  static UICharacterLootTips* Create(UIPiece* piece, bool isWait, bool isRed, bool isGreen);
  void Show(UIPiece* piece, bool isWait, bool isRed, bool isGreen);
  void SetPosition(UIPiece* piece) override;
  // How far above the character the bubble sits, by its `objType`.
  static float Height(int objType);
};

// One animated figure per story character ("NPC_C"), kept for the run and borrowed by the view of that
// character that last updated its look. A view going back to the pool hands its figure back to the holder, so
// a pooled object never carries a figure into another piece.
struct CharacterFigures final : engine::Module {
  static constexpr const char* kFolder = "Prefabs/Effects/Char_NPC/Char_NPC_";
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> figures;
  engine::Ref<engine::GameObject> holder;  // inactive; figures no view shows wait under it

  // Makes the figure of every story character that has a template and no live figure yet.
  void Preload();
  engine::GameObject* Find(std::string_view obid) const;
  void GiveBack(engine::GameObject* figure);
};

class UICharacter : public UIPiece {
 public:
  static constexpr int kRestSeconds = 15;
  static constexpr const char* kWorker = "Worker1";
  static constexpr const char* kOrderLessonPlant = "PR_C4";  // grows the first order's ingredient

  int32_t makeOrderTimerId = -1;  // ends the cooking wait of the order
  int32_t cdTimerId = -1;         // ends the rest between two orders

  static UICharacter* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position);
  // The quest that asks for a character: the first of the fourteen whose id holds `obid`, else the first one.
  static std::string CharacterQuest(std::string_view obid);

  Character* character() const;
  UICharacterLootTips* tips() const;

  // Re-derives the bubble from the order (its look, and the cooking timer while it cooks).
  void UpdateMakeTime(bool isFocus);
  void FocusUpdate() { UpdateMakeTime(true); }
  void ProcessOrderRedPoint() { UpdateMakeTime(false); }
  // Arms the rest's timer while it runs, else ends it now.
  void ProcessCDTime();
  // Ends the rest, saves and asks the order book for orders.
  void CreateOrder();
  // Collects the character's dish onto the board, only when the order book says it is cooked; what does not fit
  // keeps the order and the bubble for a later tap.
  void CreateFoodOrder(const std::string& characterId);
  void WaitLooksTips();
  void FinishedLooksTips();
  void RedPointLootsTips(bool isFocus);
  void NormalLooksTips();
  bool CanShowTips() const;
  void ShowArrowDelayWithRight();
  void LootsTipsAnimation();

  void Init() override;
  void UpdateView() override;
  void OpenLootsTips() override {}
  void SetPurple(bool isPurple) override;
  void ActualUnlockPiece() override;
  void NewAnimate(bool isFly, Callback cb) override;
  void AfterWithJumpTo() override;
  void OpenUI() override;
  void EndDrag() override { UpdateMakeTime(false); }
  void BeginDrag() override { CloseLootsTips(); }
  void OnViewDisabled() override;
  void Start() override;

 private:
  void OpenTips(bool isWait, bool isRed, bool isGreen);
  void Listen();
  void StopListening();
  bool TutorialStepWantsArrow() const;

  bool listening_ = false;
  bool celebrated_ = false;  // one view celebrates its character once, however often the board unlocks it
  PubSub::Token foodToken_{}, redPointToken_{}, focusToken_{}, arrowToken_{};
};
