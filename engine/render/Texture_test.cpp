#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/testing/LogCapture.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// A small picture of `w` x `h` encoded as PNG or JPEG, made here so no picture file is needed.
std::vector<uint8_t> Encode(int w, int h, bool jpeg) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 90, 255));
  std::vector<uint8_t> out(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  const int rc = jpeg ? IMG_SaveJPG_RW(surface, rw, 0, 90) : IMG_SavePNG_RW(surface, rw, 0);
  out.resize(rc == 0 ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  return out;
}

// The same bytes claiming another size in their header, as a hostile server would send them.
std::vector<uint8_t> Claiming(std::vector<uint8_t> file, uint16_t w, uint16_t h) {
  if (file[0] == 0x89) {  // PNG: the header chunk's width and height
    for (int i = 0; i < 4; ++i) {
      file[16 + i] = static_cast<uint8_t>((uint32_t{w} >> (24 - 8 * i)) & 0xFF);
      file[20 + i] = static_cast<uint8_t>((uint32_t{h} >> (24 - 8 * i)) & 0xFF);
    }
    return file;
  }
  for (size_t i = 2; i + 9 < file.size();) {  // JPEG: the frame header's height and width
    const uint8_t marker = file[i + 1];
    const size_t length = (size_t{file[i + 2]} << 8) | file[i + 3];
    if (marker == 0xC0 || marker == 0xC2) {
      file[i + 5] = static_cast<uint8_t>(h >> 8), file[i + 6] = static_cast<uint8_t>(h & 0xFF);
      file[i + 7] = static_cast<uint8_t>(w >> 8), file[i + 8] = static_cast<uint8_t>(w & 0xFF);
      return file;
    }
    i += 2 + length;
  }
  ADD_FAILURE() << "no frame header";
  return file;
}

TEST(TextureDecode, PicturesAreMeasuredFromTheirHeaderAndRefusedPastTheLimitWithoutDecoding) {
  for (bool jpeg : {false, true}) {
    SCOPED_TRACE(jpeg ? "JPEG" : "PNG");
    const std::vector<uint8_t> small = Encode(5, 3, jpeg);
    ASSERT_FALSE(small.empty()) << IMG_GetError();
    int w = 0, h = 0;
    ASSERT_TRUE(Texture::MeasureHeader(small, w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    auto texture = Texture::Decode("small", small);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 5);

    // A few hundred bytes that would decode to 20,000 x 20,000 pixels (1.6 GB).
    std::string why;
    EXPECT_EQ(Texture::Decode("bomb", Claiming(small, 20'000, 20'000), &why), nullptr);
    EXPECT_THAT(why, HasSubstr("20000 x 20000 pixels, past the limit of 4096 x 4096"));
    why.clear();
    EXPECT_EQ(Texture::Decode("tall", Claiming(small, 4, 4097), &why), nullptr);
    EXPECT_THAT(why, HasSubstr("past the limit"));

    // The limit is a setting.
    Texture::SetMaxDecodeSide(4);
    EXPECT_EQ(Texture::Decode("small", small, &why), nullptr);
    EXPECT_THAT(why, HasSubstr("5 x 3 pixels, past the limit of 4 x 4"));
    Texture::SetMaxDecodeSide(Texture::kDefaultMaxDecodeSide);
  }
}

TEST(TextureDecode, HeadersThatGiveNoSizeAreRefused) {
  const std::vector<uint8_t> png = Encode(2, 2, false);
  const std::vector<uint8_t> jpeg = Encode(2, 2, true);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  };
  const Case cases[] = {
      {"PNG cut inside its header", {png.begin(), png.begin() + 20}, "without a header"},
      {"PNG of no width", Claiming(png, 0, 2), "a size of none"},
      {"JPEG with only its start", {0xFF, 0xD8, 0xFF, 0xD9}, "gives no size"},
      {"JPEG cut before its frame", {jpeg.begin(), jpeg.begin() + 6}, "gives no size"},
      {"JPEG whose markers are garbage", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0x12, 0x34}, "do not read"},
      {"neither", {'G', 'I', 'F', '8'}, "not a PNG or JPEG"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(Texture::Decode(c.name, c.bytes, &why), nullptr) << c.name;
    EXPECT_THAT(why, HasSubstr(c.why)) << c.name;
  }
}

}  // namespace
}  // namespace engine

// Pictures decoded when first read: the size is known at once, the pixels are the decoder's, and a damaged body
// leaves a clear picture and an error rather than a crash.
namespace {

// A 3 × 2 PNG: red, green, blue on top; white, clear and half-grey below.
std::vector<uint8_t> SmallPng() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 128, 128, 128, 128};
  for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, px + y * 12, 12);
  const auto file = std::filesystem::temp_directory_path() / ("texture_test_" + std::to_string(::getpid()) + ".png");
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  return bytes;
}

