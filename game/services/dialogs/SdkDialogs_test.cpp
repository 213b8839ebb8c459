// The SDK's dialogs over their packed layouts: the four-state machine, every dialog's buttons tapped through the
// input feed, the picture windows against the loopback file server, the rate dialog's stars, consent asked once,
// the "own" ad network through the facade, and a headless screenshot of the quit window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/templates/testing/UiArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestUtil.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/SdkGameSaveData.h"
#include "game/services/ads/AdRecords.h"
#include "game/services/ads/WatchDog.h"
#include "game/services/ads/testing/AdTestSupport.h"
#include "game/services/dialogs/SdkDialogs.h"
#include "game/services/dialogs/SelfAdInterstitial.h"
#include "game/services/dialogs/SelfAdWrapper.h"
#include "game/services/promo/PromoDownloads.h"
#include "game/services/promo/SelfAd.h"
#include "game/startup/BuildSettings.h"

namespace ZenkorSDK {
namespace {

namespace fs = std::filesystem;
using State = UIDialog::ReadyState;
using testing::AdsTest;
using testing::BusRecorder;

// Records every hook and virtual of a dialog, noting whether its object was active at the time.
class TracedDialog : public UIDialog {
 public:
  // Must be set before the first Show or Close, because Note dereferences it unchecked.
  std::vector<std::string>* trace = nullptr;
  // Optional action run inside the BeforeClose hook, used to call back into the dialog while it is
  // closing.
  std::function<void()> inBeforeClose;

 protected:
  void BeforeShow() override { Note("BeforeShow"); }
  void AfterShow() override { Note("AfterShow"); }
  void BeforeClose() override {
    Note("BeforeClose");
    if (inBeforeClose) inBeforeClose();
  }
  void AfterClose() override { Note("AfterClose"); }

 private:
  void Note(const char* what) {
    // Builds entries such as "BeforeShow (active) in 1": the hook, whether the object was active,
    // and the numeric ReadyState at that moment. The expected lists in the state machine test
    // depend on this exact text.
    trace->push_back(std::string(what) + (gameObject()->activeSelf() ? " (active)" : "") + " in " +
                     std::to_string(static_cast<int>(state())));
  }
};

// A run with the packed layouts, an event system and a portrait overlay canvas; the file server serves `served`.
class SdkDialogsTest : public AdsTest {
 protected:
  // The template types are registered before the packed layouts are added, and recorded platform
  // calls are cleared last of the engine setup so that a test counts its own calls. SetSource
  // hands back the former random source, which the destructor restores so the fixed draw does not
  // leak into other tests.
  SdkDialogsTest() {
    engine::Screen::SetResolution(1080, 1920);
    engine::RegisterEngineTemplates();
    SdkDialogs::RegisterTemplateTypes();
    std::string error;
    EXPECT_TRUE(engine::Resources::AddPackedContent(fs::path(kStreamingAssetsPath) / engine::kPackedResourcesFile,
                                                    &error))
        << error;
    canvas = engine::test::MakeCanvas();
    engine::test::MakeEventSystem();
    engine::Platform::ClearRecordedCalls();
    previous_ = GameRandom::SetSource(draw_);
  }
  ~SdkDialogsTest() override { GameRandom::SetSource(previous_); }

