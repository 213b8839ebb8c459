#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
