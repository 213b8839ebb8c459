/*
 * Shows the chain a board piece belongs to as cells in a frame that grows out of the piece and
 * shrinks back into it. Create copies what is needed from the piece; OnCreate then turns the obid
 * into a list through ChainOf, lets ItemProcess fill the cells and starts the opening motion with
 * SetPosition. The start point and canvas group found in OnCreate are used again by DoClose, which
 * plays the motion backwards. With no obid or no chain the panel closes itself.
 */
#include "game/pieceviews/UITouchLongPanelLogic.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/board/PieceManager.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/SpritesManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UIPiece.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"

namespace {

using Type = Define::PieceType;

// The first of the names an entry holds ("A,B" → "A").
std::string FirstName(const std::string& obid) { return obid.substr(0, obid.find(',')); }

// Null when the cell has no such child, so callers check before use.
engine::GameObject* Part(engine::GameObject* cell, std::string_view path) {
  engine::Transform* t = cell->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// A part the cell lacks is passed over silently.
void Show(engine::GameObject* cell, std::string_view path, bool shown) {
  if (engine::GameObject* part = Part(cell, path)) part->SetActive(shown);
}

// The value strip's text for a pile of category 700 (mana), 710 (crystals) or 720 (coins); none for a level-1
// coin or crystal pile, which shows an empty strip.
std::optional<std::string> ValueFormat(int category) {
  switch (category) {
    case 720: return std::string("<sprite name=img_coin>  <font=\"OleoScript-Bold SDF\">{0}</font>");
    case 710: return std::string("<sprite name=img_diamond><font=\"OleoScript-Bold SDF\">{0}</font>");
    case 700: return std::string("<sprite name=img_potion>  <font=\"OleoScript-Bold SDF\">{0}</font>");
    default: return std::nullopt;
  }
}

}  // namespace

UITouchLongPanelLogic* UITouchLongPanelLogic::Create(UIPiece* piece) {
  UITouchLongPanelLogic* ui = CreateUI<UITouchLongPanelLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (!ui) return nullptr;
  // The obid and type are copied, so the cells do not need the piece to stay alive; only the start
  // point is read from it later. A null piece leaves the obid empty, and OnCreate then closes the
  // panel.
  ui->piece = piece;
  if (piece) {
    ui->obid = piece->obid;
    ui->dataType = piece->dataType;
  }
  return ui;
}

// A family known to the Codex is returned as it stands. Otherwise the chain is built level by
// level from the piece types, and an unknown obid gives an empty list.
std::vector<std::string> UITouchLongPanelLogic::ChainOf(const std::string& obid) {
  if (std::optional<std::vector<std::string>> family = ports::Use<Codex>().CollectionObjectList(obid))
    return *family;
  std::vector<std::string> line;
  PieceTypesManager* types = PieceTypesManager::Instance();
  const PieceTypePtr pressed = types->GetPieceTypeByObid(obid);
  if (!pressed) return line;
  const int32_t top = types->GetPieceTypeMaxLevel(*pressed);
  // A level without a type is left out, so levels 1, 2 and 4 give three entries.
  for (int32_t level = 1; level <= top; ++level)
    if (const PieceTypePtr entry = types->GetPieceTypeByLevel(*pressed, level)) line.push_back(FirstName(entry->obid));
  return line;
}

// Places the frame above or below its piece while keeping it on the screen. An x of -500 becomes
// -400. With a start y of 300 and an offset of 120, 420 is too high, so twice the offset comes off
// and the frame ends at 180, as far below the piece as it would have been above.
engine::Vector3 UITouchLongPanelLogic::TargetOf(engine::Vector3 start, int offset) {
  float x = start.x;
  if (x <= -450) x = -400;
  if (x >= 450) x = 400;
  float y = start.y + static_cast<float>(offset);
  if (y <= -350) y = -350;
  if (y >= 350) y -= 2.0f * static_cast<float>(offset);
  return {x, y, start.z};
}

void UITouchLongPanelLogic::OnCreate() {
  engine::Image* frame = m_ListItem.get();
  if (frame) canvasGroup = frame->gameObject()->GetOrAddComponent<engine::CanvasGroup>();
  // A piece that is already gone leaves the start point at its initial value.
  if (UIPiece* p = piece.get()) startPos = pieceviews::GameToUiPosition(p->transform()->position());
  if (obid.empty()) {
    OnClose();
    SetPosition();
    return;
  }
  const std::vector<std::string> obids = ChainOf(obid);
  if (obids.empty()) {
    OnClose();
    return;
  }
  offset = kLongOffset;
  // A short chain gets a frame cut to its length, margin plus one cell width per entry, and a
  // smaller-chain offset to go with it. Longer chains keep the template's size.
  if (static_cast<int>(obids.size()) <= kShortChain) {
    if (frame)
      if (auto* rect = frame->gameObject()->transformAs<engine::RectTransform>())
        rect->SetSizeDelta({kFrameMargin + static_cast<float>(obids.size()) * kCellWidth, kFrameHeight});
    offset = kShortOffset;
  }
  ItemProcess(obids, dataType);
  SetPosition();
}

void UITouchLongPanelLogic::ItemProcess(const std::vector<std::string>& obids, Define::PieceType type) {
  engine::RectTransform* content = m_Content.get();
  engine::Transform* item = content ? content->Find(kCell) : nullptr;
  if (!item) return;
  // The template cell stays hidden under the content and is only cloned, which is why each clone
  // is switched on explicitly.
  item->gameObject()->SetActive(false);
  Codex& codex = ports::Use<Codex>();
  // In these chains the last entry is treated as a figure: it takes its sprite from SpritesManager
  // and its found state from HasCharacter.
  const bool figureChain = type == Type::CHARACTER || type == Type::DECORATION;
  const int n = static_cast<int>(obids.size());
  for (int i = 0; i < n; ++i) {
    const std::string& id = obids[i];
    const bool last = i == n - 1;
    // Resources have no "Pieces" row (their cuts are "Obstacles" rows): a catalogue piece is enough for a cell.
    const PieceConfig* config = PieceManager::Instance()->GetPieceById(id);
    if (!config && !PieceTypesManager::Instance()->GetPieceTypeByObid(id)) {
      engine::Log::Error(engine::Format("piece obid={0} does not exist", id));
      // The index still advances, so the rules below that depend on i count list entries, not
      // cells made.
      continue;
    }
    Utils::DebugLog(EventDefine::DebugType::DATA_INFO, " obid = " + id);
    engine::GameObject* cell = engine::GameObject::Instantiate(item->gameObject(), content);
    cell->SetName(id);
    cell->SetActive(true);
    cell->transform()->SetLocalPosition({0, 0, 0});
    cell->transform()->SetLocalScale({1, 1, 1});
    cells.emplace_back(cell);

    Show(cell, "Top/HandIcon", false);
    Show(cell, "Top/BasketIcon", false);
    Show(cell, "Top/ArrowIcon", true);
    engine::GameObject* iconObject = Part(cell, "Top/Bg/Icon");
    auto* icon = iconObject ? iconObject->GetComponent<engine::Image>() : nullptr;
    if (icon && last && figureChain) {
      icon->SetSprite(SpritesManager::Instance()->GetSpriteById(id));
      icon->SetNativeSize();
      // The figure is drawn at half its native size and 20 units lower, unlike the icons set
      // through SetImageIcon.
      icon->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
      const engine::Vector3 at = icon->transform()->localPosition();
      icon->transform()->SetLocalPosition({at.x, at.y - 20, at.z});
    } else if (icon) {
      SetImageIcon(icon, id);
    }
    Show(cell, "Top/Bg/Highlevel", last);
    Show(cell, "Top/Bg/effects_playSelected", id == obid);

    engine::GameObject* nameObject = Part(cell, "Bottom/Name");
    auto* name = nameObject ? nameObject->GetComponent<engine::Text>() : nullptr;
    if (name) name->SetFontSize(33);
    Show(cell, "Bottom", false);
    if (type == Type::CURRENCY)
      if (const PieceTypePtr entry = PieceTypesManager::Instance()->GetPieceTypeByObid(id)) {
        const int category = entry->categoryId;
        // Mana shows a value from level 1, coins and crystals only from level 2.
        const bool priced = category == 700 || ((category == 710 || category == 720) && entry->level >= 2);
        if (priced) {
          // Takes the first spawn resource's count, and 0 when the piece has no config or spawns
          // nothing.
          const int amount = !config || config->spawnResources.empty() ? 0 : config->spawnResources.begin()->second;
          // The dereference holds because priced is true only for the three categories that
          // ValueFormat knows.
          if (name) name->SetText(engine::Format(*ValueFormat(category), amount));
          Show(cell, "Bottom/Name", true);
          Show(cell, "Bottom", true);
          // The grid is shared, so a single priced cell sets the spacing for the whole panel.
          if (auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>()) grid->SetSpacing({5, 0});
        } else if (category == 710 || category == 720) {
          Show(cell, "Bottom", true);
        }
      }

    Show(cell, "Top/Bg/Unknow", false);
    if (iconObject) iconObject->SetActive(false);
    const bool found = last && figureChain ? codex.HasCharacter(id) : codex.HasCollection(id);
    if (found) {
      if (type == Type::RESOURCE) {
        // Every second entry: the 2nd, 4th, 6th and so on.
        Show(cell, "Top/AxIcon", i % 2 == 1);
      } else if (type == Type::PLANT) {
        // The fourth entry of a plant chain shows the hand and basket in place of the arrow, but
        // only once it has been found.
        const bool harvest = i == 3;
        Show(cell, "Top/HandIcon", harvest);
        Show(cell, "Top/BasketIcon", harvest);
        Show(cell, "Top/ArrowIcon", !harvest);
        Show(cell, "Top/AxIcon", false);
      } else {
        Show(cell, "Top/AxIcon", false);
      }
    } else {
      Show(cell, "Top/Bg/Unknow", true);
    }
    // The look is set while the icon is switched off, so an entry not yet found never appears in
    // full colour first.
    if (iconObject) iconObject->GetOrAddComponent<UIMaterialEffect>()->SetHSV(!found);
    if (iconObject) iconObject->SetActive(true);
    // Comes last because the plant branch can switch the arrow on again. In a chain of eight,
    // entries 6 and 8 have no arrow.
    if (last || (i + 1) % 6 == 0) Show(cell, "Top/ArrowIcon", false);
  }
}

void UITouchLongPanelLogic::SetPosition() {
  engine::Image* frame = m_ListItem.get();
  if (!frame) return;
  engine::Transform* t = frame->transform();
  // The frame starts on the piece, transparent and tiny; the fade, scale and move share one
  // duration and so end together.
  t->SetLocalPosition(startPos);
  if (engine::CanvasGroup* group = canvasGroup.get()) {
    group->SetAlpha(0);
    engine::UITweens::Fade(group, 1, kMotionSeconds);
  }
  t->SetLocalScale({0.01f, 0.01f, 0.01f});
  engine::Tweens::Scale(t, kShownScale, kMotionSeconds);
  engine::Tweens::LocalMove(t, TargetOf(startPos, offset), kMotionSeconds);
}

void UITouchLongPanelLogic::DoClose() {
  engine::CanvasGroup* group = canvasGroup.get();
  engine::Image* frame = m_ListItem.get();
  // Without a frame or group there is nothing to animate, so the panel closes at once.
  if (!group || !frame) {
    OnClose();
    return;
  }
  engine::Transform* t = frame->transform();
  // An opening motion may still be running and would pull against the closing one. Both targets
  // are cleared, since the fade runs on the group and the rest on the transform.
  engine::Tweens::Kill(t);
  engine::Tweens::Kill(group);
  engine::UITweens::Fade(group, 0, kMotionSeconds);
  engine::Tweens::Scale(t, 0.0f, kMotionSeconds);
  engine::Ref<UITouchLongPanelLogic> self(this);
  // Only the move carries the callback, so the three tweens close the panel once. The Ref covers a
  // panel destroyed before the motion ends.
  engine::Tweens::LocalMove(t, startPos, kMotionSeconds).OnComplete([self] {
    if (UITouchLongPanelLogic* panel = self.get()) panel->OnClose();
  });
}
