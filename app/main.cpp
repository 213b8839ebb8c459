// The game's executable: a window by default, or headless (--headless) for tests and scripted runs.
#include <chrono>
#include <charconv>
#include <cstdint>
#include <limits>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/PanelDemo.h"
#include "app/script/GameWorld.h"
#include "app/UiDemo.h"
#include "engine/assets/Resources.h"
#include "engine/assets/WebClient.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/services/Store.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/templates/EngineTemplates.h"
#include "game/boot/Init.h"
#if !GAME_RELEASE_BUILD
#include "game/cloudsave/dev/DevSettings.h"
#endif
#include "game/panels/PanelContentTypes.h"
#include "game/services/ads/WatchDog.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/GameManager.h"
#include "game/startup/PlatformHooks.h"
#include "game/startup/TimeManager.h"
#include "game/foundation/GameRandom.h"

namespace {

// Every option with its default. An unset optional means the option was not given, while an empty
// string given on the command line still counts as a value: an empty --cloud-url overrides the
// address in the settings file.
struct Flags {
  bool headless = false;
  int frames = -1;  // run until closed
  std::string dataDir;
  std::string scene;
  std::string screenshot;
  int restarts = 0;  // restart at the end of the run until this process is restart number `restarts`
  std::optional<std::string> clockServer;  // the network clock's server; empty: device time
  bool noAds = false;
  bool developer = false;
  std::string script;                      // a scripted session to play
  std::string store;                       // the local store's products file; empty: the shipped one
  std::string streamingAssets;             // the bundles to read; empty: the build's
  std::optional<int> seed;                 // the game's random stream; none: seeded from the steady clock
  std::optional<int64_t> clockStart;       // the device time a clock fallback takes (seconds since 1970)
  // The screen's size: the window's first size, or the headless screen's. By default a phone's portrait screen.
  int width = 1080;
  int height = 1920;
  // The cloud's settings over <data>/cloud_settings.json; unset: the file's.
  std::optional<std::string> cloudUrl, cloudCa, giftUrl, socialUser;
  std::string developerUrl;  // the developer server (gift codes); the testers' build only
};

// "1920x1080": both sides from 1 to 16384 pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
  // Splits at the first 'x' and needs each number to fill its whole side. "1080x1920" gives 1080
  // and 1920; "1080x1920x" fails because the second parse stops before the end, and "x1920"
  // because the first side has no digits.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  auto [pw, ew] = std::from_chars(text.data(), text.data() + x, w);
  auto [ph, eh] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (ew != std::errc() || eh != std::errc() || pw != text.data() + x || ph != text.data() + text.size()) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  // Written only after every check has passed, so a refused size leaves the caller's values as
  // they were.
  width = w;
  height = h;
  return true;
}

