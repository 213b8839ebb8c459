// artgen --content DIR --out DIR                 draws the placeholder art of every sprite the content uses
// artgen --check --content DIR --bundle FILE      lists each sprite the content uses that the packed art lacks
// Either fails, listing them, on names the content uses that no picture rule draws.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tools/artgen/ArtCheck.h"
#include "tools/artgen/ArtPainter.h"
#include "tools/artgen/ContentArt.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: artgen --content DIR --out DIR\n"
               "       artgen --check --content DIR --bundle FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content, out, bundle;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--check") {
      check = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    std::string value = argv[++i];
    if (arg == "--content") content = value;
    else if (arg == "--out") out = value;
    else if (arg == "--bundle") bundle = value;
    else return Usage();
  }
  if (content.empty() || (check ? bundle.empty() : out.empty())) return Usage();

  artgen::ContentArt art;
  std::string error;
  if (!artgen::CollectContentArt(content, art, error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  // A name the content asks for that nothing draws fails both the drawing (so the build) and the check.
  for (const std::string& line : art.undrawn) std::printf("no picture draws sprite: %s\n", line.c_str());
  if (!art.undrawn.empty()) {
    std::fprintf(stderr, "artgen: %zu sprite names the content uses are drawn by no picture rule (artgen::PictureOf)\n",
                 art.undrawn.size());
    return 1;
  }
  if (!check) {
    if (!artgen::PaintArt(art.sprites, out, error)) {
      std::fprintf(stderr, "artgen: %s\n", error.c_str());
      return 1;
    }
    std::printf("artgen: %zu placeholder pictures\n", art.sprites.size());
    return 0;
  }
  if (!engine::Resources::AddPackedContent(bundle, &error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  engine::Log::SetConsoleEnabled(false);  // the store logs every lookup; the list below is the answer
  const auto missing = artgen::MissingSprites(art.uses);
  for (const std::string& line : missing) std::printf("missing sprite: %s\n", line.c_str());
  if (!missing.empty()) {
    std::fprintf(stderr, "artgen: %zu sprite names the content uses have no art\n", missing.size());
    return 1;
  }
  std::printf("artgen: all %zu sprite uses have art\n", art.uses.size());
  return 0;
}
