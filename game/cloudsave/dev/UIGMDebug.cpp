/*
 * Runs the developer panel's buttons: a click arrives as the button's name, is matched against one
 * chain of names, and amounts and speeds are checked before anything changes. Commands act on the
 * game's shared managers directly or through the dev_panels functions. Two paths go on after the
 * click: a redeem ends in a network callback that first checks that the panel still exists, and a
 * language switch runs as a routine that needs no panel. Both paths close the panel themselves.
 */
#include "game/cloudsave/dev/UIGMDebug.h"

#include <any>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/net/Http.h"
#include "engine/routines/Routine.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/text/Utf8.h"
#include "game/board/PieceManager.h"
#include "game/cloudsave/StorageManager.h"
#include "game/cloudsave/dev/DevCommands.h"
#include "game/cloudsave/dev/DevSettings.h"
#include "game/cloudsave/dev/RedeemReply.h"
#include "game/economy/DataUser.h"
#include "game/events/DataRush.h"
#include "game/events/RushManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/TextParse.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"
#include "game/quests/DataQuestDaily.h"
#include "game/services/ads/AdSdk.h"
#include "game/shop/OfferManager.h"
#include "game/startup/AudioManager.h"
#include "game/startup/GameManager.h"

namespace {

// Without a piece manager every id counts as unknown, so a reply's pieces are skipped while its
// currencies still pass.
bool KnownPieceId(std::string_view id) {
  PieceManager* pieces = PieceManager::Instance();
  return pieces && pieces->GetPieceById(id);
}

// The device's local day, 1 to 31, which becomes the redeemed gift's `CreateDate`.
int TodayOfMonth() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_mday;
}

std::string NameOf(const engine::InputField* input) {
  return input ? input->gameObject()->name() : std::string("an input");
}

}  // namespace

UIGMDebugLogic* UIGMDebugLogic::Create() {
  return CreateUI<UIGMDebugLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
}

// Fills the music label at creation, so it names the current track before the first swap.
void UIGMDebugLogic::OnCreate() { ShowMusic(); }

void UIGMDebugLogic::RemoveFromScene(float) { UIGMDebug::RemoveFromScene(0); }

void UIGMDebugLogic::ShowMusic() {
  if (engine::Text* text = m_swapMusicText.get()) text->SetText(AudioManager::currentMusic());
}