void Usage() {
  std::fprintf(stderr,
               "usage: game [--headless] [--frames N] [--data DIR] [--scene NAME] [--screenshot FILE] [--restarts N]\n"
               "            [--clock-server ADDR] [--script FILE] [--size WxH] [--seed N] [--clock-start S]\n"
               "            [--developer] [--store FILE] [--cloud-url URL] [--cloud-ca FILE] [--gift-url URL]\n"
               "            [--social-user ID] [--streaming-assets DIR]\n"
               "  --headless         run without a display\n"
               "  --frames N         stop after N frames\n"
               "  --data DIR         folder for the player's data (default: the user's data folder)\n"
               "  --scene NAME       load this scene first (ui-demo: every UI control; panel-demo: a popup);\n"
               "                     without it the game boots: the loading screen and the loading steps\n"
               "  --screenshot FILE  write the last frame as a PNG after the run\n"
               "  --restarts N       restart the app at the end of each run, N times in all\n"
               "  --clock-server A   the network clock's server (host[:port]; empty: the device's time)\n"
               "  --no-ads           no ads in this run (also MERGE_ISLANDS_ADS=off)\n"
               "  --script FILE      play a scripted session (see app/script/Script.h); the run ends with it, exits\n"
               "                     0 when every check passed, else 1, and prints the saved board's hash\n"
               "  --size WxH         the window's first size, or the headless screen's (default 1080x1920, portrait;\n"
               "                     1920x1080 plays in landscape); a window of any shape is filled\n"
               "  --seed N           seed the game's random draws, so a scripted run replays the same\n"
               "  --clock-start S    without a network clock, the game's time starts at S (seconds since 1970)\n"
               "                     instead of the device's\n"
               "  --developer        show the main screen's developer button (also MERGE_ISLANDS_DEVELOPER=1); a\n"
               "                     release build has none\n"
               "  --developer-url U  the developer server's https address, which redeems gift codes (not in a\n"
               "                     release build)\n"
               "  --store FILE       the local store's products (default: the file shipped with the content)\n"
               "  --cloud-url URL    the cloud bucket's https address (also cloudUrl in <data>/cloud_settings.json)\n"
               "  --cloud-ca FILE    one more certificate authority (PEM) trusted for the cloud and gift addresses\n"
               "  --gift-url URL     the operators' file server's https address\n"
               "  --social-user ID   the identity the social login logs in as (a window asks when unset)\n"
               "  --streaming-assets DIR  read the packed bundles from DIR instead of the build's (a test's own\n"
               "                     packing of the content)\n");
}

// Fills flags from left to right, so a repeated option takes its last value. False means a missing
// or malformed value, an unknown option or a request for help; flags may then be half filled, and
// main exits without using them.
bool ParseFlags(int argc, char** argv, Flags& flags) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Moves i on to the value, so the loop does not read it again as an option. Null means the
    // command line ended.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--headless") {
      flags.headless = true;
    } else if (a == "--frames") {
      const char* v = next();
      if (!v) return false;
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), flags.frames);
      // The number must reach the end of the argument, so "12x" is refused. Negative counts are
      // refused too, which leaves -1 to mean "run until closed"; 0 is accepted and runs no frame.
      if (ec != std::errc() || *p != '\0' || flags.frames < 0) return false;
    } else if (a == "--data") {
      const char* v = next();
      if (!v) return false;
      flags.dataDir = v;
    } else if (a == "--scene") {
      const char* v = next();
      if (!v || !*v) return false;
      flags.scene = v;
    } else if (a == "--screenshot") {
      const char* v = next();
      if (!v || !*v) return false;
      flags.screenshot = v;
    } else if (a == "--restarts") {
      const char* v = next();
      if (!v) return false;
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), flags.restarts);
      if (ec != std::errc() || *p != '\0' || flags.restarts < 0) return false;
    } else if (a == "--clock-server") {
      const char* v = next();
      if (!v) return false;
      // An empty value is kept, since here it asks for the device's time, while leaving the option
      // out changes nothing.
      flags.clockServer = v;
    } else if (a == "--store") {
      const char* v = next();
      if (!v) return false;
      flags.store = v;
    } else if (a == "--script") {
      const char* v = next();
      if (!v || !*v) return false;
      flags.script = v;
    } else if (a == "--seed" || a == "--clock-start") {
      const char* v = next();
      if (!v) return false;
      // Both options are read as 64-bit numbers first, so a value too large for 32 bits is seen
      // and refused rather than cut: 2147483648 parses but is no valid seed.
      int64_t n = 0;
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), n);
      if (ec != std::errc() || *p != '\0') return false;
      if (a == "--seed") {
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        flags.seed = static_cast<int>(n);
      } else {
        if (n < 0 || n > std::numeric_limits<int32_t>::max()) return false;  // the game's timestamps are 32-bit seconds
        flags.clockStart = n;
      }
    } else if (a == "--streaming-assets") {
      const char* v = next();
      if (!v || !*v) return false;
      flags.streamingAssets = v;
    } else if (a == "--no-ads") {
      flags.noAds = true;
    } else if (a == "--developer") {
      flags.developer = true;
#if !GAME_RELEASE_BUILD
    } else if (a == "--developer-url") {
      const char* v = next();
      if (!v) return false;
      // Applied at once while parsing, so a refused address stops the program with its reason. In
      // a release build this branch is absent and the option is reported as unknown.
      if (std::string why; !dev_panels::SetServerAddress(v, &why)) {
        std::fprintf(stderr, "--developer-url: %s\n", why.c_str());
        return false;
      }
#endif
    } else if (a == "--size") {
      const char* v = next();
      if (!v || !ParseSize(v, flags.width, flags.height)) return false;
    } else if (a == "--cloud-url" || a == "--cloud-ca" || a == "--gift-url" || a == "--social-user") {
      const char* v = next();
      if (!v) return false;
      // An empty address skips the check, because it is the way to clear the one in the settings
      // file.
      if ((a == "--cloud-url" || a == "--gift-url") && *v) {
        if (const std::string why = engine::CloudSettings::CheckAddress(v); !why.empty()) {
          // next() has already moved i to the value, so the option's name is one place back.
          std::fprintf(stderr, "%s: %s %s\n", argv[i - 1], v, why.c_str());
          return false;
        }
      }
      // A reference to the chosen field, so the assignment below changes flags itself. Adding an
      // option to this branch means adding it to this chain as well, or it would land in
      // socialUser.
      std::optional<std::string>& field = a == "--cloud-url"  ? flags.cloudUrl
                                          : a == "--cloud-ca" ? flags.cloudCa
                                          : a == "--gift-url" ? flags.giftUrl
                                                              : flags.socialUser;
      field = v;
    } else if (a == "--help" || a == "-h") {
      // Help takes the same path as an error: the usage text goes to stderr and the exit code is
      // 2.
      return false;
    } else {
      std::fprintf(stderr, "unknown option: %s\n", argv[i]);
      return false;
    }
  }
  return true;
}