TEST(TextureDecodeLater, TheSizeIsKnownAtOnceAndThePixelsOnFirstRead) {
  const std::vector<uint8_t> png = SmallPng();
  ASSERT_GT(png.size(), 24u);
  auto now = engine::Texture::Decode("now", png);
  auto later = engine::Texture::DecodeLater("later", png);
  ASSERT_TRUE(now && later);
  EXPECT_EQ(later->width(), 3);
  EXPECT_EQ(later->height(), 2);
  EXPECT_FALSE(later->decoded());
  const uint32_t version = later->version();
  EXPECT_EQ(later->GetPixel(2, 0), now->GetPixel(2, 0));
  EXPECT_TRUE(later->decoded());
  EXPECT_EQ(later->version(), version) << "decoding is no change a back end must upload again";
  EXPECT_EQ(std::vector<uint8_t>(later->pixels(), later->pixels() + 24), std::vector<uint8_t>(now->pixels(), now->pixels() + 24));
}

TEST(TextureDecodeLater, EveryWayInDecodesFirst) {
  const std::vector<uint8_t> png = SmallPng();
  auto a = engine::Texture::DecodeLater("a", png);
  a->SetPixel(0, 1, engine::Color::FromBytes(1, 2, 3, 4));
  EXPECT_EQ(a->GetPixel(1, 0), engine::Color::FromBytes(0, 255, 0, 255)) << "the rest is the file's";
  auto b = engine::Texture::DecodeLater("b", png);
  EXPECT_EQ(b->mutablePixels().size(), 24u);
  auto c = engine::Texture::DecodeLater("c", png);
  c->Fill(engine::Color::FromBytes(9, 9, 9, 9));
  EXPECT_EQ(c->GetPixel(2, 1), engine::Color::FromBytes(9, 9, 9, 9)) << "a fill is not undone by a late decode";
}

TEST(TextureDecodeLater, ABadHeaderIsRefusedAtOnceAndABadBodyReadsClearWithAnError) {
  std::vector<uint8_t> png = SmallPng();
  std::string why;
  EXPECT_EQ(engine::Texture::DecodeLater("x", {'n', 'o', 'p', 'e'}, &why), nullptr);
  EXPECT_NE(why, "");
  std::vector<uint8_t> huge = png;
  huge[16] = 0x7f;  // a width past any picture
  why.clear();
  EXPECT_EQ(engine::Texture::DecodeLater("huge", huge, &why), nullptr);
  EXPECT_NE(why.find("size"), std::string::npos) << why;

  std::vector<uint8_t> cut(png.begin(), png.begin() + 33);  // the header and nothing of the pixels
  auto broken = engine::Texture::DecodeLater("broken", cut);
  ASSERT_TRUE(broken);
  engine::testing::LogCapture log(engine::LogLevel::Error);
  EXPECT_EQ(broken->GetPixel(1, 1), engine::Color::clear());
  EXPECT_EQ(broken->GetPixel(2, 0), engine::Color::clear());
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u) << "logged once, on the first read";
  EXPECT_NE(lines[0].find("broken"), std::string::npos) << lines[0];
}

// The decoded pixels of a picture that can be decoded again are a cache: they go once unread for the sweeps
// given, and come back the same; pixels something wrote, or a picture made in memory, are never let go.
TEST(TextureDecodeLater, UnreadPixelsGoBackToTheFileAndWrittenOnesStay) {
  const std::vector<uint8_t> png = SmallPng();
  auto read = engine::Texture::DecodeLater("read", png);
  auto idle = engine::Texture::DecodeLater("idle", png);
  auto written = engine::Texture::DecodeLater("written", png);
  auto made = engine::Texture::FromPixels(3, 2, std::vector<uint8_t>(24, 7), "made");
  const engine::Color first = idle->GetPixel(2, 0);
  const uint32_t version = idle->version();
  written->SetPixel(0, 0, engine::Color::FromBytes(1, 2, 3, 4));
  for (int sweep = 0; sweep < 3; ++sweep) {
    read->GetPixel(0, 0);
    engine::Texture::ReleaseIdlePixels(2);
  }
  EXPECT_TRUE(read->decoded()) << "read between sweeps";
  EXPECT_FALSE(idle->decoded()) << "unread for three sweeps";
  EXPECT_EQ(idle->GetPixel(2, 0), first) << "decoded again, the same";
  EXPECT_EQ(idle->version(), version) << "no change a back end must upload again";
  for (int sweep = 0; sweep < 4; ++sweep) engine::Texture::ReleaseIdlePixels(2);
  EXPECT_FALSE(read->decoded());
  EXPECT_TRUE(written->decoded());
  EXPECT_EQ(written->GetPixel(0, 0), engine::Color::FromBytes(1, 2, 3, 4)) << "what was written stays";
  EXPECT_EQ(made->GetPixel(1, 1), engine::Color::FromBytes(7, 7, 7, 7));
}

}  // namespace