  // A press and release at the middle of the control, as the window sends them.
  void Tap(engine::GameObject* control) {
    // Corners are read after this step, since a freshly opened dialog may not have its final
    // layout yet and the tap would miss.
    app.Step();  // layout settled
    ASSERT_TRUE(control->activeInHierarchy()) << control->name();
    engine::Vector3 c[4];
    control->transformAs<engine::RectTransform>()->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal, so their average is the centre: (100, 200) and (300, 260) give
    // a tap at (200, 230).
    engine::test::Pointer{app}.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  }
  // Looks the control up by name below the dialog. A failed assertion here leaves this helper but
  // not the calling test, which carries on without the tap.
  void Tap(UIDialog* dialog, std::string_view control) {
    engine::Transform* found = dialog->transform()->FindBreadthFirst(control);
    ASSERT_NE(found, nullptr) << control;
    Tap(found->gameObject());
  }
  // False both for a missing control and for one hidden by itself or by an inactive parent, so a
  // negative check does not prove that the control exists.
  static bool Shown(UIDialog* dialog, std::string_view control) {
    engine::Transform* found = dialog->transform()->FindBreadthFirst(control);
    return found && found->gameObject()->activeInHierarchy();
  }
  // Flattens each recorded platform call to one string, with the argument after a space when there
  // is one: "MoveToBack" alone, or "OpenURL" followed by its address.
  static std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const auto& call : engine::Platform::recordedCalls())
      calls.push_back(call.what + (call.argument.empty() ? "" : " " + call.argument));
    return calls;
  }
  template <class T>
  T* Open(const char* layout) {
    // Creates the dialog without showing it. A failure is reported but null is still returned, so
    // a caller that goes on will dereference it.
    T* dialog = UIDialog::Create<T>(canvas->transform(), layout);
    EXPECT_NE(dialog, nullptr) << layout;
    return dialog;
  }
  // A unit whose picture is a real file in the temporary folder.
  SelfAdUnit Unit(std::string url = "https://store.test/a?id=a") {
    // The picture is a 4 by 4 green image, written anew on each call under the same name; the
    // interstitial test checks for the width of 4.
    const fs::path picture = folder.path() / "a1.png";
    engine::testing::WriteColumnsPng(picture, 4, 4, {engine::Color(0, 1, 0)});
    return {"a1.png", std::move(url), picture.string()};
  }

  // Makes each draw predictable: Value gives 0 and Range gives its lower bound, so Range(3, 9) is
  // 3. The seed and the upper bound are ignored.
  struct FixedDraw final : RandomSource {
    void InitState(int) override {}
    float Value() override { return 0; }
    int Range(int min, int) override { return min; }
  };
  engine::Canvas* canvas = nullptr;
  std::shared_ptr<FixedDraw> draw_ = std::make_shared<FixedDraw>();
  std::shared_ptr<RandomSource> previous_;
};

TEST_F(SdkDialogsTest, TheStateMachineRunsEachTransitionWithItsCallbacksInOrder) {
  std::vector<std::string> trace;
  auto* go = engine::GameObject::Create("Dialog");
  // Hidden before the component is added, so the first BeforeShow is traced without "(active)".
  go->SetActive(false);
  auto* d = go->AddComponent<TracedDialog>();
  d->trace = &trace;
  d->beforeShowCallback = [&] { trace.push_back("beforeShowCallback"); };
  d->afterShowCallback = [&] { trace.push_back("afterShowCallback"); };
  d->beforeCloseCallback = [&] { trace.push_back("beforeCloseCallback"); };
  d->afterCloseCallback = [&] { trace.push_back("afterCloseCallback"); };

  // BeforeShow runs in state 1 while the object is still hidden; by AfterShow the object is active
  // and the state is back to 0, which is IDLE. On the way in the callback precedes the hook, on
  // the way out it follows it.
  const std::vector<std::string> show = {"beforeShowCallback", "BeforeShow in 1", "AfterShow (active) in 0",
                                         "afterShowCallback"};
  d->Show();
  EXPECT_EQ(trace, show);
  EXPECT_TRUE(d->GetDialogActiveSelf());
  EXPECT_EQ(d->state(), State::IDLE);
  trace.clear();
  d->Show();  // again while on screen: the whole sequence again
  std::vector<std::string> again = show;
  // Just this entry differs the second time, because the object is already active when the hook
  // runs.
  again[1] = "BeforeShow (active) in 1";
  EXPECT_EQ(trace, again);

  trace.clear();
  // The nested Close arrives in state 2. If it were not ignored, the hook would call itself again
  // and the trace below would hold more than one "BeforeClose".
  d->inBeforeClose = [d] { d->Close(); };  // a close inside the close changes nothing
  d->Close();
  EXPECT_EQ(trace, (std::vector<std::string>{"beforeCloseCallback", "BeforeClose (active) in 2", "AfterClose in 0",
                                             "afterCloseCallback"}));
  EXPECT_FALSE(d->GetDialogActiveSelf());
  EXPECT_EQ(d->state(), State::IDLE);

  // The exception is thrown from the last callback of the show, so the checks below confirm that
  // the state is IDLE and the window stays up in spite of it.
  d->afterShowCallback = [] { throw std::runtime_error("boom"); };
  trace.clear();
  d->Show();  // a throwing callback is contained and the state machine finishes
  EXPECT_EQ(d->state(), State::IDLE);
  EXPECT_TRUE(d->GetDialogActiveSelf());
}