// Draws the current scene once more into a picture of the screen's size.
bool WriteScreenshot(const std::string& file, engine::Display* drawnInto) {
  // Declared outside the block because drawnInto may point into it until the file is saved.
  std::unique_ptr<engine::Display> own;
  // A window's display, or none at all, cannot be saved from here, so the scene is drawn again
  // into an off-screen one. Both run functions pass null and take this path. No step is run, so
  // the picture shows the state the last frame left.
  if (!drawnInto || !drawnInto->offscreen()) {
    own = engine::Display::CreateOffscreen(engine::Screen::width(), engine::Screen::height());
    if (!own) return false;
    engine::RenderPipeline::RenderTo(own->renderer());
    drawnInto = own.get();
  }
  if (!drawnInto->SavePng(file)) return false;
  engine::Log::Info("Screenshot written to " + file);
  return true;
}

// Headless: frames at the fixed 1/60 s step as fast as they run, drawn nowhere; a screenshot draws the last one
// into an off-screen software surface of the screen's size (drawing every frame cost most of a run's time).
int RunHeadless(engine::App& app, const Flags& flags, script::Session* session) {
  // Set before the first step, so the first frame already sees the asked size.
  engine::Screen::SetResolution(flags.width, flags.height);
  for (int frame = 0; flags.frames < 0 || frame < flags.frames; ++frame) {
    // The script acts before the step, so what it does takes effect in the same frame.
    if (session) session->Frame();
    // A script's long wait may take longer frames, so an hour of play runs in seconds.
    app.Step(session ? session->frameSeconds() : 1.0f / 60.0f);
    // Tested after the step, so a run with no frame limit or a limit above 0 does at least one
    // frame.
    if (app.quitRequested() || (session && session->finished())) break;
  }
  // Also reached when a quit or the frame limit ends the run before the script does, so Finish has
  // the last word on whether the script passed.
  int rc = session ? session->Finish() : 0;
  // A failed screenshot fails the run, but a written one never turns a failed script into a pass.
  if (!flags.screenshot.empty() && !WriteScreenshot(flags.screenshot, nullptr)) rc = 1;
  return rc;
}

