/*
 * Fills the castle's secondary panels from templates and runs or passes on the action they were
 * opened with. A panel's Create stores its arguments in the view and OnCreate reads them back, so
 * the fields have to be set before OnCreate runs. The build tips and the production panel hand the
 * same wait, callback, castle and mode to each other, while the compact collect panel charges
 * energy and runs the callback itself. The two celebrations ignore their continue button until a
 * timer has opened it. RegisterCastlePanels makes the panels known to the template and module
 * registries.
 */
#include "game/pieceviews/panels/UICastlePanels.h"

#include <algorithm>
#include <any>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/PieceRows.h"
#include "game/board/PiecesMakingManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/EffectPool.h"
#include "game/panels/IconsManager.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/logic/CastleRules.h"
#include "game/pieceviews/panels/PiecePanels.h"
#include "game/pieceviews/panels/UICastleWaitCollectLogic.h"
#include "engine/ui/Text.h"
#include "game/foundation/Utils.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {

using view_parts::kFireworks;

// Gives null for a null root, an unknown path or an object without a Text, so callers need a
// single test.
engine::Text* TextAt(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

using view_parts::StartFireworks;

using view_parts::EndFireworks;

// The first castle's picture stands in for a castle without its own; its sprite is the castle's either way.
void ShowCastleSprite(engine::GameObject* content, const std::string& obid) {
  // Content without a "Castle" child, or whose child has no Image, keeps the picture its template
  // came with.
  engine::Transform* t = content ? content->transform()->Find("Castle") : nullptr;
  if (auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr)
    image->SetSprite(SpritesManager::Instance()->GetSpriteById(obid));
}

}  // namespace

// With prefix "Prefabs/UI/UICastleTips", obid "BM" and suffix "_new" this loads
// "Prefabs/UI/UICastleTipsBM_new" and, when that is missing, "Prefabs/UI/UICastleTipsAM_new". The
// suffix stays the same in both tries, so a panel needs its "AM" template under its own suffix for
// the fallback to work.
engine::GameObject* AttachCastleContent(const std::string& prefix, const std::string& obid, const std::string& suffix,
                                        engine::Transform* parent) {
  auto content = engine::Resources::Load<engine::GameObjectTemplate>(prefix + obid + suffix);
  if (!content) {
    engine::Log::Error(prefix + obid);
    content = engine::Resources::Load<engine::GameObjectTemplate>(prefix + "AM" + suffix);
  }
  // Null covers both a missing fallback and a missing parent, so callers have to cope with a panel
  // that has no castle content.
  if (!content || !parent) return nullptr;
  engine::GameObject* copy = content->Instantiate(parent);
  // The sprite is set by the requested obid even on the fallback copy, which would otherwise show
  // the castle of the "AM" template.
  ShowCastleSprite(copy, obid);
  return copy;
}

// ---- build tips ------------------------------------------------------------------------------------------------

UICastleBuildTipsLogic* UICastleBuildTipsLogic::Create(int32_t delay, std::function<void()> callback, Castle castle,
                                                       bool isCollect) {
  // Null means the view could not be created, and the callback is then dropped without being run.
  auto* ui = CreateUI<UICastleBuildTipsLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (!ui) return nullptr;
  ui->delay = delay;
  ui->callback = std::move(callback);
  ui->castle = std::move(castle);
  ui->isCollect = isCollect;
  return ui;
}

// Both sources give a list with the castle in last place, which is what lets one pop_back serve
// them both. A codex list that is absent or empty falls through to the building line.
std::vector<std::string> UICastleBuildTipsLogic::BuildingsOf(const Castle& castle) {
  std::vector<std::string> family;
  if (auto codex = ports::Use<Codex>().CollectionObjectList(castle.obid); codex && !codex->empty()) {
    family = *codex;
  } else {
    // Levels count from 1 and the maximum is included, so a line with 4 levels gives four
    // buildings; the castle is then pushed fifth and popped again.
    for (int level = 1; level <= Building::GetMaxLevel(castle.objType); ++level)
      family.push_back(Building::GetObid(castle.objType, level));
    family.push_back(castle.obid);
  }
  // The family ends with the castle, which is no building to drop.
  if (!family.empty()) family.pop_back();
  return family;
}