TEST_F(SdkDialogsTest, CreateRefusesAMissingLayoutAndOneWithoutTheDialog) {
  engine::testing::LogCapture errors(engine::LogLevel::Error);
  // Two different failures: the first name has no layout at all, the second is a real layout that
  // carries another dialog's component. Each must log one error, which makes the two lines counted
  // below.
  EXPECT_EQ(UIDialog::Create<UIQuitWindow>(canvas->transform(), "NoSuchLayout"), nullptr);
  EXPECT_EQ(UIDialog::Create<UIQuitWindow>(canvas->transform(), "UIGDPRConfirmDialog"), nullptr);
  // Destruction takes effect with the frame, so the child count is read after a step.
  app.Step();
  EXPECT_EQ(canvas->transform()->childCount(), 0) << "the wrong copy is destroyed";
  EXPECT_EQ(errors.Lines().size(), 2u);

  auto* quit = Open<UIQuitWindow>("UIQuitWindow");
  EXPECT_EQ(quit->transform()->parent(), canvas->transform());
  EXPECT_EQ(quit->transform()->localScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(quit->gameObject()->transformAs<engine::RectTransform>()->sizeDelta(), (engine::Vector2{0, 0}));
}

TEST_F(SdkDialogsTest, EveryDialogsButtonsDoWhatTheyAreFor) {
  // One button of one layout and what a tap on it must leave behind. `hidden` is compared just for
  // rows that are not `destroyed`, since a destroyed dialog can no longer be asked.
  struct Row {
    const char* layout;
    const char* button;
    bool hidden;                       // the dialog's object after the tap
    bool destroyed;                    // ... or gone
    std::vector<std::string> calls;    // what left the app
  };
  const std::vector<Row> rows = {
      {"UIQuitWindow", "ExitBtn", true, false, {"MoveToBack"}},
      {"UIQuitWindow", "CloseBtn", true, false, {}},
      {"UIAdQuit", "uiCloseBtn", true, false, {}},
      {"UIAdQuit", "uiMoreBtn", true, false, {}},
      {"UIAdQuit", "uiExitBtn", true, false, {"MoveToBack"}},
      {"UIAdsWindow", "uiCloseBtn", false, true, {}},
      {"UIGDPRConfirmDialog", "mAgreeBtn", false, true, {}},
      {"UIGDPRConfirmDialog", "mDisagreeBtn", false, true, {}},
      {"UITipRate", "CloseBtn", true, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.layout) + " " + row.button);
    engine::Platform::ClearRecordedCalls();
    UIDialog* dialog = nullptr;
    const std::string layout = row.layout;
    // Create needs the dialog's type at compile time, so the layout name selects the branch. A row
    // with a new layout needs a branch here, or the null check after them fails.
    if (layout == "UIQuitWindow") dialog = Open<UIQuitWindow>(row.layout);
    if (layout == "UIGDPRConfirmDialog") dialog = Open<UIGDPRConfirmDialog>(row.layout);
    if (layout == "UITipRate") dialog = Open<UITipRate>(row.layout);
    if (layout == "UIAdQuit") {
      auto* quit = Open<SelfAdQuitDialog>(row.layout);
      quit->SetAd(Unit());
      quit->ShowQuitDialog();
      dialog = quit;
    }
    if (layout == "UIAdsWindow") {
      auto* window = Open<SelfAdInterstitial>(row.layout);
      window->SetAd(Unit());
      window->ShowAdInterstitial();
      dialog = window;
    }
    ASSERT_NE(dialog, nullptr);
    // Called for the picture dialogs too, after their own show methods, so the tap does not have
    // to wait for a picture.
    dialog->Show();
    // The reference turns empty once the object is destroyed, whereas the raw pointer would
    // dangle; it is therefore tested before `dialog` is used again.
    engine::Ref<UIDialog> ref(dialog);
    Tap(dialog, row.button);
    app.Step();
    if (row.destroyed) {
      EXPECT_FALSE(ref);
    } else {
      ASSERT_TRUE(ref);
      EXPECT_EQ(!dialog->GetDialogActiveSelf(), row.hidden);
      // Dialogs that merely hide are removed by hand, so they cannot cover the next row's buttons
      // on the shared canvas.
      engine::Object::Destroy(dialog->gameObject());
    }
    EXPECT_EQ(Calls(), row.calls);
    app.Step();
  }
  // Both checks lean on the row order: mDisagreeBtn comes after mAgreeBtn and overwrites its yes,
  // and the UITipRate row closes without any star being tapped.
  EXPECT_FALSE(DataGDPRConfirm::Instance()->GetGDPRAgreeState()) << "the last answer was no";
  EXPECT_TRUE(RateController::Instance()->rated()) << "closing the rate dialog ends the prompts";
}

