/*
 * Builds and drives the tutorial's popups. Create makes a panel from its template on the guide
 * layer and stores its arguments, and OnCreate later fills in the text and avatar from those
 * fields. Panels with a button run their callback through Answer, and several hide or show the
 * main screen as they appear. The step text panel also works each frame, testing two places
 * against the rectangles that guide_layout gathers from the board and from open panels.
 */
#include "game/tutorial/UIGuidePanels.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/board/BoardPiece.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIPiece.h"
#include "game/startup/GameManager.h"

namespace {

constexpr int kGuideLayer = static_cast<int>(CoreUILayer::Guide);
constexpr const char* kGuideFace = "NPC_A";

void ShowFrame(bool show) {
  if (UIFrameLogic* frame = UIFrameLogic::instance()) frame->HideOrShowAll(show);
}

// The plants' loot bubbles would stand over the tutorial's text.
void CloseLootBubbles() {
  if (UIMap* map = BoardScene::Get().map.get())
    for (BoardPiece* plant : map->GetAllPlantPieces())
      if (auto* view = dynamic_cast<UIPiece*>(plant)) view->CloseLootsTips();
}

// Runs a panel's callback once: the panel forgets it first, so a second route finds none.
void Answer(std::function<void()>& cb) {
  // The function lives in the local while it runs, so the callback may refill or clear the member
  // without cutting itself short. A callback that was empty from the start is skipped.
  if (std::function<void()> then = std::exchange(cb, nullptr)) then();
}

}  // namespace

