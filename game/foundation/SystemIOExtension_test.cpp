/*
 * Checks the directory and file shortcuts on a real temporary tree, and the path-text helpers
 * against a table of expected parts. In the first test the steps build on each other: the tree is
 * created, emptied, probed and at last removed, so they cannot be reordered. The second test only
 * compares texts and touches no disk.
 */
#include "game/foundation/SystemIOExtension.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using IO = SystemIOExtension;

TEST(SystemIOExtensionTest, DirectoriesAndFiles) {
  std::string root = (fs::temp_directory_path() / ("io_ext_" + std::to_string(::getpid()))).string();
  // A run that stopped early under the same process id could have left this tree behind.
  fs::remove_all(root);
  std::string deep = IO::CombinePath(root, "a/b");
  EXPECT_EQ(IO::CreateDirIfNotExists(deep), deep);
  EXPECT_TRUE(fs::is_directory(deep));
  std::string file = IO::CombinePath(deep, "f.txt");
  // The unnamed stream is destroyed at the end of the statement, so the file is written and closed
  // before the directory is emptied.
  std::ofstream(file) << "x";

  IO::EmptyDirIfExists(IO::CombinePath(root, "a"));
  EXPECT_TRUE(fs::is_directory(IO::CombinePath(root, "a")));
  EXPECT_TRUE(fs::is_empty(IO::CombinePath(root, "a")));

  std::string missing = IO::CombinePath(root, "none/f.txt");
  EXPECT_FALSE(IO::DeleteFileIfExists(missing));
  EXPECT_FALSE(fs::exists(IO::CombinePath(root, "none")));  // and nothing was created
  // Emptying "a" took the earlier file with it, so the variable is pointed at a new file directly
  // in root, which still exists.
  std::ofstream(file = IO::CombinePath(root, "g.txt")) << "y";
  EXPECT_TRUE(IO::DeleteFileIfExists(file));
  EXPECT_FALSE(fs::exists(file));

  IO::DeleteDirIfExists(root);
  EXPECT_FALSE(fs::exists(root));
  IO::DeleteDirIfExists(root);  // gone already: nothing to do
}

TEST(SystemIOExtensionTest, PathTexts) {
  EXPECT_EQ(IO::CombinePath("a", "b"), "a/b");
  EXPECT_EQ(IO::CombinePath("a/", "b"), "a/b");
  EXPECT_EQ(IO::CombinePath("a", "/abs"), "/abs");
  EXPECT_EQ(IO::CombinePath("", "b"), "b");
  EXPECT_EQ(IO::CombinePath("a", ""), "a");

  struct Case {
    const char *path, *name, *stem, *extension, *folder;
  };
  // A trailing slash means an empty name, a doubled slash is dropped whole, and the root is the
  // folder of "/c" but has none itself.
  const Case cases[] = {
      {"a/b/c.txt", "c.txt", "c", ".txt", "a/b"},
      {"c.tar.gz", "c.tar.gz", "c.tar", ".gz", ""},
      {"a/b/", "", "", "", "a/b"},
      {"/c", "c", "c", "", "/"},
      {"a/b.", "b.", "b", "", "a"},
      {"a//b", "b", "b", "", "a"},
      {"/", "", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IO::GetFileName(c.path), c.name) << c.path;
    EXPECT_EQ(IO::GetFileNameWithoutExtend(c.path), c.stem) << c.path;
    EXPECT_EQ(IO::GetFileExtendName(c.path), c.extension) << c.path;
    EXPECT_EQ(IO::GetFolderPath(c.path), c.folder) << c.path;
  }
}

}  // namespace
