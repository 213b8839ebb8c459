#pragma once
// A fixture for tests that run the built game as a child process: each test gets a fresh data folder named after
// it and a clock server on 127.0.0.1 that never answers, so the boot falls back to the device's time after 3.0 s
// of the run's (manual) time and no test reaches outside the machine.
//
//   class MyRun : public GameRun {};
//   TEST_F(MyRun, Boots) { ASSERT_EQ(Run(420), 0); EXPECT_NE(ReadFile(data_ / "Log/output_log.txt"), ""); }
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/UdpSocket.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"

// A script's last step: no error in the log but the panel manager's note on modules the game does not have yet.
inline const std::string kNoErrors = R"({"do": "check", "noErrors": true, "ignoring": ["module load fail "]})";

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(silentClock_.Open(engine::Endpoint::Loopback(0)));
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    data_ = std::filesystem::path(TEST_OUTPUT_DIR) / (std::string(test->test_suite_name()) + "-" + test->name());
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    // A player past the tutorial unless the test plays it: its mask, hidden controls and held panels would stand
    // in the way of what the other sessions do.
    if (!newTutorial) SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
    SeedSwitches();
  }

  // The scripts aim their fingers at tiles, not at the piece a finger holds: they play with the settings' drag
  // offset off, so a held piece sits under the finger (app/SettingsSession_test.cpp plays it on). A test that
  // empties the data folder seeds it again.
  void SeedSwitches() const {
    if (!liftDraggedPieces) SeedRecords({{"DataSettingSave", R"({"dragOffset":false})"}});
  }

  // The game's arguments for a headless run of `frames` frames on this test's data folder.
  std::vector<std::string> Args(int frames, const std::string& screenshot = {}, const std::string& script = {}) const {
    std::vector<std::string> a = {GAME_BINARY, "--headless", "--frames", std::to_string(frames), "--data",
                                  data_.string(), "--clock-server", "127.0.0.1:" + std::to_string(ClockPort())};
    if (!withAds) a.push_back("--no-ads");  // the first start's consent dialog would cover the board
    if (!screenshot.empty()) a.insert(a.end(), {"--screenshot", screenshot});
    if (!script.empty()) a.insert(a.end(), {"--script", script});
    return a;
  }

  // Runs the game to its end; its exit code (-1 when it did not exit) and, in `output`, what it printed.
  static int RunCapturing(const std::vector<std::string>& args, std::string& output) {
    std::string cmd;
    for (const std::string& arg : args) cmd += "\"" + arg + "\" ";
    cmd += "2>&1";
    output.clear();
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int rc = pclose(pipe);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  // Starts the game as a child process, its output discarded; the caller waits for it (`WaitFor`) or kills it.
  static pid_t Launch(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv;
      for (const std::string& s : args) argv.push_back(const_cast<char*>(s.c_str()));
      argv.push_back(nullptr);
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }
  // The child's exit code, or 128 + the signal that ended it.
  static int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  }

  // A file of this test's folder holding `text`; its path.
  std::filesystem::path WriteFile(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = data_.string() + "." + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // Stores records in the data folder's preference store, as the game keeps them, before the game runs.
  void SeedRecords(const std::vector<std::pair<std::string, std::string>>& records) const {
    engine::Application::SetPersistentDataPath(data_);
    {
      engine::App app;
      for (const auto& [key, text] : records) engine::PlayerPrefs::SetString(key, text);
      engine::PlayerPrefs::Save();
    }
    engine::PlayerPrefs::Close();
  }

  // Stores every record of a JSON object of key to record text (a fixture save such as
  // app/testdata/FirstHourRecords.json), as SeedRecords does.
  void SeedRecordsFile(const std::filesystem::path& file) const {
    const engine::json::Json records = engine::json::Json::parse(ReadFile(file));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [key, text] : records.items()) seeded.emplace_back(key, text.template get<std::string>());
    SeedRecords(seeded);
  }

  // A record's text in the data folder's preference store, read as the game reads it ("" when absent).
  std::string StoredRecord(const std::string& key) const {
    engine::Application::SetPersistentDataPath(data_);
    std::string text;
    {
      engine::App app;
      text = engine::PlayerPrefs::GetString(key);
    }
    engine::PlayerPrefs::Close();
    return text;
  }

  // Runs the game to its end (output discarded); its exit code, or -1 when it did not exit.
  int Run(int frames, const std::string& screenshot = {}) const {
    std::string cmd;
    for (const std::string& arg : Args(frames, screenshot)) cmd += "\"" + arg + "\" ";
    cmd += ">/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The records an hour of play leaves (app/testdata/FirstHourRecords.json), by name, in the file's order.
  static std::vector<std::pair<std::string, std::string>> FirstHourRecords() {
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, value] : records.items()) out.emplace_back(name, value.get<std::string>());
    return out;
  }

  // The hour-old save on an emptied data folder with the guide finished, its player record first changed by `edit`.
  template <typename Edit>
  void SeedHourOldSave(Edit&& edit) const {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    SeedRecords({{"DataGuideSave", R"({"guideId":[],"isFinished":true})"}});
    std::vector<std::pair<std::string, std::string>> records = FirstHourRecords();
    for (auto& [name, text] : records) {
      if (name != "DataUserSave") continue;
      engine::json::Json user = engine::json::Json::parse(text);
      edit(user);
      text = user.dump();
    }
    SeedRecords(records);
  }

  // A tally line of a scripted run's report ("pieces tapped: CHEST 2, PLANT 7") as counts by name; empty when the
  // output has no such line.
  static std::map<std::string, int> Tally(const std::string& output, const std::string& what) {
    std::map<std::string, int> counts;
    std::smatch line;
    if (!std::regex_search(output, line, std::regex(what + ": ([^\n]*)"))) return counts;
    const std::string text = line[1].str();
    static const std::regex kEntry("([A-Za-z0-9_]+) ([0-9]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kEntry); it != std::sregex_iterator(); ++it)
      counts[(*it)[1].str()] = std::stoi((*it)[2].str());
    return counts;
  }

  // The lines of a log that say a picture the game asked for is not in its art (the store's and the templates'),
  // each once.
  static std::vector<std::string> AbsentPictures(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
      const bool store =
          line.find("picture \"") != std::string::npos && line.find("does not exist") != std::string::npos;
      const bool absent = store || line.find("no sprite named") != std::string::npos;
      const std::string what = line.substr(std::min(line.size(), line.find(": ") + 2));
      if (absent && std::find(lines.begin(), lines.end(), what) == lines.end()) lines.push_back(what);
    }
    return lines;
  }

  // A run's picture, named `name` in screenshots/: it loads and has the screen's `size` ("1080x1920"); with
  // UPDATE_SCREENSHOTS set to a folder it is copied there under that name.
  static void KeepPicture(const std::filesystem::path& file, const std::string& size, const std::string& name) {
    const auto picture = engine::Texture::Load(file);
    ASSERT_TRUE(picture) << file;
    EXPECT_EQ(std::to_string(picture->width()) + "x" + std::to_string(picture->height()), size);
    if (const char* folder = std::getenv("UPDATE_SCREENSHOTS"); folder && *folder)
      std::filesystem::copy_file(file, std::filesystem::path(folder) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }

  int ClockPort() const { return silentClock_.localEndpoint().port(); }

  bool withAds = false;
  bool newTutorial = false;  // the tutorial not yet played (set in a fixture's constructor)
  bool liftDraggedPieces = false;  // the settings' drag offset as a new player has it, on
  std::filesystem::path data_;

 private:
  engine::UdpSocket silentClock_;
};