void UICastleBuildTipsLogic::OnCreate() {
  // The content is the production panel's own castle picture. Its animator is switched off so that
  // the picture stands still here.
  if (engine::GameObject* picture =
          AttachCastleContent("Prefabs/UI/UICastleWaitCollect", castle.obid, "", m_AttachPoint.get()))
    if (auto* animator = picture->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  engine::RectTransform* content = m_Content.get();
  auto item = engine::Resources::Load<engine::GameObjectTemplate>(kItemTemplate);
  // Without the list or the item template the panel still opens, just with the castle picture
  // alone.
  if (!content || !item) return;
  // Remembers the last item really created, not the last building of the family, because buildings
  // without a row are skipped.
  engine::GameObject* last = nullptr;
  for (const std::string& obid : BuildingsOf(castle)) {
    const PiecesToUpgradeObject* row = PiecesMakingManager::Instance()->GetPiecesToUpgradeById(obid);
    // A building without its row gives no points: it is left out rather than shown with a wrong figure.
    if (!row) continue;
    engine::GameObject* copy = item->Instantiate(content);
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->SetActive(true);
    if (engine::Transform* icon = copy->transform()->Find("Parent/Image"))
      if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
        image->SetSprite(SpritesManager::Instance()->GetSpriteById(obid));
    if (engine::Text* text = TextAt(copy->transform(), "Text")) text->SetText(std::to_string(row->UpgradePoints));
    last = copy;
  }
  // Each item carries an arrow towards the next one, so the final item must lose its own. If the
  // family has four buildings and the fourth has no row, the third item's arrow is hidden.
  if (last)
    if (engine::Transform* arrow = last->transform()->Find("Arrow")) arrow->gameObject()->SetActive(false);
  // The size can only be worked out once the items are in place, hence the refresh after the loop.
  ForceRefreshContentSizeFitter(content->transform());
}

// Closing is a hand-over: the production panel is opened again with the stored callback, which
// this panel never runs. The early return keeps a second close from opening a second production
// panel.
void UICastleBuildTipsLogic::OnClose() {
  if (UIIsClose()) return;
  AfterClose();
  // The production panel comes back in its mode, its wait worked out again from the castle's own start.
  int32_t left = delay;
  // Time went on while the tips were open, so the stored delay is stale in waiting mode. In
  // collect mode there is no countdown and the stored value is passed back as it came.
  if (!isCollect) {
    const PiecesMakingObject* row =
        PiecesMakingManager::Instance()->GetPiecesMakingById(castle.obid + "_" + std::to_string(castle.level));
    // A castle level without a making row counts as having no delay.
    left = castle_rules::WaitRemaining(castle, row ? row->Delay : 0, Utils::GetTimeStamp());
  }
  UIManager::Instance()->Open<UICastleWaitCollectLogic>(left, callback, castle, isCollect);
}

// ---- compact collect -------------------------------------------------------------------------------------------

UICastleCollectLogic* UICastleCollectLogic::Create(std::string obid, int castleLevel, std::function<void()> callback) {
  // The level is needed next to the obid because the price is looked up per level.
  auto* ui = CreateUI<UICastleCollectLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (!ui) return nullptr;
  ui->obid = std::move(obid);
  ui->castleLevel = castleLevel;
  ui->callback = std::move(callback);
  return ui;
}

void UICastleCollectLogic::OnCreate() {
  AttachCastleContent("Prefabs/UI/UICollect", obid, "", m_AttachPoint.get());
  // The row key joins obid and level, so "AM" at level 2 reads "AM_2". The pointer is kept for
  // OnClick, which must charge the same price that is shown here.
  pmo = PiecesMakingManager::Instance()->GetPiecesMakingById(obid + "_" + std::to_string(castleLevel));
  // A missing row or a row without a price reads as 0, and OnClick falls back the same way.
  const int price = pmo && pmo->Price ? pmo->Price->Amount : 0;
  if (engine::Text* text = m_NeedPrice.get()) text->SetText(std::to_string(price));
  // For other currencies the icon from the template stays.
  if (pmo && pmo->Price && Define::ToCurrency(pmo->Price->Currency) == Define::Currency::ENERGY)
    if (engine::Image* icon = m_Icon.get()) SetImageIcon(icon, "img_energy");
}

// The order is check, charge, run the action, close. A refused click changes nothing in the panel:
// it stays open with its callback, so the player can try again after visiting the shop.
void UICastleCollectLogic::OnClick(const std::string& name) {
  if (name != "CollectBtn") return;
  const int price = pmo && pmo->Price ? pmo->Price->Amount : 0;
  DataUser* user = DataUser::Instance();
  // Energy equal to the price is enough: with a price of 20, 20 passes and 19 opens the shop.
  if (user->GetDataUser().curEnergy < price) {
    GameManager::ShowTip(UICastleWaitCollectLogic::kNoEnergyTip);
    UIManager::Instance()->OpenUI(ModuleEnum::UIShopLogic, {std::any(UICastleWaitCollectLogic::kShopEnergyTab)});
    return;
  }
  user->UpdateEnergy(-price, false, Define::CurrencyChangeType::CASTLE);
  // The callback is taken out of the view before it runs, so whatever the action does, the view no
  // longer holds it and cannot start it again.
  std::function<void()> action = std::move(callback);
  callback = nullptr;
  if (action) action();
  OnClose();
}

// ---- castle info -----------------------------------------------------------------------------------------------

UICastleTipsLogic* UICastleTipsLogic::Create(std::string obid) {
  auto* ui = CreateUI<UICastleTipsLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (!ui) return nullptr;
  ui->obid = std::move(obid);
  return ui;
}

// Subtracting 'A' turns the first letter into a page, so "MM" gives 12. An empty id, or one that
// does not begin with a capital letter, falls back to page 0.
int UICastleTipsLogic::CodexIndex(const std::string& obid) {
  // The line's letter leads the id; reading it first keeps the "M" line's own castle "MM" at its page.
  return !obid.empty() && obid[0] >= 'A' && obid[0] <= 'Z' ? obid[0] - 'A' : 0;
}

void UICastleTipsLogic::OnCreate() {
  // The title is a control of the panel and is set even when the content failed to load; the three
  // descriptions and the icon button live inside the content and need it.
  engine::GameObject* content = AttachCastleContent("Prefabs/UI/UICastleTips", obid, "_new", m_AttachPoint.get());
  if (engine::Text* title = m_Text.get()) title->SetText(GameManager::GetTranslation("piece.name." + obid));
  if (!content) return;
  engine::Transform* root = content->transform();
  // The paths are child names in the content template, so renaming a child there silently leaves
  // its text untranslated.
  for (auto [path, key] : {std::pair{"1/Text", "window.castle.desc1"}, std::pair{"2/Text (1)", "window.castle.desc2"},
                            std::pair{"3/Text (2)", "window.castle.desc3"}})
    if (engine::Text* text = TextAt(root, path)) text->SetText(GameManager::GetTranslation(key));
  // Worked out beforehand and captured by value, so the click handler does not depend on the
  // view's obid.
  const int index = CodexIndex(obid);
  AddButtonClick(root->Find("1/Icon"), [index] {
    UIManager::Instance()->OpenUI(ModuleEnum::UICollectionLogic, {std::any(true), std::any(index)});
  });
}

// ---- castle unlocked -------------------------------------------------------------------------------------------

UICastelUnlockedLogic* UICastelUnlockedLogic::Create(std::string obid) {
  auto* ui = CreateUI<UICastelUnlockedLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  if (!ui) return nullptr;
  ui->obid = std::move(obid);
  return ui;
}

void UICastelUnlockedLogic::OnCreate() {
  StartFireworks(transform());
  if (engine::Image* image = m_image1.get()) image->SetSprite(SpritesManager::Instance()->GetSpriteById(obid));
  if (engine::Text* text = m_Text.get()) text->SetText(GameManager::GetTranslation("piece.name." + obid));
  // Clicks are refused until the timer fires, so a tap meant for the screen before cannot dismiss
  // the celebration at once.
  isClick = false;
  // The timer holds a Ref instead of the bare pointer and tests it on firing, because the view may
  // be gone by then.
  engine::Ref<UICastelUnlockedLogic> self(this);
  AddTimer(kClickGuard, [self](int) {
    if (UICastelUnlockedLogic* v = self.get()) v->isClick = true;
  });
}

// Leaving plays two exit animations, but only the one on the effects group decides when the panel
// closes.
void UICastelUnlockedLogic::OnClick(const std::string& name) {
  if (name != "ContinueBtn" || !isClick) return;
  if (engine::Transform* bg = transform()->Find("UIBgDecoration"))
    if (auto* animator = bg->gameObject()->GetComponent<engine::Animator>()) animator->Play("UIbgDecoration_out");
  engine::Transform* group = m_effects_UICastelUnlocked ? m_effects_UICastelUnlocked->transform() : nullptr;
  auto* animator = group ? group->gameObject()->GetComponent<engine::Animator>() : nullptr;
  engine::Ref<UICastelUnlockedLogic> self(this);
  // With no animator there is nothing to wait for, and without this direct close the panel would
  // stay on screen.
  if (!animator) {
    OnClose();
    return;
  }
  Extension::Play(animator, "effects_UICastelUnlocked_out", [self] {
    if (UICastelUnlockedLogic* v = self.get()) v->OnClose();
  });
}

// ---- level up --------------------------------------------------------------------------------------------------

UICastleLevelUpLogic* UICastleLevelUpLogic::Create(Castle castle) {
  auto* ui = CreateUI<UICastleLevelUpLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  if (!ui) return nullptr;
  ui->data = std::move(castle);
  return ui;
}

void UICastleLevelUpLogic::OnCreate() {
  StartFireworks(transform());
  if (engine::Image* image = m_image.get()) image->SetSprite(SpritesManager::Instance()->GetSpriteById(data.obid));
  // At level 3 the full stars 1 to 3 and the empty stars 4 and 5 are shown. The arrays count from
  // 0, hence i - 1.
  for (int i = 1; i <= 5; ++i) {
    engine::RectTransform* full = m_StarFull[i - 1].get();
    engine::Image* empty = m_StarNull[i - 1].get();
    if (empty) SetActive(empty->gameObject(), i > data.level);
    if (!full) continue;
    SetActive(full->gameObject(), i <= data.level);
    auto* animator = full->gameObject()->GetComponent<engine::Animator>();
    // Only the star just earned is animated; the earlier ones simply stand full. At level 0 no
    // star matches.
    if (i != data.level || !animator) continue;
    // The new star starts out looking empty and is struck full after kHitStarDelay, so the player
    // sees it being won.
    animator->Play("Star_empty");
    // The timer needs the animator rather than the view, so that is what the Ref guards.
    engine::Ref<engine::Animator> held(animator);
    AddTimer(kHitStarDelay, [held](int) {
      if (engine::Animator* a = held.get()) a->Play("hit_star");
    });
  }
  isClick = false;
  engine::Ref<UICastleLevelUpLogic> self(this);
  AddTimer(kClickGuard, [self](int) {
    if (UICastleLevelUpLogic* v = self.get()) v->isClick = true;
  }, "clickGuard");
}

void UICastleLevelUpLogic::OnClick(const std::string& name) {
  if (name != "ContinueBtn" || !isClick) return;
  // Cleared at once so that a second tap during the exit animation cannot start the exit again.
  isClick = false;
  EndFireworks(transform());
  if (engine::Transform* bg = transform()->Find("UIBgDecoration"))
    if (auto* a = bg->gameObject()->GetComponent<engine::Animator>()) a->Play("UIbgDecoration_out");
  engine::Transform* effect = transform()->Find("effects_UICastleLevelUp");
  auto* animator = effect ? effect->gameObject()->GetComponent<engine::Animator>() : nullptr;
  // Same rule as in the unlocked panel: no exit animation means closing right away.
  if (!animator) {
    OnClose();
    return;
  }
  engine::Ref<UICastleLevelUpLogic> self(this);
  Extension::Play(animator, "effects_UICastleLevelUp_out", [self] {
    if (UICastleLevelUpLogic* v = self.get()) v->OnClose();
  });
}

// ---- registration ----------------------------------------------------------------------------------------------

namespace pieceview_panels {

// Every panel is registered twice under one name: its class for the templates that carry it as a
// component, and its Create for opening it as a module. A new panel needs both lines, and the
// production panel is included although its code lives in its own source.
void RegisterCastlePanels() {
  engine::Templates::RegisterComponent<UICastleWaitCollectLogic>("UICastleWaitCollectLogic");
  UIModules::Register("UICastleWaitCollectLogic", &UICastleWaitCollectLogic::Create);
  engine::Templates::RegisterComponent<UICastleBuildTipsLogic>("UICastleBuildTipsLogic");
  UIModules::Register("UICastleBuildTipsLogic", &UICastleBuildTipsLogic::Create);
  engine::Templates::RegisterComponent<UICastleCollectLogic>("UICastleCollectLogic");
  UIModules::Register("UICastleCollectLogic", &UICastleCollectLogic::Create);
  engine::Templates::RegisterComponent<UICastleTipsLogic>("UICastleTipsLogic");
  UIModules::Register("UICastleTipsLogic", &UICastleTipsLogic::Create);
  engine::Templates::RegisterComponent<UICastelUnlockedLogic>("UICastelUnlockedLogic");
  UIModules::Register("UICastelUnlockedLogic", &UICastelUnlockedLogic::Create);
  engine::Templates::RegisterComponent<UICastleLevelUpLogic>("UICastleLevelUpLogic");
  UIModules::Register("UICastleLevelUpLogic", &UICastleLevelUpLogic::Create);
}

}  // namespace pieceview_panels
