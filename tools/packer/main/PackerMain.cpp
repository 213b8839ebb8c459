// packer --content DIR --out DIR --key-file FILE [--version V] [--tables FOLDER]... [--assets FOLDER]...
//        [--resources FOLDER]... [--resource-root DIR]... [--copy FOLDER]...
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/packer/Packer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: packer --content DIR --out DIR --key-file FILE [--version V] [--tables FOLDER]... "
               "[--assets FOLDER]... [--resources FOLDER]... [--resource-root DIR]... [--copy FOLDER]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  packer::Options options;
  options.tableFolders.clear();
  options.assetFolders.clear();
  options.resourceFolders.clear();
  std::string keyFile;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage();
    std::string value = argv[++i];
    if (arg == "--content") options.content = value;
    else if (arg == "--out") options.out = value;
    else if (arg == "--key-file") keyFile = value;
    else if (arg == "--version") options.version = value;
    else if (arg == "--tables") options.tableFolders.push_back(value);
    else if (arg == "--assets") options.assetFolders.push_back(value);
    else if (arg == "--resources") options.resourceFolders.push_back(value);
    else if (arg == "--resource-root") options.resourceRoots.push_back(value);
    else if (arg == "--copy") options.copyFolders.push_back(value);
    else return Usage();
  }
  if (options.content.empty() || options.out.empty() || keyFile.empty()) return Usage();
  std::ifstream key(keyFile);
  std::getline(key, options.key);
  while (!options.key.empty() && (options.key.back() == '\r' || options.key.back() == ' ')) options.key.pop_back();
  if (options.key.empty()) {
    std::fprintf(stderr, "packer: no table key in %s\n", keyFile.c_str());
    return 1;
  }
  packer::Report report;
  std::string error;
  if (!packer::Pack(options, report, error)) {
    std::fprintf(stderr, "packer: %s\n", error.c_str());
    return 1;
  }
  std::printf("packer: %d tables, %d assets in %zu bundles, %d built-in resources\n", report.tables, report.assets,
              report.bundles.size(), report.resources);
  return 0;
}