// The same run as RunHeadless, but paced by the app's clock, fed by the window's events and shown
// on screen. Returns 1 if no window can be opened.
int RunWindowed(engine::App& app, const Flags& flags, script::Session* session) {
  engine::Display::WindowOptions options;
  options.referenceWidth = flags.width;
  options.referenceHeight = flags.height;
  auto display = engine::Display::OpenWindow(options);
  if (!display) return 1;
  // The pipeline only borrows this renderer, which belongs to the local display.
  engine::RenderPipeline::SetRenderer(&display->renderer());
  int frame = 0;
  while (!app.quitRequested() && (flags.frames < 0 || frame < flags.frames) && !(session && session->finished())) {
    // Events come first, so input is handled in the frame that follows and a close request ends
    // the loop at its next test.
    display->PumpEvents(app);
    if (session) session->Frame();
    // An unchanged frame is not drawn: the window keeps showing the last one.
    const uint64_t drawn = display->renderer().framesKept();
    app.Tick();
    // The count moves only when Tick drew a new frame; if it is unchanged there is nothing to
    // present. Such a frame still counts towards --frames.
    if (display->renderer().framesKept() != drawn) display->Present();
    ++frame;
    // Sleeps away what is left of the frame's time instead of spinning; a late frame goes straight
    // on.
    double wait = app.TimeUntilNextFrame();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  int rc = session ? session->Finish() : 0;
  if (!flags.screenshot.empty() && !WriteScreenshot(flags.screenshot, nullptr)) rc = 1;
  // Cleared before the display is destroyed on return, or the pipeline would keep a pointer to a
  // dead renderer.
  engine::RenderPipeline::SetRenderer(nullptr);
  return rc;
}

// The file's settings, then the flags over them; an address that is not https is dropped, never used in the clear.
void ApplyCloudSettings(const Flags& flags) {
  // Runs after --data has been applied, because the settings file is looked up in the player's
  // data folder. A file that fails to load is logged and the run goes on with the flags.
  engine::CloudSettings cloud;
  std::string error;
  const auto file = engine::Application::persistentDataPath() / "cloud_settings.json";
  if (!engine::CloudSettings::LoadFile(file, cloud, &error)) engine::Log::Error(error);
  if (flags.cloudUrl) cloud.cloudUrl = *flags.cloudUrl;
  if (flags.cloudCa) cloud.authorityFile = *flags.cloudCa;
  if (flags.giftUrl) cloud.giftUrl = *flags.giftUrl;
  if (flags.socialUser) cloud.socialUser = *flags.socialUser;
  // The flags' addresses were checked during parsing, so this mainly catches those from the file.
  // Here a bad one costs only that service, while on the command line it stops the program.
  for (std::string* url : {&cloud.cloudUrl, &cloud.giftUrl}) {
    if (url->empty()) continue;
    if (const std::string why = engine::CloudSettings::CheckAddress(*url); !why.empty()) {
      engine::Log::Error("Cloud settings: " + *url + " " + why + "; it is not used");
      url->clear();
    }
  }
  // Comes last, so when the variable is set it replaces whatever key is there by then.
  if (const char* key = std::getenv("MERGE_ISLANDS_LOGIN_KEY")) cloud.loginKeyHex = key;
  engine::CloudSettings::Set(std::move(cloud));
}

}  // namespace

