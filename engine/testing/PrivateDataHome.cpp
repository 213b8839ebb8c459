// Linked into every test binary: each test process keeps its saves in a folder of its own under the build tree,
// removed when the process ends, so no test reads or writes the player's real data folder and tests running side
// by side never see each other's records. A test that needs another folder still sets it itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateDataHome final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    folder_ = std::filesystem::path(PROJECT_BINARY_DIR) / "test-data" / std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);  // a folder left by an earlier process of the same id
    std::filesystem::create_directories(folder_, ec);
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateDataHome);
  return true;
}();

}  // namespace
