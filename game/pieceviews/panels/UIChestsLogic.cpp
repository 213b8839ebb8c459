/*
 * Turns a chest's row into a list of cells for a popup and holds the open action back until the
 * panel is closing. RowGroups is the common source: candidates and amount labels are both built
 * from it in the same order, so entry i of one list belongs to entry i of the other, and
 * ShowContents joins them by that index. OnCreate fills the panel from the stored copy of the
 * chest. The open button sets isOpened and then closes, and OnClose reads that flag to decide
 * whether the callback is scheduled.
 */
#include "game/pieceviews/panels/UIChestsLogic.h"

#include <cctype>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "game/board/ChestsManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/foundation/EnumNames.h"
#include "game/panels/IconsManager.h"
#include "game/foundation/Utils.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SpritesManager.h"
#include "game/startup/GameManager.h"

namespace {

// Keeps the digits in their order and drops the rest, so "Main12" gives "12" and a text without
// digits gives an empty string. The cast matters because isdigit is undefined for a negative char.
std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits;
}

// One group of a row: the kinds it draws from and how many it gives in all.
struct ChestGroup {
  std::vector<std::string> kinds;
  int least = 0, most = 0;
};

// Groups come out in a fixed order: produce, resources, decorations. An amount that is absent or
// has a Max of 0 or less makes no group. A group may still end up without kinds, for instance when
// there is no next character; it then adds nothing to either list built from it.
std::vector<ChestGroup> RowGroups(const ChestObject& row) {
  std::vector<ChestGroup> groups;
  PieceManager* pieces = PieceManager::Instance();
  const PieceTypesManager* catalogue = PieceTypesManager::Instance();
  // The kinds are gathered after the amount check, so a pool the row does not use is not read. The
  // reference into groups is used up before the next emplace_back could move the elements.
  auto add = [&](const std::optional<MinMaxObject>& amount, auto&& kinds) {
    if (!amount || amount->Max <= 0) return;
    ChestGroup& group = groups.emplace_back();
    group.least = amount->Min;
    group.most = amount->Max;
    kinds(group.kinds);
  };
  add(row.ProductionAmount, [&](std::vector<std::string>& out) {
    for (const auto& [obid, weight] : pieces->plantLootWeight()) out.push_back(obid);
  });
  add(row.ResourcesAmount, [&](std::vector<std::string>& out) {
    for (const auto& [obid, weight] : pieces->resourceLootWeight()) out.push_back(obid);
  });
  add(row.CharactersAmount, [&](std::vector<std::string>& out) {
    // Only the decorations the character has: an early one has fewer than three.
    if (const std::string character = pieces->NextCharacter(); !character.empty())
      for (const char* level : {"1", "2", "3"})
        if (catalogue->GetPieceTypeByObid(character + level)) out.push_back(character + level);
  });
  return groups;
}

// What a cell says of its kind: "x6" for a fixed number, "x3-4" for a range, and from none to the group's most
// ("x0-7") for a kind that shares its group with others.
std::string AmountLabel(int least, int most, size_t kinds) {
  if (most <= 0) return {};
  // The total is shared, so one kind of several may get nothing. A fixed 6 from one kind reads
  // "x6", while the same 6 from three kinds reads "x0-6".
  if (kinds > 1) least = 0;
  return least == most ? "x" + std::to_string(most) : "x" + std::to_string(least) + "-" + std::to_string(most);
}

}  // namespace

UIChestsLogic* UIChestsLogic::Create(Chest chest, std::function<void()> cb) {
  UIChestsLogic* ui = CreateUI<UIChestsLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (!ui) return nullptr;
  ui->data = std::move(chest);
  ui->cb = std::move(cb);
  return ui;
}

std::vector<std::string> UIChestsLogic::RowCandidates(const ChestObject& row) {
  std::vector<std::string> out;
  for (const ChestGroup& group : RowGroups(row)) out.insert(out.end(), group.kinds.begin(), group.kinds.end());
  return out;
}

// Repeats a group's label once per kind, which keeps this list as long as RowCandidates; a group
// of no kinds adds no label.
std::vector<std::string> UIChestsLogic::RowAmounts(const ChestObject& row) {
  std::vector<std::string> out;
  for (const ChestGroup& group : RowGroups(row))
    out.insert(out.end(), group.kinds.size(), AmountLabel(group.least, group.most, group.kinds.size()));
  return out;
}