TEST_F(SdkDialogsTest, TheInterstitialShowsItsPictureAndOpensTheStoreOnlyOnAClick) {
  std::vector<std::string> heard;
  auto click = PubSub::AddListener<SelfAdUnit*>(SelfAdInterstitial::EVENT_ICON_CLICK,
                                                [&](SelfAdUnit* u) { heard.push_back("click " + u->assetName); });
  auto closed = PubSub::AddListener(SdkEventDefine::SELFAD_CLOSED, [&] { heard.push_back("closed"); });

  auto* window = Open<SelfAdInterstitial>("UIAdsWindow");
  window->SetAd(Unit());
  window->ShowAdInterstitial();
  // The picture is loaded while frames run, so the test steps until it is visible instead of
  // checking straight after the show call.
  ASSERT_TRUE(RunUntil([&] { return Shown(window, "uiAdImage"); }));
  EXPECT_TRUE(Shown(window, "uiCloseBtn"));
  EXPECT_FALSE(Shown(window, "uiAdTag"));
  auto* image = window->transform()->FindBreadthFirst("uiAdImage")->gameObject()->GetComponent<engine::RawImage>();
  ASSERT_NE(image->texture(), nullptr);
  EXPECT_EQ(image->texture()->width(), 4);
  app.RunFrames(3);
  EXPECT_TRUE(Calls().empty()) << "nothing opens without the player's click";

  Tap(window, "uiAdImage");
  EXPECT_EQ(Calls(), std::vector<std::string>{"OpenURL https://store.test/a?id=a"});
  EXPECT_TRUE(window->GetDialogActiveSelf()) << "a click-through does not close the window";

  // Escape is the back key; the window closes once, then destroys itself.
  engine::Ref<SelfAdInterstitial> ref(window);
  // Press and release fall in separate frames, and the frames after the release give the window
  // time to close and be destroyed.
  engine::InputFeed::PushKey(engine::Key::Escape, true);
  app.Step();
  engine::InputFeed::PushKey(engine::Key::Escape, false);
  app.RunFrames(2);
  EXPECT_FALSE(ref);
  // One entry each: a second close event, or a click event caused by the back key, would lengthen
  // the list.
  EXPECT_EQ(heard, (std::vector<std::string>{"click a1.png", "closed"}));
  // The listeners capture the local `heard` by reference, so they have to be removed before the
  // test returns.
  PubSub::RemoveListener(SelfAdInterstitial::EVENT_ICON_CLICK, click);
  PubSub::RemoveListener(SdkEventDefine::SELFAD_CLOSED, closed);
}

