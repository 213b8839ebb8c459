// contentcheck --packed DIR --content DIR     checks the build's packed content (DIR: the streaming assets)
// contentcheck --tables DIR --content DIR     checks plain JSON tables, with the packed art already built
// Prints one line per problem, "table row: what is wrong", and exits 1 when there is any.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: contentcheck --packed DIR --content DIR\n"
               "       contentcheck --tables DIR --content DIR --bundle FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string packed, tables, content, bundle;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view arg = argv[i];
    std::string value = argv[i + 1];
    if (arg == "--packed") packed = value;
    else if (arg == "--tables") tables = value;
    else if (arg == "--content") content = value;
    else if (arg == "--bundle") bundle = value;
    else return Usage();
  }
  if (argc % 2 == 0 || content.empty() || packed.empty() == tables.empty() || (!tables.empty() && bundle.empty()))
    return Usage();

  engine::App app;
  engine::Log::SetConsoleEnabled(false);  // the readers log as they go; the list below is the answer
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("contentcheck-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  engine::Application::SetPersistentDataPath(scratch);
  engine::PlayerPrefs::Open(scratch / engine::PlayerPrefs::kFileName);
  std::string error;
  contentcheck::Sources sources{.tables = {}, .content = content};
  if (!packed.empty()) {
    if (!contentcheck::MountPackedContent(packed, error)) {
      std::fprintf(stderr, "contentcheck: %s\n", error.c_str());
      std::filesystem::remove_all(scratch);
      return 1;
    }
    sources.tables = board::PackedTables();
  } else {
    if (!engine::Resources::AddPackedContent(bundle, &error)) {
      std::fprintf(stderr, "contentcheck: %s\n", error.c_str());
      std::filesystem::remove_all(scratch);
      return 1;
    }
    sources.tables = contentcheck::FolderTables(tables);
  }
  const auto problems = contentcheck::CheckContent(sources);
  std::filesystem::remove_all(scratch);
  for (const auto& problem : problems) std::printf("%s\n", contentcheck::Describe(problem).c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "contentcheck: %zu problems\n", problems.size());
    return 1;
  }
  std::printf("contentcheck: the content holds together\n");
  return 0;
}