std::vector<std::string> UIChestsLogic::CalCanObjects(const Chest& chest) {
  const ChestObject* row = ChestsManager::Instance()->GetChest(chest.obid);
  if (!row) return {};
  std::vector<std::string> out = RowCandidates(*row);
  for (const WeightObject& weight : row->PieceWeights) {
    // A uid containing "Main" stands for a piece of the chest's own type: the type's name is
    // joined with the uid's digits, so "Main3" becomes that name followed by 3.
    if (weight.Uid.find("Main") != std::string::npos) {
      out.push_back(std::string(EnumNames::Name(chest.objType)) + DigitsOf(weight.Uid));
      continue;
    }
    // An id that does not resolve is listed under its raw uid instead of being skipped, because
    // CalAmounts adds one label per weight and a gap would shift the labels after it.
    std::string obid = PieceManager::Instance()->GetObidByTemplateObid(weight.Uid);
    out.push_back(obid.empty() ? weight.Uid : std::move(obid));
  }
  return out;
}

std::vector<std::string> UIChestsLogic::CalAmounts(const Chest& chest) {
  const ChestObject* row = ChestsManager::Instance()->GetChest(chest.obid);
  if (!row) return {};
  std::vector<std::string> out = RowAmounts(*row);
  // PieceAmount is both ends of the range: an amount of 2 reads "x2" with one weighted piece and
  // "x0-2" with several.
  out.insert(out.end(), row->PieceWeights.size(),
             AmountLabel(row->PieceAmount, row->PieceAmount, row->PieceWeights.size()));
  return out;
}

// Cells are added under the content and earlier ones are not removed, so a second call would
// append a second list.
void UIChests::ShowContents(const char* titleKey, const std::string& obid, const std::vector<std::string>& pieces,
                            const std::vector<std::string>& amounts, bool landIcons) {
  for (auto [path, key] : {std::pair{"Panel/Title", titleKey}, std::pair{"Panel/OpenBtn/Text", "window.chest.open"}}) {
    const std::string translated = GameManager::GetTranslation(key);
    if (engine::Text* text = GetTextControl(path); text && !translated.empty()) text->SetText(translated);
  }
  if (engine::Image* icon = m_ChestIcon.get()) SetImageIcon(icon, obid);
  engine::RectTransform* content = m_Content.get();
  engine::Transform* item = content ? content->Find(kItemTemplate) : nullptr;
  if (!item) return;
  // The template itself stays hidden; each copy is switched on separately.
  item->gameObject()->SetActive(false);
  for (size_t i = 0; i < pieces.size(); ++i) {
    engine::GameObject* copy = engine::GameObject::Instantiate(item->gameObject(), content);
    copy->SetActive(true);
    if (auto* rect = copy->transformAs<engine::RectTransform>()) rect->SetSizeDelta({kItemSide, kItemHeight});
    // Every kind fills its cell alike: the board's per-sprite scales would make a plant a speck beside a pile.
    if (engine::Transform* icon = copy->transform()->Find("Icon"))
      if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
        if (landIcons) SetLandCellImageIcon(image, pieces[i]);
        // A name two folders share (a character's decorations) is the board's to find.
        if (!landIcons || image->sprite() == SpritesManager::Instance()->GetDefaultSprite())
          SetCellImageIcon(image, pieces[i]);
      }
    // A list of amounts shorter than the pieces is allowed: the cells past its end hide their
    // badge.
    const std::string amount = i < amounts.size() ? amounts[i] : std::string();
    if (engine::Transform* badge = copy->transform()->Find("Badge")) {
      badge->gameObject()->SetActive(!amount.empty());
      if (auto* text = badge->Find("Num") ? badge->Find("Num")->gameObject()->GetComponent<engine::Text>() : nullptr)
        text->SetText(amount);
    }
  }
}

void UIChestsLogic::OnCreate() {
  ShowContents("window.chest.title", data.obid, CalCanObjects(), CalAmounts(data), true);
}

void UIChestsLogic::OnClick(const std::string& name) {
  if (name != "OpenBtn") return;
  // Must be set before OnClose, which reads it to tell opening from merely closing.
  isOpened = true;
  OnClose();
}

// The early return keeps a repeated close from scheduling the callback a second time.
void UIChestsLogic::OnClose() {
  if (UIIsClose()) return;
  AfterClose();
  // Not tied to the panel: the panel may be put away before the wait is over.
  if (isOpened) Utils::WaitFor(kOpenDelay, cb);
}