TEST_F(SdkDialogsTest, AStoreLinkTheDesktopCannotOpenDoesNothingAndLogsOnceAtTheClick) {
  // Both picture windows are tried, held through their common base class once each has been shown
  // by its own method.
  for (const char* layout : {"UIAdsWindow", "UIAdQuit"}) {
    SCOPED_TRACE(layout);
    SelfAdPictureWindow* window = nullptr;
    if (std::string(layout) == "UIAdsWindow") {
      auto* w = Open<SelfAdInterstitial>(layout);
      w->SetAd(Unit("market://details?id=a"));
      w->ShowAdInterstitial();
      window = w;
    } else {
      auto* w = Open<SelfAdQuitDialog>(layout);
      w->SetAd(Unit("market://details?id=a"));
      w->ShowQuitDialog();
      window = w;
    }
    ASSERT_TRUE(RunUntil([&] { return window->GetDialogActiveSelf() && Shown(window, "uiAdImage"); }));
    // Capture starts after the window is up, so errors logged while opening do not count and the
    // single line must come from the tap.
    engine::testing::LogCapture errors(engine::LogLevel::Error);
    Tap(window, "uiAdImage");
    app.Step();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(errors.Lines().size(), 1u);
    engine::Object::Destroy(window->gameObject());
    app.Step();
  }
}

TEST_F(SdkDialogsTest, APictureThatDoesNotLoadStillShowsTheWindow) {
  auto* quit = Open<SelfAdQuitDialog>("UIAdQuit");
  // The path points into the temporary folder at a file that was never written, so loading fails
  // while the unit itself is complete.
  quit->SetAd({"gone.png", "https://store.test/a?id=a", (folder.path() / "gone.png").string()});
  quit->ShowQuitDialog();
  ASSERT_TRUE(RunUntil([&] { return Shown(quit, "uiChild"); }));
  EXPECT_EQ(quit->state(), State::IDLE);
  EXPECT_TRUE(quit->GetDialogActiveSelf());
}

TEST_F(SdkDialogsTest, AStarRatesAfterItsDelayAndOnlyFourOrFiveOpenTheStore) {
  // Gives the store call a known id, which is searched for in the recorded call further down.
  AdServer::SetPackageId("com.test.ads");
  for (int stars = 1; stars <= 5; ++stars) {
    SCOPED_TRACE(stars);
    // The rated flag lives in a singleton and the previous round set it, so it is cleared for each
    // star count.
    RateController::Instance()->SetIsRated(false);
    engine::Platform::ClearRecordedCalls();
    auto* rate = Open<UITipRate>("UITipRate");
    rate->Show();
    ASSERT_TRUE(rate->initialised());
    auto* star = rate->transform()->FindBreadthFirst("Star" + std::to_string(stars));
    Tap(star->gameObject());
    EXPECT_TRUE(rate->GetDialogActiveSelf()) << "the star waits before it rates";
    EXPECT_FALSE(RateController::Instance()->rated());
    // Longer than the 0.05 s star delay, so the coroutine has rated and closed by the time the
    // checks run.
    app.RunFor(0.1);
    EXPECT_FALSE(rate->GetDialogActiveSelf());
    EXPECT_TRUE(RateController::Instance()->rated());
    // The boundary lies between three and four: three stars record no platform call, four record
    // exactly one.
    const bool store = stars > 3;
    EXPECT_EQ(Calls().size(), store ? 1u : 0u);
    if (store) {
      EXPECT_NE(Calls()[0].find("com.test.ads"), std::string::npos);
    }
    // The star tapped above was left on when the dialog closed, so this covers the reset in
    // BeforeShow.
    rate->Show();  // shown again, every star starts off
    for (int i = 1; i <= 5; ++i)
      EXPECT_FALSE(rate->transform()->FindBreadthFirst("Star" + std::to_string(i))->gameObject()
                       ->GetComponent<engine::Toggle>()->isOn());
    engine::Object::Destroy(rate->gameObject());
    app.Step();
  }
}

TEST_F(SdkDialogsTest, ARateDialogWithoutFiveStarsStillClosesAndMarksRated) {
  auto* go = engine::test::MakeUi("Rate", canvas->transform());
  go->SetActive(false);
  auto* rate = go->AddComponent<UITipRate>();
  auto* stars = engine::test::MakeUi("mStars", go->transform());
  // Four toggles are one short of what Init accepts, so it gives up without attaching star
  // handlers and initialised() stays false.
  for (int i = 0; i < 4; ++i) engine::test::MakeUi("Star", stars->transform())->AddComponent<engine::Toggle>();
  rate->Show();
  EXPECT_FALSE(rate->initialised());
  // Calls the handler directly, since this hand-built object has no CloseBtn to tap. The rated
  // flag comes from the BeforeClose hook, which does not depend on the stars.
  rate->OnCloseClick();
  EXPECT_FALSE(rate->GetDialogActiveSelf());
  EXPECT_TRUE(RateController::Instance()->rated());
}