// A missing input and a blank one give the same answer, so callers need no null check of their
// own. The result is a copy that does not depend on the input's text.
std::optional<std::string> UIGMDebugLogic::NonBlank(const engine::InputField* input) {
  if (!input) return std::nullopt;
  const std::string_view text = textparse::Trim(input->text());
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

// A blank input returns before the warning and stays silent; only text that fails to parse is
// logged. " -5 " reads as -5, while "2.5" and "99999999999" give none.
std::optional<int> UIGMDebugLogic::ReadAmount(const engine::InputField* input) {
  const std::optional<std::string> text = NonBlank(input);
  if (!text) return std::nullopt;
  std::optional<int32_t> value = textparse::TryParseInt32(*text);
  if (!value) engine::Log::Warning("UIGMDebug: " + NameOf(input) + " \"" + *text + "\" is not a whole number; nothing changes");
  return value;
}

std::optional<float> UIGMDebugLogic::ReadSpeed(const engine::InputField* input) {
  const std::optional<std::string> text = NonBlank(input);
  if (!text) return std::nullopt;
  std::optional<float> value = textparse::TryParseFloat(*text, false);
  // Infinity and not-a-number are refused even if the parser takes them, so no such value reaches
  // a board's zoom speed.
  if (value && !std::isfinite(*value)) value.reset();
  if (!value) engine::Log::Warning("UIGMDebug: " + NameOf(input) + " \"" + *text + "\" is not a decimal number; nothing changes");
  return value;
}

// Whatever a command changed before it threw stays changed; only the rest of that command is lost.
void UIGMDebugLogic::OnClick(const std::string& name) {
  // A command that throws leaves the panel usable for the next.
  try {
    Command(name);
  } catch (const std::exception& e) {
    engine::Log::Error("UIGMDebug: " + name + " failed: " + e.what());
  }
}

// The names compared here are the ones BindUI gives the buttons, so the two must change together.
// A name without a branch, such as "CloseBtn", does nothing in this method.
void UIGMDebugLogic::Command(const std::string& name) {
  DataUser* user = DataUser::Instance();
  using Change = Define::CurrencyChangeType;
  if (name == "plantAddBtn") {
    // The ingredient's name as typed: the order book's own ids are what a tester copies in.
    if (!NonBlank(m_plantNameInputField.get())) return;
    if (auto amount = ReadAmount(m_plantInputField.get())) user->UpdateOrderPrices(m_plantNameInputField->text(), *amount);
  } else if (name == "expAddBtn") {
    if (auto amount = ReadAmount(m_expInputField.get())) user->UpdateExp(*amount);
  } else if (name == "crystalAddBtn") {
    // Negative amounts are passed on too: typing -5 takes five crystals away.
    if (auto amount = ReadAmount(m_crystalInputField.get())) user->UpdateCrystal(*amount, false, Change::UNKNOW);
  } else if (name == "energyAddBtn") {
    if (auto amount = ReadAmount(m_energyInputField.get())) dev_panels::AddEnergy(*amount);
  } else if (name == "manaAddBtn") {
    if (auto amount = ReadAmount(m_manaInputField.get())) user->UpdateMana(*amount);
  } else if (name == "pieceAddBtn") {
    if (auto obid = NonBlank(m_pieceInputField.get())) dev_panels::DropMainBoardPiece(*obid);
  } else if (name == "dailyTaskAddBtn") {
    if (auto id = NonBlank(m_dailyTaskInputField.get())) DataQuestDaily::Instance()->SetQuestState(*id, 2);
  } else if (name == "zoomAddBtn" || name == "zoom1AddBtn" || name == "zoom2AddBtn") {
    // One number picks both the input that is read and the speed that is set, so the three buttons
    // cannot mix them up.
    const int which = name == "zoomAddBtn" ? 0 : name == "zoom1AddBtn" ? 1 : 2;
    engine::InputField* input = which == 0 ? m_zoomInputField.get() : which == 1 ? m_zoom1InputField.get()
                                                                                  : m_zoom2InputField.get();
    if (auto speed = ReadSpeed(input)) dev_panels::SetZoomSpeed(which, *speed);
  } else if (name == "tokenAddBtn") {
    if (auto amount = ReadAmount(m_tokenInputField.get())) DataRush::Instance()->UpdateToken(*amount, false, DataRush::kMain);
  } else if (name == "eventPieceAddBtn") {
    if (auto obid = NonBlank(m_eventPieceInputField.get())) dev_panels::DropIslandPiece(*obid);
  } else if (name == "swapMusicBtn") {
    const std::string playing = AudioManager::currentMusic();
    if (playing.empty()) return;
    // Only these two tracks swap with each other. Another track plays on, and the label is
    // refreshed from what plays afterwards.
    if (playing == "VeloriaBgm1") AudioManager::PlayMusic("VeloriaBgm2");
    else if (playing == "VeloriaBgm2") AudioManager::PlayMusic("VeloriaBgm1");
    ShowMusic();
  } else if (name == "AdShow") {
    ZenkorSDK::AdSdk::Instance()->ShowRewardedVideo();
  } else if (name == "userIdAddBtn") {
    std::string error;
    // A blank id is a valid request here: the empty string selects the settings' test account.
    if (!dev_panels::SwitchTestAccount(NonBlank(m_userIdInputField.get()).value_or(std::string()), &error))
      engine::Log::Error("UIGMDebug: the test account switch changes nothing: " + error);
  } else if (name == "fixUserDataBtn") {
    engine::Log::Info("UIGMDebug: the saved records need no fixing");
  } else if (name == "SaveBtn") {
    StorageManager::Instance()->ForceStoreUserTestData();
  } else if (name == "CompasationBtn") {
    dev_panels::QueueTestGift();
  } else if (name == "FlyBtn") {
    dev_panels::SpawnTestFireflies();
  } else if (name == "RedeemBtn") {
    // The text goes on without a blank check, because CheckRedeem answers a blank code with a tip.
    CheckRedeem(m_redeemInputField ? m_redeemInputField->text() : std::string());
  } else if (name == "French" || name == "German" || name == "English") {
    OnSwitchLanguage(name);
  } else if (name == "seasonAddBtn") {
    if (auto amount = ReadAmount(m_seasonInputField.get())) ports::Use<Season>().UpdateTokens(*amount);
  } else if (name == "copyChangeBtn") {
    // With an activity typed, the expiry runs before the start, and the panel closes whether or
    // not the activity started. With none typed, the loop below queues one purchase panel for each
    // offer instead.
    if (auto activity = NonBlank(m_copyInputField.get())) {
      RushManager::Instance()->ActivityExpire(true, true);
      dev_panels::StartTestActivity(*activity);
      UIManager::Instance()->CloseUI(ModuleEnum::UIGMDebugLogic);
      return;
    }
    // The literal is wrapped in std::string because std::any keeps the exact type: a bare literal
    // would be held as a const char* and could not be read back as a string.
    for (const OfferObject& offer : OfferManager::Instance()->offerObjects)
      UIManager::Instance()->PushUI(ModuleEnum::UIPurchasePackageLogic, UIArgs::Value(false, kOfferPackPriority, 1.0f),
                                    {std::any(offer.Uid), std::any(std::string("on_click"))});
  }
}

// ---- gift codes ----

void UIGMDebugLogic::CheckRedeem(const std::string& code) {
  // Checked before the server address, so a blank code gets its own tip even when no server is
  // set.
  if (textparse::IsBlank(code)) {
    GameManager::ShowTip(std::string(kEmptyCodeTip));
    return;
  }
  const dev_panels::DevSettings& settings = dev_panels::Settings();
  // Without an address nothing is sent, and the outcome is that of a failed request: the panel
  // closes and the no-gift tip shows.
  if (settings.serverUrl.empty()) {
    engine::Log::Error("UIGMDebug: no developer server is set; the code is not sent");
    ShowSuceessfulPanel(std::nullopt);
    return;
  }
  // SetServerAddress leaves a slash at the end of the base, so the path is joined without one.
  const std::string url = settings.serverUrl + kRedeemPath;
  engine::HttpOptions options;
  options.method = engine::HttpOptions::Method::Post;
  options.httpsOnly = true;
  options.headers = {{"Content-Type", "application/json"}};
  // Building the body as JSON escapes quotes and backslashes in the typed code, which joining
  // strings would not.
  options.body = engine::json::Json{{"appName", kAppName}, {"redeemCode", code}}.dump();
  if (const auto& authority = engine::CloudSettings::Current().authorityFile; !authority.empty()) options.caFile = authority;
  // The code is what redeems the gift: the log names its length, never the code.
  engine::Log::Info("url:" + url + " postData:{\"appName\":\"" + kAppName + "\",\"redeemCode\":<" +
                    std::to_string(engine::utf8::Count(code)) + " characters>}");
  // The reply can come after the panel has closed, so the callback holds this reference in place
  // of a bare `this`.
  engine::Ref<UIGMDebugLogic> self(this);
  engine::Http::Send(url, std::move(options), [self](engine::HttpRequest& r) {
    UIGMDebugLogic* panel = self.get();
    if (!panel) return;  // the request lived on the panel, which a tester closed meanwhile
    if (!r.error().empty()) {
      engine::Log::Error("UIGMDebug: the redeem failed: " + engine::CloudSettings::Explained(r.error()) + "\n" +
                         r.text().substr(0, 512));
      panel->ShowSuceessfulPanel(std::nullopt);
      return;
    }
    panel->ShowSuceessfulPanel(r.text());
  });
}

void UIGMDebugLogic::ShowSuceessfulPanel(const std::optional<std::string>& reply) {
  // The panel is closed first, so the rest works on `reply` and shared managers and touches no
  // member of the panel.
  UIManager::Instance()->CloseUI(ModuleEnum::UIGMDebugLogic);
  if (reply) engine::Log::Info("UIGMDebug: the redeem's answer: " + reply->substr(0, 512));
  // A failed request and a reply that grants nothing both end as an empty gift, and so share the
  // tip below.
  std::optional<cloudsave::CompensationObject> gift =
      reply ? dev_panels::ReadRedeemReply(*reply, &KnownPieceId, TodayOfMonth()) : std::nullopt;
  if (!gift) {
    GameManager::ShowTip(std::string(kNoGiftTip));
    return;
  }
  // The final true marks the gift as a redeem: it is paid without a recorded claim, so the fixed
  // gift id can be paid again for the next code.
  UIManager::Instance()->PushUI(ModuleEnum::UICompensationLogic, UIArgs::Value(false, 1, 1.0f),
                                {std::any(std::vector<cloudsave::CompensationObject>{*gift}), std::any(true)});
}

// ---- language ----

void UIGMDebugLogic::OnSwitchLanguage(const std::string& language) {
  UIManager::Instance()->CloseUI(ModuleEnum::UIGMDebugLogic);
  // The loading screen is created before the routine starts, so it already covers the game when
  // the language changes.
  UIMainLoadingLogic::Create();
  engine::Routines::Start(SwitchBehindTheCover(language), {.name = "UIGMDebugLogic.SwitchBehindTheCover"});
}

// On the routine scheduler: it outlives the panel, which closed before it began.
engine::Routine UIGMDebugLogic::SwitchBehindTheCover(std::string language) {
  // `language` is taken by value because the routine resumes after its caller has returned, when a
  // reference to the caller's string could be gone. The one-frame wait puts the change a frame
  // after the loading screen is created.
  co_await engine::NextFrame{};
  engine::LocalizationManager::SetCurrentLanguage(language);
  engine::WaitForSeconds cover{kLanguageCoverSeconds};
  co_await cover;
  // Every start-of-game listener runs again in the new language; the loading screen lifts 2 s later.
  GameEvent::GAME_START.Broadcast();
}

namespace dev_panels {
// Both tables use the same class name: the first ties the template's component to this class, the
// second gives the module its creator.
void RegisterPanels() {
  engine::Templates::RegisterComponent<UIGMDebugLogic>("UIGMDebugLogic");
  UIModules::Register("UIGMDebugLogic", &UIGMDebugLogic::Create);
}
}  // namespace dev_panels