// Exit codes: 2 for a bad command line, an unreadable or invalid script or an unknown scene;
// otherwise the run's own result, 0 or 1.
int main(int argc, char** argv) {
  Flags flags;
  if (!ParseFlags(argc, argv, flags)) {
    Usage();
    return 2;
  }
  // Stays unset without --script, which later decides whether a session is made. The script is
  // read before the App exists, so a mistake in it ends the program before anything starts.
  std::optional<std::vector<script::Step>> steps;
  if (!flags.script.empty()) {
    std::ifstream in(flags.script, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error = in ? "" : "cannot read " + flags.script;
    if (in) steps = script::Parse(text.str(), &error);
    // Covers both failures: a file that could not be read was never parsed, and one that did not
    // parse left its reason in error.
    if (!steps) {
      std::fprintf(stderr, "script: %s\n", error.c_str());
      return 2;
    }
  }
  // Must come before ApplyCloudSettings, which reads from this folder.
  if (!flags.dataDir.empty()) engine::Application::SetPersistentDataPath(flags.dataDir);
  ApplyCloudSettings(flags);
  engine::Application::SetHeadless(flags.headless);
  engine::Application::SetStreamingAssetsPath(flags.streamingAssets.empty() ? std::string(kStreamingAssetsPath)
                                                                             : flags.streamingAssets);
  // Both live outside the block below, so they are still there once the App and all it holds are
  // gone.
  int rc = 0;
  bool restart = false;
  {
    // Headless runs do not follow the real clock, so they go as fast as the machine allows and
    // each step covers the time RunHeadless gives it.
    engine::App app(engine::App::Options{.realClock = !flags.headless, .targetFrameRate = 60});
    engine::WebClient::Install(std::make_shared<engine::HttpWebClient>());
    engine::RegisterEngineTemplates();
    RegisterPanelContentTypes();
    engine::Resources::AddPackedContent(std::filesystem::path(kStreamingAssetsPath) / engine::kPackedResourcesFile);
    InstallPlatformHooks();
    if (int count = engine::Platform::restartCount(); count > 0)
      engine::Log::Info("Started again (restart " + std::to_string(count) + ")");
    // Scenes are registered before the lookup further down, which would otherwise refuse their
    // names.
    RegisterUiDemoScene();
    RegisterPanelDemoScene();
    RegisterBootScene();
    if (flags.clockServer) TimeManager::SetServerAddress(*flags.clockServer);
    if (flags.clockStart) TimeManager::SetFallbackTime(flags.clockStart);
    // Seeded before the first scene loads, so draws made while it is built repeat as well.
    if (flags.seed) GameRandom::InitState(*flags.seed);
    if (flags.noAds) ZenkorSDK::AdLogicManager::SetAdsOn(false);
    // The macro is used as a value here, so it has to be defined as 0 or 1 in every build.
    if (flags.developer && GAME_RELEASE_BUILD) engine::Log::Warning("--developer: a release build has no developer panel");
    if (flags.developer && !GAME_RELEASE_BUILD) GameManager::SetDeveloper(true);
    if (!flags.store.empty()) engine::LocalStore::SetProductsFile(flags.store);
    const std::string first = flags.scene.empty() ? kBootScene : flags.scene;
    if (!engine::SceneManager::HasScene(first)) {
      std::fprintf(stderr, "unknown scene: %s\n", first.c_str());
      // Returning from inside the block still destroys the App on the way out.
      return 2;
    }
    // Made after the App and so destroyed before it. It is given the restart count so that a
    // relaunched process can take up the script where the last one left it. The steps are moved
    // out and must not be used afterwards.
    std::unique_ptr<script::Session> session;
    if (steps) session = std::make_unique<script::Session>(std::move(*steps), engine::Platform::restartCount());
    engine::SceneManager::LoadScene(first);
    rc = flags.headless ? RunHeadless(app, flags, session.get()) : RunWindowed(app, flags, session.get());
    // With --restarts 2 the runs numbered 0 and 1 each ask for a restart and run 2 does not, so
    // there are three runs in all. A failed run asks for none.
    if (rc == 0 && engine::Platform::restartCount() < flags.restarts) engine::Platform::RestartApp();
    // A failed script ends the session here: a restarted game would go on from its restart wait as if it passed.
    restart = rc == 0 && engine::Platform::restartRequested();
  }
  // The world is torn down and the preference store flushed with the App: only now may a new run begin.
  if (restart) {
    // The same arguments go to the new run, so it parses the same options and only the restart
    // count tells it apart. Reaching the next line means Relaunch came back, which counts as a
    // failure.
    engine::Platform::Relaunch(argv);
    return 1;
  }
  return rc;
}