TEST_F(SdkDialogsTest, ConsentIsAskedOnceAndRecordedOnceShown) {
  served.Write("watch/cat.php", R"({"is_hit": 0, "is_teu": 1})");
  Serve();
  // Installs the port through which the ad layer opens the consent dialog; the server's answer is
  // then awaited before the dialog is requested.
  SdkDialogs::Install();
  WatchDog::Instance()->CheckDog({}, [] {});
  ASSERT_TRUE(RunUntil([] { return WatchDog::Instance()->isInit(); }));

  EXPECT_TRUE(DataGDPRConfirm::Instance()->GetGDPRFirstShow());
  ASSERT_TRUE(AdLogicManager::Instance()->ShowGDPRDialog(canvas->transform()));
  ASSERT_EQ(canvas->transform()->childCount(), 1);
  auto* dialog = canvas->transform()->GetChild(0)->gameObject()->GetComponent<UIGDPRConfirmDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->GetDialogActiveSelf());
  // Recorded the moment it is on screen, before any answer.
  EXPECT_EQ(GameSaveData::Instance()->GetData(DataGDPRConfirm::kKey), R"({"firstShow":false,"agree":false})");
  // Refused although the first dialog is still open and unanswered: being shown is what counts,
  // not being answered.
  EXPECT_FALSE(AdLogicManager::Instance()->ShowGDPRDialog(canvas->transform()));
  EXPECT_EQ(canvas->transform()->childCount(), 1) << "no second dialog";

  Tap(dialog, "mAgreeBtn");
  // Lets the destruction that AfterClose requested take effect before the children are counted.
  app.Step();
  EXPECT_EQ(GameSaveData::Instance()->GetData(DataGDPRConfirm::kKey), R"({"firstShow":false,"agree":true})");
  EXPECT_EQ(canvas->transform()->childCount(), 0) << "the dialog destroys itself";
  EXPECT_FALSE(AdLogicManager::Instance()->ShowGDPRDialog(canvas->transform()));
}

TEST_F(SdkDialogsTest, TheQuitDialogOfTheFacadeIsPlainWithoutAPromotion) {
  // The port has to be in place before the facade starts and asks for its dialogs.
  SdkDialogs::Install();
  Options({{"ad_provider", "first=1"}});
  AdSdk* sdk = StartFacade();
  sdk->ShowQuit();
  app.Step();
  EXPECT_TRUE(Calls().empty()) << "a dialog opened, so the app stays";
  // With no promoted unit to show, the request ends in the plain window; the check after it rules
  // out that the picture dialog was made as well.
  EXPECT_NE(engine::FindObjectOfType<UIQuitWindow>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<SelfAdQuitDialog>(), nullptr);
}