// The search takes the "content" nearest to the parent. A missing parent, child or Text component
// leaves the panel as it was.
void SetGuideContent(UIBase& panel, engine::Component* parent, const std::string& key) {
  if (!parent) return;
  if (engine::Transform* t = parent->transform()->FindBreadthFirst("content"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) panel.SetText(text, GameManager::GetTranslation(key));
}

// ---- 65 ---------------------------------------------------------------------------------------------------------

UIGuide3Logic* UIGuide3Logic::Create(std::function<void()> cb) {
  // The text key isn't an argument here: the opener writes content on the returned panel, which
  // works because OnCreate reads it afterwards.
  UIGuide3Logic* ui = CreateUI<UIGuide3Logic>(kTemplate, kGuideLayer);
  if (ui) ui->cb = std::move(cb);
  return ui;
}

// The panel's text and its button's label, in the player's language.
// The guide's face, the first character's picture.
static void SetGuideAvatar(engine::Image* avatar) {
  if (avatar) avatar->SetSprite(SpritesManager::Instance()->GetSpriteById(kGuideFace));
}

void SetButtonTexts(UIBase& panel) {
  if (engine::Transform* t = panel.transform()->Find("Panel/NextBtn/Text"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) panel.SetText(text, GameManager::GetTranslation("guide.button.next"));
}

void UIGuide3Logic::OnCreate() {
  SetGuideContent(*this, this, content);
  SetGuideAvatar(GetUIControl<engine::Image>("Panel/Avatar"));
  SetButtonTexts(*this);
}

// Both names lead to the same end: the callback runs first, then the panel closes. A close that
// doesn't come through here leaves the callback unanswered.
void UIGuide3Logic::OnClick(const std::string& name) {
  if (name != "NextBtn" && name != "Close") return;
  Answer(cb);
  OnClose();
}

void UIGuide3Logic::RemoveFromScene(float) { UIGuide3::RemoveFromScene(0); }

// ---- 64 ---------------------------------------------------------------------------------------------------------

UIGuide4Logic* UIGuide4Logic::Create(GuideStepObject stepObject) {
  UIGuide4Logic* ui = CreateUI<UIGuide4Logic>(kTemplate, kGuideLayer);
  if (ui) ui->stepObject = std::move(stepObject);
  return ui;
}

void UIGuide4Logic::OnCreate() {
  SetGuideAvatar(m_newtips_2.get());
  SetGuideContent(*this, m_newtips_1.get(), stepObject.Content);
}

// Keeps the whole row and not just its text, because LateUpdate reads the lit cells and hand cells
// from stepObject every frame.
void UIGuide4Logic::UpdateUI(const GuideStepObject& row) {
  stepObject = row;
  SetGuideContent(*this, m_newtips_1.get(), stepObject.Content);
}

void UIGuide4Logic::RemoveFromScene(float) { engine::Object::Destroy(gameObject()); }

// Anchor and pivot share the same edge, so the offset is the gap between the text and that edge:
// Bottom gives edge 0 and y = 230, Top gives edge 1 and y = -150. Hidden has no place of its own
// and leaves the text where it was.
void UIGuide4Logic::PutAt(Spot spot) {
  engine::RectTransform* tips = m_newtips_1.get();
  if (!tips || spot == Spot::Hidden) return;
  const float edge = spot == Spot::Top ? 1.0f : 0.0f;
  tips->SetAnchorMin({0.5f, edge});
  tips->SetAnchorMax({0.5f, edge});
  tips->SetPivot({0.5f, edge});
  tips->SetAnchoredPosition({0, spot == Spot::Top ? -kTopDrop : kBottomRise});
}

// The text tells what to do on the board: over the cells it asks for, or under a panel, it could not be read.
void UIGuide4Logic::LateUpdate() {
  engine::RectTransform* tips = m_newtips_1.get();
  if (!tips) return;
  std::vector<panel_rects::ScreenRect> clear = guide_layout::StepCells(stepObject);
  const std::vector<panel_rects::ScreenRect> panels = guide_layout::OpenPanels();
  clear.insert(clear.end(), panels.begin(), panels.end());
  std::vector<panel_rects::ScreenRect> spots;
  // The order sets both the preference and the meaning of the index below: position 0 must be
  // Spot::Bottom and 1 Spot::Top, as in the enum. The text is moved in order to measure it, so it
  // stands at the top when this loop ends and PutAt must run again.
  for (Spot s : {Spot::Bottom, Spot::Top}) {
    PutAt(s);  // measured where it would stand, shown or not
    spots.push_back(panel_rects::OnScreen(*tips));
  }
  const int first = panel_rects::FirstClear(spots, clear);
  spot_ = first < 0 ? Spot::Hidden : static_cast<Spot>(first);
  PutAt(spot_);
  // The tips object is switched off, not the panel, so LateUpdate keeps running and can bring the
  // text back. The comparison avoids a SetActive call on frames where nothing changed.
  if (tips->gameObject()->activeSelf() != (spot_ != Spot::Hidden)) tips->gameObject()->SetActive(spot_ != Spot::Hidden);
}

namespace guide_layout {

std::vector<panel_rects::ScreenRect> StepCells(const GuideStepObject& row) {
  std::vector<panel_rects::ScreenRect> rects;
  MapManager* mapManager = MapManager::Instance();
  UIMap* map = BoardScene::Get().map.get();
  UIControl* control = BoardScene::Get().control.get();
  const engine::Camera* camera = control ? control->gameCamera.get() : nullptr;
  if (!mapManager || !map || !camera) return rects;
  std::vector<GuideCell> cells = row.TileLight;
  cells.insert(cells.end(), row.MaskTile.begin(), row.MaskTile.end());
  // Both ends of the hand's path are kept clear, not the cells between them. A cell listed twice
  // merely gives the same rectangle twice.
  if (row.HasHand()) cells.insert(cells.end(), {row.HandStartPos, row.HandEndPos});
  for (const GuideCell& cell : cells) {
    const Tutorial::Tile at = cell.Tile();
    MapTile* tile = mapManager->GetTileByXY(at.x, at.y, true);
    UIGrass* grass = tile ? map->GetGrassByTile(tile) : nullptr;
    // Board cells are seen through the game camera, so their rectangles need it for the
    // conversion, unlike the panel rectangles, which are measured without one. Cells with no tile
    // or no grass are skipped.
    if (auto* rect = grass ? grass->gameObject()->transformAs<engine::RectTransform>() : nullptr)
      rects.push_back(panel_rects::OnScreen(*rect, camera));
  }
  return rects;
}

std::vector<panel_rects::ScreenRect> OpenPanels(ModuleEnum except) {
  std::vector<panel_rects::ScreenRect> rects;
  UIManager* ui = UIManager::Existing();
  if (!ui) return rects;
  for (const UIObject& open : ui->uiList) {
    UIBase* panel = open.uiModule.get();
    if (!panel || open.moduleEnum == except || !Modules::IsCounted(open.moduleEnum) || panel->UIIsClose()) continue;
    if (auto shown = panel_rects::Shown(panel->gameObject())) rects.push_back(*shown);
  }
  return rects;
}

std::optional<panel_rects::ScreenRect> StepText() {
  UIManager* ui = UIManager::Existing();
  auto* text = ui ? dynamic_cast<UIGuide4Logic*>(ui->GetOpenedUI(ModuleEnum::UIGuide4Logic)) : nullptr;
  // Hidden has to be ruled out because the text keeps its last measured rectangle while inactive,
  // which would otherwise be reported as taken space.
  if (!text || text->spot() == UIGuide4Logic::Spot::Hidden || !text->m_newtips_1) return std::nullopt;
  return panel_rects::OnScreen(*text->m_newtips_1);
}

}  // namespace guide_layout

// ---- 66 ---------------------------------------------------------------------------------------------------------

UIGuide5Logic* UIGuide5Logic::Create(engine::Vector3 pos, std::string content) {
  UIGuide5Logic* ui = CreateUI<UIGuide5Logic>(kTemplate, kGuideLayer);
  if (!ui) return nullptr;
  ui->pos = pos;
  ui->content = std::move(content);
  return ui;
}

void UIGuide5Logic::OnCreate() {
  ShowFrame(false);
  CloseLootBubbles();
  SetGuideContent(*this, m_Image.get(), content);
}

// ---- 67 ---------------------------------------------------------------------------------------------------------

UIGuide6Logic* UIGuide6Logic::Create(engine::Vector3 pos, std::function<void()> callback) {
  UIGuide6Logic* ui = CreateUI<UIGuide6Logic>(kTemplate, kGuideLayer);
  if (!ui) return nullptr;
  ui->pos = pos;
  ui->callback = std::move(callback);
  return ui;
}

void UIGuide6Logic::OnCreate() {
  ShowFrame(false);
  CloseLootBubbles();
  SetButtonTexts(*this);
}

// The callback isn't run here, because OnClose does it for the button and for the manager's close
// alike.
void UIGuide6Logic::OnClick(const std::string& name) {
  if (name == "NextBtn") OnClose();
}

void UIGuide6Logic::OnClose() {
  // A second close ends here, before the callback and the base are reached. On the first one the
  // callback starts while the panel still counts as open.
  if (UIIsClose()) return;
  Answer(callback);
  UIGuide6::OnClose();
}

// ---- 68 ---------------------------------------------------------------------------------------------------------

UIGuide7Logic* UIGuide7Logic::Create(std::function<void()> cb) {
  UIGuide7Logic* ui = CreateUI<UIGuide7Logic>(kTemplate, kGuideLayer);
  if (ui) ui->cb = std::move(cb);
  return ui;
}

void UIGuide7Logic::OnCreate() {
  // The first character arrives with every control back: the counters she is about to pay into stay in view.
  ShowFrame(true);
  SetGuideContent(*this, this, content);
  SetGuideAvatar(GetUIControl<engine::Image>("Panel/Avatar"));
  SetButtonTexts(*this);
}

void UIGuide7Logic::OnClick(const std::string& name) {
  if (name != "NextBtn" && name != "Close") return;
  ShowFrame(true);
  Answer(cb);
  OnClose();
}

// ---- 69, 70 -----------------------------------------------------------------------------------------------------

UIGuide8Logic* UIGuide8Logic::Create(engine::Vector3 pos, std::string content) {
  UIGuide8Logic* ui = CreateUI<UIGuide8Logic>(kTemplate, kGuideLayer);
  if (!ui) return nullptr;
  ui->pos = pos;
  ui->content = std::move(content);
  return ui;
}

void UIGuide8Logic::OnCreate() {
  ShowFrame(false);
  SetGuideContent(*this, m_Image.get(), content);
}

// Stays on screen while it goes, as the next step's popup takes its place.
void UIGuide8Logic::RemoveFromScene(float time) { engine::Object::Destroy(gameObject(), time); }

// Create is repeated, not inherited, because the class and kTemplate are fixed at compile time:
// the base's version would build a UIGuide8Logic from its own template. OnCreate and
// RemoveFromScene are inherited unchanged.
UIGuide9Logic* UIGuide9Logic::Create(engine::Vector3 pos, std::string content) {
  UIGuide9Logic* ui = CreateUI<UIGuide9Logic>(kTemplate, kGuideLayer);
  if (!ui) return nullptr;
  ui->pos = pos;
  ui->content = std::move(content);
  return ui;
}
