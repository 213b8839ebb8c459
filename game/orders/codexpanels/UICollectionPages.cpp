// The codex panel's character page (a card per character that turns between its description and the strip of
// pieces leading to it) and the event island's building and chest pages.
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/PieceManager.h"
#include "game/orders/DataCollection.h"
#include "game/orders/codexpanels/CodexPanelParts.h"
#include "game/orders/codexpanels/UICollectionLogic.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SpritesManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

using codex_panels::ChildOf;
using codex_panels::PlayState;
using codex_panels::SetGray;
using codex_panels::Show;
using codex_panels::kGiftBox;
using codex_panels::kGiftIdle;
using codex_panels::kGiftOpen;
using Page = UICollectionLogic::Page;

namespace {

// Path from a card to the container whose children are its piece entries; ProcessChracterItem
// empties and refills it.
constexpr const char* kStrip = "InfoImg/ScrollView/Viewport/Content";
constexpr float kCardEntrySide = 146;
// Row i waits i * kRowStep seconds before it shows, so row 12 appears 0.12 s after its start.
constexpr float kRowStep = 0.01f;
constexpr float kRowShown = 0.417f;
// Seconds a card ignores further taps once it has begun to turn.
constexpr float kCardLock = 0.1f;
constexpr float kButtonSwap = 0.25f;
constexpr float kIslandGiftLife = 2.0f;

// The row hides, then shows after its turn; on the panel, so it ends with it.
engine::Routine Appear(engine::Ref<engine::GameObject> row, float delay) {
  if (engine::GameObject* go = row.get()) go->SetActive(false);
  engine::WaitForSeconds wait{delay};
  co_await wait;
  // The ref is resolved again after the wait, so a row destroyed in the meantime is skipped.
  if (engine::GameObject* go = row.get()) go->SetActive(true);
  engine::WaitForSeconds shown{kRowShown};
  co_await shown;
}

// An empty path means t itself. The result is null when the child or its Image is missing, so
// callers test it before use.
engine::Image* PictureAt(engine::Transform* t, std::string_view path) {
  engine::Transform* child = path.empty() ? t : ChildOf(t, path);
  return child ? child->gameObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// True when a piece leading to the character is found but not yet rewarded. The loop stops before
// the last id because that one is the character itself: for the family NPC_A1, NPC_A only NPC_A1
// is checked. Writing i + 1 < size keeps an empty family from wrapping the unsigned count.
bool UICollectionLogic::StripWaiting(const std::string& characterObid) const {
  const std::vector<std::string>* family = CollectionManager::Instance()->GetCollectionObjectList(characterObid);
  if (!family) return false;
  for (size_t i = 0; i + 1 < family->size(); ++i) {
    const Collection* entry = DataCollection::Instance()->GetCollectionById((*family)[i]);
    if (entry && !entry->isRewarded) return true;
  }
  return false;
}

// Fills the page when isOpen is true and otherwise gives its cards back to the pool. It is a
// routine because the later cards are built one per frame. A card's look follows from two records:
// whether the character is found, and whether a gift waits on its strip.
engine::Routine UICollectionLogic::InitCharacterList(bool isOpen) {
  // An Appear routine left from an earlier opening could switch on a row that is already back in
  // the pool, so these are stopped before anything else.
  StopTagged("Animation");
  engine::Transform* content = ContentOf(Page::Character);
  if (!content || !collectChracterListItemPool) co_return;
  if (!isOpen) {
    // Backwards, so a row leaving the content does not shift the indexes still to visit.
    for (int r = content->childCount() - 1; r >= 0; --r) {
      engine::Transform* row = content->GetChild(r);
      for (engine::CanvasGroup* group : row->gameObject()->GetComponentsInChildren<engine::CanvasGroup>(true))
        group->SetAlpha(1);
      // The row will serve another character later, so its turn state and buttons go back to the
      // start. TurnCard treats "Empty1" as not yet turned.
      PlayState(row, "Empty1");
      Show(row, "Return", true);
      Show(row, "Quest", false);
      collectChracterListItemPool->PushObject(row);
    }
    UpdateRedPoint();
    co_return;
  }
  // Index of the last found character so far. Only the missing one directly after it shows its
  // strip: with row 0 found and rows 1 and 2 missing, row 1 shows its pieces and row 2 the locked
  // text.
  int lastUnlock = 0;
  const CollectionManager::Rows rows = CollectionManager::Instance()->GetChracterList();
  DataCollection* record = DataCollection::Instance();
  for (size_t index = 0; index < rows.size(); ++index) {
    const int i = static_cast<int>(index);
    const CollectionObject& info = rows[index];
    engine::GameObject* row = collectChracterListItemPool->GetObject();
    if (!row) continue;
    engine::Transform* r = row->transform();
    row->SetActive(true);
    r->SetParent(content, false);
    r->SetLocalPosition(engine::Vector3::zero());
    r->SetLocalScale(engine::Vector3::one());
    StartTagged("Animation", Appear(engine::Ref<engine::GameObject>(row), static_cast<float>(i) * kRowStep));
    // The row's name, the records, the portrait and the click handlers are all keyed by this short
    // id, while the translations use the full info.Id.
    const std::string obid = CollectionManager::Tail(info.Id, '.');
    row->SetName(obid);
    SetText(r, GameManager::GetTranslation(info.Id), "Bg/TitleImg/Name");
    const Collection* character = record->GetCharacterById(obid);
    engine::Transform* strip = r->Find(kStrip);
    if (engine::Image* portrait = PictureAt(r, "Bg/CharacterIcon/Icon")) {
      portrait->SetSprite(SpritesManager::Instance()->GetPortraitById(obid));
    }
    if (character) {
      lastUnlock = i;
      Show(r, "Bg/CharacterIcon/Unknown", false);
      SetGray(r, "Bg/CharacterIcon/Icon", false);
      // A waiting gift decides the side: the strip is shown so the gift can be tapped, otherwise
      // the description.
      const bool waiting = StripWaiting(obid);
      Show(r, "InfoImg", waiting);
      Show(r, "DescImg", !waiting);
      if (waiting)
        Show(r, "Quest", false);
      else
        Show(r, "Return", true);
      SetText(r, GameManager::GetTranslation(info.Desc), "DescImg/Text");
      ProcessChracterItem(strip, obid);
    } else {
      Show(r, "Bg/CharacterIcon/Unknown", true);
      SetGray(r, "Bg/CharacterIcon/Icon", true);
      if (i == lastUnlock + 1) {
        // The next character to find shows the pieces that lead to it.
        Show(r, "InfoImg", true);
        for (const char* part : {"DescImg", "Quest", "Return"}) Show(r, part, false);
        ProcessChracterItem(strip, obid);
      } else {
        Show(r, "DescImg", true);
        Show(r, "Return", false);
        Show(r, "InfoImg", false);
        SetText(r, GameManager::GetTranslation("piece.description.NPC_Locked"), "DescImg/Text");
      }
    }
    // TurnCard refuses a card that is not ready, and a new map entry needs this set. It also frees
    // a card whose unlocking timer did not get to run.
    cards_[obid].ready = true;
    engine::Ref<engine::GameObject> ref(row);
    // The flag picks the button left afterwards, not the side of the card: true, from Quest, ends
    // with Return shown, and false, from Return, ends with Quest shown.
    AddButtonClick(r, [this, ref, obid] { TurnCard(ref, obid, true); }, "Quest");
    AddButtonClick(r, [this, ref, obid] { TurnCard(ref, obid, false); }, "Return");
    // Rows 0 to 2 are built without a pause; from row 3 on the routine yields a frame after each,
    // which spreads a long list over several frames.
    if (i > 2) {
      engine::NextFrame next;
      co_await next;
    } else {
      TopAndRelayout(Page::Character);
    }
  }
  TopAndRelayout(Page::Character);
  engine::NextFrame settle;
  co_await settle;
  UpdateRedPoint();
}

// Turns a card to its other side. Nothing happens while the card is locked, when its object is
// gone, or when no id of its family is found. The side comes from the animator's state, or from
// what is visible when the layout lacks the animation.
void UICollectionLogic::TurnCard(engine::Ref<engine::GameObject> row, std::string obid, bool turn) {
  engine::GameObject* card = row.get();
  if (!card || !cards_[obid].ready) return;
  const std::vector<std::string>* family = CollectionManager::Instance()->GetCollectionObjectList(obid);
  bool anyFound = false;
  if (family)
    for (const std::string& piece : *family) anyFound = anyFound || DataCollection::Instance()->GetCollectionById(piece);
  // This return comes before the lock is set, so a refused tap leaves the card ready.
  if (!anyFound) return;
  engine::Animator* animator = card->GetComponentInChildren<engine::Animator>(true);
  if (animator && animator->HasState("turn1") && animator->HasState("turn2")) {
    const std::string& state = animator->currentStateName();
    // The first turn leaves "Empty1" for "turn2"; later ones alternate, giving Empty1, turn2,
    // turn1, turn2.
    if (state == "Empty1" || state == "turn1")
      animator->Play("turn2");
    else if (state == "turn2")
      animator->Play("turn1");
  } else {
    // A layout without the turning animation shows the other side at once.
    engine::Transform* info = ChildOf(card, "InfoImg");
    engine::Transform* desc = ChildOf(card, "DescImg");
    const bool infoShown = info && info->gameObject()->activeSelf();
    if (info) info->gameObject()->SetActive(!infoShown);
    if (desc) desc->gameObject()->SetActive(infoShown);
  }
  // A quick second tap finds the card locked, so a double tap turns it once.
  cards_[obid].ready = false;
  AddTimer(kCardLock, [this, obid](int) { cards_[obid].ready = true; });
  // The buttons change a little after the tap, and the row is held by a ref because it may be gone
  // by then.
  AddTimer(kButtonSwap, [row, turn](int) {
    engine::GameObject* go = row.get();
    if (!go) return;
    Show(go->transform(), "Quest", !turn);
    Show(go->transform(), "Return", turn);
  });
}

// Rebuilds one strip in family order, with the character's portrait as the last entry. Old entries
// return to the pool first, so a missing family leaves the strip empty.
void UICollectionLogic::ProcessChracterItem(engine::Transform* content, const std::string& obid) {
  // ClaimCardGift may still have a hide pending. It is cancelled before the entries are pooled, or
  // it could hide the gift of an entry already reused for another piece.
  if (chracterTimerId != 0) TimerManager::Delete(chracterTimerId);
  if (!content || !objectChracterItemPool) return;
  for (int e = content->childCount() - 1; e >= 0; --e) objectChracterItemPool->PushObject(content->GetChild(e));
  const std::vector<std::string>* family = CollectionManager::Instance()->GetCollectionObjectList(obid);
  if (!family) return;
  DataCollection* record = DataCollection::Instance();
  const int n = static_cast<int>(family->size());
  for (int i = 0; i < n; ++i) {
    const std::string& piece = (*family)[static_cast<size_t>(i)];
    engine::GameObject* entry = objectChracterItemPool->GetObject();
    if (!entry) continue;
    engine::Transform* e = entry->transform();
    entry->SetActive(true);
    e->SetParent(content, false);
    e->SetLocalPosition(engine::Vector3::zero());
    e->SetLocalScale(engine::Vector3::one());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(e)) rect->SetSizeDelta({kCardEntrySide, kCardEntrySide});
    // A pooled entry still wears its former piece's look, so these parts are hidden and the needed
    // ones switched on below.
    for (const char* part : {"Unknow", "Gift", "Icon", "CharacterIcon"}) Show(e, part, false);
    const PieceConfig* config = PieceManager::Instance()->GetPieceById(piece);
    const Collection* found = record->GetCollectionById(piece);
    const bool last = i == n - 1;
    const char* picture = last ? "CharacterIcon" : "Icon";
    if (last) {
      Show(e, "CharacterIcon", true);
      Show(e, "Arrow", false);
      // The last entry is judged by the character record, not by the piece record looked up above.
      found = record->GetCharacterById(obid);
      if (engine::Image* base = PictureAt(e, "")) SetImageIcon(base, "box_collection_basebox_yellow");
      if (engine::Image* icon = PictureAt(e, "CharacterIcon")) {
        icon->SetSprite(SpritesManager::Instance()->GetPortraitById(obid));
        icon->SetNativeSize();
        icon->transform()->SetLocalScale({0.5f, 0.5f, 1});
      }
    } else {
      Show(e, "Icon", true);
      Show(e, "Arrow", true);
      if (engine::Image* base = PictureAt(e, "")) SetImageIcon(base, "box_collection_basebox");
      if (engine::Image* icon = PictureAt(e, "Icon")) SetCellImageIcon(icon, piece);
    }
    // Missing pieces stay grey under the unknown mark and never reach the gift step.
    if (!found) {
      SetGray(e, picture, true);
      Show(e, "Unknow", true);
      continue;
    }
    // Reused entries may still be grey, whichever picture they showed before.
    SetGray(e, "Icon", false);
    SetGray(e, "CharacterIcon", false);
    if (last) {
      Show(e, "CharacterIcon/effects_UIhighestbggx", true);
    } else if (config && !config->unlockBonus.empty() && !found->isRewarded) {
      // The gift takes the icon's place until ClaimCardGift shows the icon again.
      Show(e, "Icon", false);
      Show(e, "Gift", true);
      PlayState(ChildOf(e, kGiftBox), kGiftIdle);
      AddButtonClick(e, [this, ref = engine::Ref<engine::GameObject>(entry), piece] { ClaimCardGift(ref, piece); },
                     "Gift");
    }
  }
}

// Pays a card's gift once. The record is marked before the coins are paid, so a second tap while
// the box is still visible finds isRewarded set and returns. If the entry is gone, its visual
// steps are skipped and the claim still goes through.
void UICollectionLogic::ClaimCardGift(engine::Ref<engine::GameObject> entry, std::string obid) {
  const Collection* record = DataCollection::Instance()->GetCollectionById(obid);
  if (!record || record->isRewarded) return;
  engine::GameObject* e = entry.get();
  if (e) {
    PlayState(ChildOf(e, kGiftBox), kGiftOpen);
    Show(e->transform(), "Icon", true);
  }
  // The box stays visible for its opening animation. The timer id is kept so ProcessChracterItem
  // can cancel the hide.
  chracterTimerId = AddTimer(kCardGiftHideDelay, [entry](int) {
    if (engine::GameObject* go = entry.get()) Show(go->transform(), "Gift", false);
  });
  DataCollection::Instance()->UpdateCollectionReward(obid);
  PayCoins(e, obid);
}

// ---- event-island pages ---------------------------------------------------------------------------------------

namespace {

// The families with at least one piece the island's codex holds.
CollectionManager::Rows FoundFamilies(CollectionManager::Rows rows) {
  // The answer has three values, and this asks only whether there is one: a found but unclaimed
  // piece answers false and still keeps its family. A row without icons is dropped.
  std::erase_if(rows, [](const CollectionObject& row) {
    for (const std::string& obid : row.Icons)
      if (ports::Use<EventIsland>().IslandCollectionClaimed(obid)) return false;
    return true;
  });
  return rows;
}

}  // namespace

void UICollectionLogic::InitHoliday3BuildingList(bool isOpen) {
  BuildIslandPage(Page::EventBuilding, isOpen, CollectionManager::Instance()->GetEventBuildingList(land_));
}

void UICollectionLogic::InitHoliday3ChestList(bool isOpen) {
  BuildIslandPage(Page::EventChest, isOpen, CollectionManager::Instance()->GetEventChestList(land_));
}

// Closing clears the page and ignores the rows. Opening adds a row for each found family and does
// not clear the page first. The tip shows only when no family is left.
void UICollectionLogic::BuildIslandPage(Page page, bool isOpen, CollectionManager::Rows rows) {
  if (!isOpen) {
    ClearOrdinaryPage(page);
    return;
  }
  const CollectionManager::Rows shown = FoundFamilies(std::move(rows));
  for (const CollectionObject& row : shown)
    if (engine::GameObject* made = TakeRow(page)) EventItemProcess(made, row, true);
  Show(PageOf(page), "TipContent", shown.empty());
  TopAndRelayout(page);
}

void UICollectionLogic::ClaimIslandGift(engine::Ref<engine::GameObject> entry, std::string obid) {
  EventIsland& island = ports::Use<EventIsland>();
  const std::optional<bool> claimed = island.IslandCollectionClaimed(obid);
  // No value means the piece is not in the island's codex, and true means the gift is taken. Only
  // a stored false goes on.
  if (!claimed || *claimed) return;
  engine::GameObject* e = entry.get();
  if (e) {
    Show(e->transform(), "Icon", true);
    Show(e->transform(), "Gift", false);
    // The opening plays on a copy that outlives the panel, as the gift box itself is hidden now.
    engine::Transform* box = ChildOf(e, kGiftBox);
    engine::Transform* layer = GetLayer(static_cast<int>(CoreUILayer::Effect));
    if (box && layer) {
      engine::GameObject* copy = engine::GameObject::Instantiate(box->gameObject(), layer, false);
      copy->transform()->SetPosition(e->transform()->TransformPoint(box->localPosition()));
      copy->SetActive(true);
      PlayState(copy->transform(), kGiftOpen);
      engine::Ref<engine::GameObject> ref(copy);
      // The timer is not tied to the panel, so the copy is removed even when the panel closes
      // within these two seconds.
      TimerManager::Add(kIslandGiftLife, [ref](int) {
        if (engine::GameObject* go = ref.get()) engine::Object::Destroy(go);
      });
    }
  }
  // Claimed before paying, so a repeated tap stops at the check at the top.
  island.ClaimIslandCollection(obid);
  PayCoins(e, obid);
}