TEST_F(SdkDialogsTest, TheOwnNetworkStartsTheCatalogueFromItsOptionsAndShowsItsWindow) {
  // One app with one icon and one picture, joined by the id com.maker.a. The catalogue and both
  // images are in the served folder before the server starts.
  served.Write("promo/normal.conf", R"({"show": "true", "icon": ["i1.png,1,com.maker.a"],
    "app": [{"portrait_pic": ["a1.png"], "url": "https://store.test/a?id=a", "priority": 1, "id": "com.maker.a"}]})");
  engine::testing::WriteColumnsPng(served.path() / "icons/i1.png", 2, 2, {engine::Color(0, 0, 1)});
  engine::testing::WriteColumnsPng(served.path() / "pics/a1.png", 4, 4, {engine::Color(0, 1, 0)});
  auto& server = Serve();
  SdkDialogs::Install();
  // The option string names `conf` twice, first with a path that is not served, and ends with an
  // extra key `other`. The adapter must still come up with the second address.
  Options({{"ad_provider", "own=1"},
           {"full_opts", "own=1"},
           {"own_opts", "conf=" + server.Url("/nowhere") + ";conf=" + server.Url("/promo/normal.conf") +
                            ";icon_url=" + server.Url("/icons/") + ";pic_url=" + server.Url("/pics/") + ";other=x"}});
  BusRecorder bus;
  AdSdk* sdk = StartFacade();
  ASSERT_TRUE(RunUntil([&] { return !sdk->adList().empty(); }));
  auto* own = dynamic_cast<SelfAdWrapper*>(sdk->adList()[0].get());
  ASSERT_NE(own, nullptr) << "the facade made the own network through its hook";
  EXPECT_EQ(own->confUrl(), server.Url("/promo/normal.conf")) << "the later pair of a key wins";
  EXPECT_EQ(own->picUrl(), server.Url("/pics/"));
  // Loading spans several requests, so readiness is polled rather than expected on the first
  // frame.
  ASSERT_TRUE(RunUntil([&] { return own->IsInterstitalLoaded(); }));
  EXPECT_FALSE(own->IsBannerLoaded());
  EXPECT_GE(server.RequestCount("/icons/i1.png"), 1);

  // Sets the object under which the next interstitial is created; the parent check below relies on
  // it.
  own->ChangeParent(canvas->gameObject());
  own->ShowInterstitial();
  SelfAdInterstitial* window = own->uiInterstitial();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->transform()->parent(), canvas->transform());
  ASSERT_TRUE(window->adUnit());
  EXPECT_EQ(window->adUnit()->assetName, "a1.png");
  ASSERT_TRUE(RunUntil([&] { return Shown(window, "uiCloseBtn"); }));
  Tap(window, "uiCloseBtn");
  // After this the adapter's window pointer must read null rather than keep pointing at the
  // destroyed window.
  app.RunFrames(3);
  EXPECT_EQ(own->uiInterstitial(), nullptr) << "the window destroys itself after its close";
  EXPECT_EQ(bus.Count("own:ad_will_open"), 1);
  EXPECT_EQ(bus.Count("own:ad_closed"), 1);

  // The next show makes a new window; a unit that is none shows and reports nothing.
  own->ShowInterstitial(std::nullopt);
  app.RunFrames(2);
  ASSERT_NE(own->uiInterstitial(), nullptr);
  EXPECT_FALSE(own->uiInterstitial()->adUnit());
  EXPECT_FALSE(own->uiInterstitial()->GetDialogActiveSelf()) << "made hidden, and nothing shows it";
  // The count is still 1 from the first show, so the empty show added no event.
  EXPECT_EQ(bus.Count("own:ad_will_open"), 1);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(SdkDialogsTest, ShowSelfAdShowsThePictureOfTheIconsAppThroughTheOwnNetwork) {
  // Two apps with a picture each, so that showing the wrong app's picture is detectable by name:
  // a1.png against b1.png.
  served.Write("promo/normal.conf", R"({"show": "true", "icon": ["i1.png,1,com.maker.a", "i2.png,1,com.maker.b"],
    "app": [{"portrait_pic": ["a1.png"], "url": "https://store.test/a?id=a", "priority": 1, "id": "com.maker.a"},
            {"portrait_pic": ["b1.png"], "url": "https://store.test/b?id=b", "priority": 1, "id": "com.maker.b"}]})");
  for (const char* icon : {"icons/i1.png", "icons/i2.png"})
    engine::testing::WriteColumnsPng(served.path() / icon, 2, 2, {engine::Color(0, 0, 1)});
  for (const char* pic : {"pics/a1.png", "pics/b1.png"})
    engine::testing::WriteColumnsPng(served.path() / pic, 4, 4, {engine::Color(0, 1, 0)});
  // With is_hit at 1 the watch dog reports isDog() as true once it has read this answer, which the
  // refusal below needs.
  served.Write("watch/cat.php", R"({"is_hit": 1, "is_teu": 0})");
  auto& server = Serve();
  SdkDialogs::Install();
  Options({{"ad_provider", "own=1"},
           {"full_opts", "own=1"},
           {"own_opts", "conf=" + server.Url("/promo/normal.conf") + ";icon_url=" + server.Url("/icons/") +
                            ";pic_url=" + server.Url("/pics/")}});
  AdSdk* sdk = StartFacade();
  ASSERT_TRUE(RunUntil([&] { return !sdk->adList().empty(); }));
  auto* own = dynamic_cast<SelfAdWrapper*>(sdk->adList()[0].get());
  ASSERT_NE(own, nullptr);
  SelfAdIconData b;
  b.icon = "i2.png";
  b.id = "com.maker.b";
  // The network is ready once any app's picture is in; this test shows b's, which may come in later.
  ASSERT_TRUE(RunUntil([&] { return own->IsInterstitalLoaded() && SelfAd::Instance()->GetAvaiableAd(b, false); }));
  own->ChangeParent(canvas->gameObject());

  // An icon whose file name and id are both absent from the catalogue; no window may be made, not
  // even with another app's picture.
  SelfAdIconData unknown;
  unknown.icon = "i9.png";
  unknown.id = "com.maker.none";
  sdk->ShowSelfAd(unknown, true);
  EXPECT_EQ(own->uiInterstitial(), nullptr) << "no unit for an app the catalogue lacks";

  WatchDog::Instance()->CheckDog({}, [] {});
  ASSERT_TRUE(RunUntil([] { return WatchDog::Instance()->isInit(); }));
  ASSERT_TRUE(WatchDog::Instance()->isDog());
  sdk->ShowSelfAd(b, true);
  EXPECT_EQ(own->uiInterstitial(), nullptr) << "refused while the server switch is bad";
  WatchDog::Instance()->ForceSetNoDog();
  // The same call as the refused one. Only the switch was changed in between, so the refusal came
  // from the switch and not from a missing picture.
  sdk->ShowSelfAd(b, true);
  ASSERT_NE(own->uiInterstitial(), nullptr);
  ASSERT_TRUE(own->uiInterstitial()->adUnit());
  EXPECT_EQ(own->uiInterstitial()->adUnit()->assetName, "b1.png");
}

