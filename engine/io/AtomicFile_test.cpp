#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AtomicFileTest : public ::testing::Test {
 protected:
  AtomicFileTest() {
    dir_ = fs::temp_directory_path() /
           ("atomic-file-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~AtomicFileTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Put(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // Every file and folder below the test folder with what the files hold: a failed write must change none of it.
  std::map<std::string, std::string> Tree() const {
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      tree[fs::relative(e.path(), dir_).string()] = e.is_regular_file() ? Read(e.path()) : "<folder>";
    return tree;
  }

  fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndLeavesNothingElse) {
  fs::path file = dir_ / "save.bin";
  ASSERT_TRUE(AtomicFile::Write(file, std::string(10000, 'x')));
  const std::vector<uint8_t> bytes = {0, 1, 0, 255};
  std::string error = "stale";
  ASSERT_TRUE(AtomicFile::Write(file, bytes, &error));
  EXPECT_EQ(Read(file), std::string("\0\1\0\xFF", 4)) << "no tail of the longer old file";
  EXPECT_EQ(error, "stale") << "success leaves the error alone";
  ASSERT_TRUE(AtomicFile::Write(file, std::string_view()));
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"save.bin", ""}}));
}

TEST_F(AtomicFileTest, AFailureKeepsTheOldFilesAndLeavesNoTemporary) {
  Put(dir_ / "plain", "a file where a folder should be");
  Put(dir_ / "kept.txt", "old");
  fs::create_directories(dir_ / "folder");
  Put(dir_ / "folder" / "inside", "in a folder that is the target");
  struct Case {
    const char* what;
    fs::path target;
    std::function<bool(const fs::path&, std::string*)> write;
  };
  auto write = [](const fs::path& p, std::string* e) { return AtomicFile::Write(p, std::string_view("new"), e); };
  const Case cases[] = {
      // Permission bits do not stop root, which tests may run as; these fail for everyone.
      {"the parent is a regular file", dir_ / "plain" / "file", write},
      {"the folder is missing", dir_ / "missing" / "file", write},
      {"the target is a folder (fails at the rename)", dir_ / "folder", write},
      {"creating over an existing file",
       dir_ / "kept.txt", [](const fs::path& p, std::string* e) { return AtomicFile::Create(p, "new", e); }},
      {"copying a missing file", dir_ / "kept.txt",
       [this](const fs::path& p, std::string* e) { return AtomicFile::Copy(dir_ / "nothing", p, true, e); }},
      {"copying over an existing file without replacing", dir_ / "kept.txt",
       [this](const fs::path& p, std::string* e) { return AtomicFile::Copy(dir_ / "plain", p, false, e); }},
  };
  const auto before = Tree();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(c.write(c.target, &error)) << c.what;
    EXPECT_NE(error.find(c.target.string()), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(Tree(), before) << c.what;
    EXPECT_FALSE(c.write(c.target, nullptr)) << c.what << ", without an error text asked for";
  }
}

TEST_F(AtomicFileTest, CreateAndCopyMakeNewFiles) {
  ASSERT_TRUE(AtomicFile::Create(dir_ / "a.json", "{}"));
  ASSERT_TRUE(AtomicFile::Copy(dir_ / "a.json", dir_ / "b.json", /*replace=*/false));
  Put(dir_ / "a.json", "[1]");
  ASSERT_TRUE(AtomicFile::Copy(dir_ / "a.json", dir_ / "b.json", /*replace=*/true));
  EXPECT_EQ(Tree(), (std::map<std::string, std::string>{{"a.json", "[1]"}, {"b.json", "[1]"}}));
}

// Large enough that a write takes many system calls, and different for every generation.
std::string Generation(int g) {
  std::string text = "generation " + std::to_string(g) + "\n";
  text.resize(200'000 + static_cast<size_t>(g % 7) * 3'001, static_cast<char>('a' + g % 26));
  return text;
}

// The generation a whole file holds; -1 for anything else (a torn or mixed write).
int WholeGeneration(const fs::path& file) {
  std::string text = Read(file);
  size_t space = text.find(' ');
  int g = space == std::string::npos ? -1 : std::atoi(text.c_str() + space + 1);
  return g >= 0 && text == Generation(g) ? g : -1;
}

// A child replaces one file in a loop and is killed with SIGKILL at random moments. Readers, during the writes
// and after the kill, must only ever see one whole generation, never older than one already seen.
TEST_F(AtomicFileTest, KilledWritersLeaveAWholeFile) {
  fs::path file = dir_ / "record";
  ASSERT_TRUE(AtomicFile::Write(file, Generation(0)));
  std::mt19937 rng(20240611);
  int seen = 0;
  for (int round = 0; round < 20; ++round) {
    int from = seen + 1;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int g = from;; ++g)
        if (!AtomicFile::Write(file, Generation(g))) _exit(3);
    }
    // Once a new generation is in place, the kill falls anywhere in a later one.
    int status = 0;
    while (seen < from && waitpid(child, &status, WNOHANG) == 0) {
      int g = WholeGeneration(file);
      EXPECT_GE(g, seen) << "round " << round << ": a reader saw a torn or older file";
      seen = std::max(seen, g);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    int g = WholeGeneration(file);
    ASSERT_GE(g, seen) << "round " << round << ": torn, or a finished write was lost";
    seen = g;
  }
}

}  // namespace
}  // namespace engine
