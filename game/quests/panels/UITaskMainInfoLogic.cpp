/*
 * Shows one quest in detail and sends the player to where it can be advanced. Create stores the
 * quest's record in questData, OnCreate fills the controls from that record and from the quest's
 * definition, and Find turns the sub-type into an action, runs it and closes the panel. The
 * definition is looked up by id in both OnCreate and Find, and the panel closes itself if it is
 * absent. Closing goes through OnClose, which also takes down the guide arrow.
 */
#include "game/quests/panels/UITaskMainInfoLogic.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "game/board/PieceManager.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/quests/QuestManager.h"
#include "game/quests/panels/QuestPanelParts.h"
#include "game/startup/GameManager.h"

namespace {
using Money = Define::Currency;
using Sub = Define::QuestSubType;

using quest_panels::ShowLine;
}  // namespace

// A pure mapping that needs no panel, which lets a test check it directly. `questId` matters only
// for the two chest sub-types and `orderShown` only for COMPLETE_ORDER.
UITaskMainInfoLogic::FindAction UITaskMainInfoLogic::FindActionOf(Define::QuestSubType subType,
                                                                  std::string_view questId, bool orderShown) {
  switch (subType) {
    case Sub::CREATE_PIECE:
    case Sub::USE_MINE:
    case Sub::USE_MONUMENT:
    case Sub::SEASONAL_PIECE: return FindAction::CameraToPiece;
    case Sub::CLEAR_FOG: return FindAction::NearestFogBubble;
    case Sub::KILL_TREE:
    case Sub::HIT_TREE: return FindAction::KillTree;
    case Sub::COLLECT_INGREDIENT: return FindAction::CollectIngredient;
    case Sub::OPEN_CHEST:
    // The one case decided by the quest itself: "21_OpenChest" gets the tip, any other chest quest
    // goes to a chest.
    case Sub::OPEN_CHEST_TYPE: return questId == kOpenChestQuest ? FindAction::ChestTip : FindAction::GoToChest;
    case Sub::COMPLETE_ORDER: return orderShown ? FindAction::OrderPanel : FindAction::OrderPieceCamera;
    case Sub::SUPER_MATCH:
    case Sub::MATCH: return FindAction::Match;
    case Sub::USE_WORKER: return FindAction::AnyObstacle;
    case Sub::PURCHASE_IN_MARKET: return FindAction::ShopSpecial;
    case Sub::CURRENCY_COLLECT: return FindAction::Currency;
    case Sub::CURRENCY_SPEND: return FindAction::ShopArrow;
    // Sub-types without a destination, and values outside the enum, end here; Find still closes
    // the panel for them.
    default: return FindAction::Nothing;
  }
}

UITaskMainInfoLogic* UITaskMainInfoLogic::Create(std::string questId) {
  UITaskMainInfoLogic* ui = CreateUI<UITaskMainInfoLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (!ui) return nullptr;
  // A copy taken at creation, so progress made while the panel is open does not change the numbers
  // it shows.
  if (const QuestData* record = DataQuest::Instance()->GetByQuestId(questId)) ui->questData = *record;
  // Set even when there is no record, because OnCreate and Find look the quest up by this id. The
  // move comes last since the lookup above still needs the string.
  ui->questData.questId = std::move(questId);
  return ui;
}

// Needs questData filled by Create. The definition supplies icon, texts, piece and rewards; the
// record supplies the current and target counts.
void UITaskMainInfoLogic::OnCreate() {
  endIn = GameManager::GetTranslation("window.event.endtime");
  Utils::DebugLog("questId = " + questData.questId);
  const Quest* quest = QuestManager::Instance()->GetQuest(questData.questId);
  if (!quest) {
    OnClose();
    return;
  }
  quest_panels::TranslateLabel(this, "Panel/TitleText", "window.task.detail.title");
  quest_panels::TranslateLabel(this, "Panel/RewardText", "window.task.reward");
  quest_panels::TranslateLabel(this, "Panel/ContentGroup/FindBtn/Text", "window.task.find");
  // This quest can be left only through Find: the close button and the mask are disabled and an
  // arrow points at the Find button.
  if (questData.questId == kOpenChestQuest) {
    if (m_CloseBtn) m_CloseBtn->SetInteractable(false);
    if (m_Mask) m_Mask->SetInteractable(false);
    ShowArrow();
  }
  const std::string icon = quest_panels::QuestIcon(*quest);
  if (m_TaskIcon && !icon.empty()) SetImageIcon(m_TaskIcon.get(), icon);
  if (m_TaskNum) m_TaskNum->SetText(UIFrameLogic::ProgressText(questData.curValue, questData.targetValue));
  if (m_TaskDesc) m_TaskDesc->SetText(GameManager::GetTranslation(quest->descTitle));

  std::optional<std::vector<std::string>> chain;
  // The chain stays unset for a quest without a piece; an unset and an empty chain both fall back
  // to the description below.
  if (!quest->pieceObid.empty()) chain = ports::Use<Codex>().CollectionObjectList(quest->pieceObid);
  if (chain && !chain->empty()) {
    ShowChain(*chain);
  } else {
    quest_panels::Activate(m_ListItem.get(), false);
    quest_panels::Activate(m_TaskMessage.get(), true);
    if (m_TaskMessage) m_TaskMessage->SetText(quest_panels::WithTarget(quest->descMessage, questData.targetValue));
  }

  // Hidden first, so a row appears only if the reward list names its currency. A reward of 5 coins
  // leaves just the coin row showing.
  for (const auto* group : {&m_CoinGO, &m_ExpGO, &m_DiamondGO}) quest_panels::Activate(group->get(), false);
  if (quest->reward)
    for (const auto& [currency, amount] : *quest->reward) {
      if (currency == Money::CRYSTAL) ShowLine(m_DiamondGO, m_DiamondNum, amount);
      if (currency == Money::EXP) ShowLine(m_ExpGO, m_ExpNum, amount);
      if (currency == Money::COIN) ShowLine(m_CoinGO, m_CoinNum, amount);
    }
  // Has to follow the rows being switched, so the box is laid out around those that are visible
  // now rather than at a later layout pass.
  if (m_Box) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_Box->rectTransform());
  // Season quests have a layout of their own with the season's countdown; the season is not in the game, so
  // every quest shows the ordinary one.
  quest_panels::Activate(m_ContentGroup.get(), true);
  quest_panels::Activate(m_SeasonContentGroup.get(), false);
}