TEST_F(SdkDialogsTest, HeadlessScreenshotOfTheQuitWindow) {
  auto display = engine::Display::CreateOffscreen(540, 960);
  ASSERT_TRUE(display);
  // Matches the offscreen display, so that the pixel positions sampled below correspond to the
  // layout.
  engine::Screen::SetResolution(540, 960);
  engine::RenderPipeline::SetRenderer(&display->renderer());
  Open<UIQuitWindow>("UIQuitWindow")->Show();
  app.RunFrames(2);
  const auto folderOut = fs::current_path() / "screenshots";
  fs::create_directories(folderOut);
  const auto file = folderOut / "UIQuitWindow.png";
  ASSERT_TRUE(display->SavePng(file));
  // The renderer belongs to `display`, which ends with this test, so the pipeline must let go of
  // it first.
  engine::RenderPipeline::SetRenderer(nullptr);

  // The backdrop darkens the corners, the panel's cream fills the middle, the red Quit button sits left of its
  // foot and the green Stay button right of it.
  auto shot = engine::Texture::Load(file);
  ASSERT_TRUE(shot);
  const engine::Color corner = shot->GetPixel(5, 5), middle = shot->GetPixel(80, 525);
  // The samples mirror each other around the middle of the 540 wide picture, x = 270: 270 - 165 =
  // 105 for Quit and 270 + 165 = 435 for Stay.
  const engine::Color quit = shot->GetPixel(270 - 105 - 60, 575), stay = shot->GetPixel(270 + 105 + 60, 575);
  EXPECT_LT(corner.r, 0.5f);
  EXPECT_GT(middle.r, 0.8f);
  // Channels are compared with each other by a margin instead of with exact values, so small
  // shading differences do not fail the test.
  EXPECT_GT(quit.r, quit.g + 0.3f) << "red";
  EXPECT_GT(stay.g, stay.r + 0.2f) << "green";
}

}  // namespace
}  // namespace ZenkorSDK