// Clones the template item once per piece in the chain, marks the pieces the player has not
// collected yet, then widens the list to fit.
void UITaskMainInfoLogic::ShowChain(const std::vector<std::string>& chain) {
  quest_panels::Activate(m_ListItem.get(), true);
  quest_panels::Activate(m_TaskMessage.get(), false);
  engine::Transform* list = quest_panels::ChildOf(m_ListItem.get(), "Viewport/List");
  engine::Transform* item = quest_panels::ChildOf(m_ListItem.get(), "Viewport/List/Item");
  if (!list || !item) return;
  // The item is a pattern and must not show itself. Its copies are switched on one by one below.
  item->gameObject()->SetActive(false);
  Codex& codex = ports::Use<Codex>();
  for (size_t i = 0; i < chain.size(); ++i) {
    const PieceConfig* config = PieceManager::Instance()->GetPieceById(chain[i]);
    // A piece without a config is still shown, with its chain id standing in for both the icon
    // lookup and the collection check.
    const std::string obid = config ? config->obid : chain[i];
    engine::GameObject* copy = engine::GameObject::Instantiate(item->gameObject(), list, false);
    copy->SetActive(true);
    copy->transform()->SetLocalScale(engine::Vector3::one());
    engine::Transform* icon = copy->transform()->Find("Bg/Icon");
    if (auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr) SetImageIcon(image, obid);
    // An uncollected piece gets a grey icon and its "Unknow" mark; a collected one gets neither.
    const bool known = codex.HasCollection(obid);
    if (auto* look = icon ? icon->gameObject()->GetComponent<UIMaterialEffect>() : nullptr) look->SetGray(!known);
    quest_panels::ShowChild(copy->transform(), "Unknow", !known);
    // The arrow leads on to the next piece, so the last has none: in a chain of 3 it is hidden at
    // index 2.
    if (i + 1 == chain.size()) quest_panels::ShowChild(copy->transform(), "Arrow", false);
  }
  // Width follows the number of pieces and the height is kept: 4 pieces at 155 give 620.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(list))
    rect->SetSizeDelta({kChainItemWidth * static_cast<float>(chain.size()), rect->sizeDelta().y});
}

void UITaskMainInfoLogic::ShowArrow() {
  auto* find = m_FindBtn ? m_FindBtn->gameObject()->transformAs<engine::RectTransform>() : nullptr;
  if (!find) return;
  engine::Vector3 corners[4];
  find->GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so half their sum is the button's centre. It is
  // converted to the panel's own space before the 30 units of lift are added.
  engine::Vector3 at = transform()->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
  at.y += 30;
  ShowGuideArrow(at, GetLayer(static_cast<int>(CoreUILayer::Guide)), 180);
}

void UITaskMainInfoLogic::OnClick(const std::string& name) {
  if (name == "FindBtn" || name == "SeasonFindBtn") Find();
}

void UITaskMainInfoLogic::Find() {
  const Quest* quest = QuestManager::Instance()->GetQuest(questData.questId);
  if (!quest) {
    OnClose();
    return;
  }
  Utils::DebugLog("quest sub-type " + std::to_string(static_cast<int>(quest->subType)));
  // Without a HUD the order counts as not shown, so an order quest moves the camera to a piece
  // instead of opening the order panel.
  UIFrameLogic* hud = UIFrameLogic::instance();
  quest_panels::RunFind(FindActionOf(quest->subType, questData.questId, hud && hud->OrderIsActive()), *quest);
  OnClose();
}

void UITaskMainInfoLogic::OnClose() {
  // Makes a repeated close harmless, so the arrow and the closing steps are handled once.
  if (UIIsClose()) return;
  HideGuideArrow();
  AfterClose();
}
