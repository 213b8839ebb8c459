/*
 * Turns PNG and JPEG bytes into RGBA pictures, four bytes a pixel, and cuts sprites out of them.
 * The header is measured first, so a picture past the side limit is refused before its pixels take
 * memory. A PNG can also be held as its file bytes and decoded at the first read; repeated sweeps
 * then drop pixels that have gone unread, and the next read decodes them again. Pixels() serves
 * reads and stamps their time, while Written() serves changes and gives up the file bytes, which
 * no longer match the picture.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(int w, int h, std::vector<uint8_t> px, std::string name)
    : Asset(std::move(name)), width_(w), height_(h), pixels_(std::move(px)) {}

// Sides below 1 become 1, so the check in FromPixels passes; the zero bytes make each pixel
// transparent black.
std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  return FromPixels(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0), std::move(name));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, std::string name) {
  // The product is taken in size_t because in int it would overflow from 23171 x 23171 pixels on.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Texture '" + name + "': pixel data does not match its size");
    return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba), std::move(name)));
}

namespace {
// Relaxed access is enough: the limit stands alone, and no other data is published through it.
std::atomic<int> g_maxDecodeSide{Texture::kDefaultMaxDecodeSide};

// The DecodeLater pictures, for the release sweep; main thread, as their decoding.
struct LaterPictures {
  // Weak, so the list keeps no picture alive; expired entries leave at the next sweep.
  std::vector<std::weak_ptr<Texture>> list;
  // The clock for idleness: it moves by one a sweep, and lastRead_ holds its value at the last
  // read.
  uint64_t sweeps = 0;
};
LaterPictures& DecodeLaterList() {
  static LaterPictures later;
  return later;
}

// The caller makes sure that at + bytes lies within b, and bytes is at most 4. Bytes 0x01 0x02
// give 258.
uint32_t BigEndian(std::span<const uint8_t> b, size_t at, size_t bytes) {
  uint32_t v = 0;
  for (size_t i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
  return v;
}
}  // namespace

int Texture::maxDecodeSide() { return g_maxDecodeSide.load(std::memory_order_relaxed); }
void Texture::SetMaxDecodeSide(int pixels) { g_maxDecodeSide.store(std::max(pixels, 1), std::memory_order_relaxed); }

// Reads the size without decoding any pixels. Use width and height only after a true result, as
// the JPEG branch writes them before it checks for zero.
bool Texture::MeasureHeader(std::span<const uint8_t> file, int& width, int& height, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() >= 8 && std::memcmp(file.data(), kPngSignature, 8) == 0) {
    // The first chunk is the header: length, "IHDR", width, height.
    if (file.size() < 24 || std::memcmp(file.data() + 12, "IHDR", 4) != 0) return fail("PNG picture without a header");
    // The signature fills bytes 0 to 7, the length 8 to 11 and the chunk name 12 to 15, so width
    // starts at 16 and height at 20; hence the minimum of 24 bytes.
    const uint32_t w = BigEndian(file, 16, 4), h = BigEndian(file, 20, 4);
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return fail("PNG picture with a size of none");
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8) {
    // Markers up to the first frame header (SOF0 to SOF15, which are not DHT, JPG or DAC) carry the size.
    for (size_t i = 2; i + 1 < file.size();) {
      if (file[i] != 0xFF) return fail("JPEG picture whose markers do not read");
      const uint8_t marker = file[i + 1];
      if (marker == 0xFF) {  // fill byte
        ++i;
        continue;
      }
      i += 2;
      if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
      if (marker == 0xD9 || marker == 0xDA || i + 2 > file.size()) break;    // the image data begins or ends
      // The length counts its own two bytes, so less than 2 cannot be right, and 0 would leave i
      // where it is.
      const size_t length = BigEndian(file, i, 2);
      if (length < 2) break;
      const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) {
        // Length (2), sample precision (1), height (2) and width (2) make the 7 bytes needed, with
        // height at i + 3 and width at i + 5.
        if (length < 7 || i + 7 > file.size()) break;
        height = static_cast<int>(BigEndian(file, i + 3, 2));
        width = static_cast<int>(BigEndian(file, i + 5, 2));
        if (width == 0 || height == 0) return fail("JPEG picture with a size of none");
        return true;
      }
      // Lands on the next marker: for a segment marked at 2 with length 16, i is 4 here and
      // becomes 20.
      i += length;
    }
    return fail("JPEG picture whose header gives no size");
  }
  return fail("not a PNG or JPEG picture");
}

// A small file can declare a huge picture, so the declared size is held against the limit before a
// decoder runs. A side equal to the limit passes. The error text is written only on failure, and
// error may be null.
std::shared_ptr<Texture> Texture::Decode(std::string name, std::span<const uint8_t> file, std::string* error) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  static constexpr uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
  auto fail = [error](std::string why) -> std::shared_ptr<Texture> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  const char* type = nullptr;
  if (file.size() >= 4 && std::memcmp(file.data(), kPng, 4) == 0) type = "PNG";
  if (file.size() >= 3 && std::memcmp(file.data(), kJpeg, 3) == 0) type = "JPG";
  if (!type) return fail("not a PNG or JPEG picture");
  int declaredWidth = 0, declaredHeight = 0;
  std::string why;
  if (!MeasureHeader(file, declaredWidth, declaredHeight, &why)) return fail(why);
  if (const int side = maxDecodeSide(); declaredWidth > side || declaredHeight > side) {
    return fail(std::string(type) + " picture of " + std::to_string(declaredWidth) + " x " +
                std::to_string(declaredHeight) + " pixels, past the limit of " + std::to_string(side) + " x " +
                std::to_string(side));
  }
  if (type[0] == 'P') {
    // libpng's own reader writes the RGBA pixels straight into ours: a sheet's decoding holds one copy of it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
      return fail(std::string("PNG picture does not decode: ").append(image.message));
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer's bytes from the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, the layout that pixel indexing here relies
    // on.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
      std::string why = std::string("PNG picture does not decode: ").append(image.message);
      png_image_free(&image);
      return fail(why);
    }
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    return std::shared_ptr<Texture>(new Texture(w, h, std::move(pixels), std::move(name)));
  }
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!rw) return fail(SDL_GetError());
  // The 1 hands rw over to SDL_image, which closes it on failure too, so it is not closed here.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type);
  // Appended, not added: g++ 12 takes the moved temporary of `+` here for an out-of-bounds copy (-Warray-bounds).
  if (!loaded) return fail(std::string(type).append(" picture does not decode: ").append(IMG_GetError()));
  // RGBA32 means the byte order R, G, B, A on any machine, whichever way it orders its words.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(SDL_GetError());
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may be larger than rowBytes.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                rowBytes);
  SDL_UnlockSurface(rgba);
  const int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  return std::shared_ptr<Texture>(new Texture(w, h, std::move(pixels), std::move(name)));
}

// Only a PNG waits; other bytes go to Decode at once. The header gives the size up front, so
// damage in the image data shows only at the first read, as a logged error and not a null result.
std::shared_ptr<Texture> Texture::DecodeLater(std::string name, std::vector<uint8_t> file, std::string* error) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const bool png = file.size() >= 8 && std::memcmp(file.data(), kPng, 8) == 0;
  if (!png) return Decode(std::move(name), file, error);
  int w = 0, h = 0;
  std::string why;
  if (!MeasureHeader(file, w, h, &why)) {
    if (error) *error = why;
    return nullptr;
  }
  if (const int side = maxDecodeSide(); w > side || h > side) {
    if (error) *error = "PNG picture of size " + std::to_string(w) + " x " + std::to_string(h) +
                        ", past the limit of " + std::to_string(side) + " x " + std::to_string(side);
    return nullptr;
  }
  auto texture = std::shared_ptr<Texture>(new Texture(w, h, {}, std::move(name)));
  texture->file_ = std::move(file);
  texture->decoded_ = false;
  // Without this entry the sweep would never find the picture, and its pixels would stay once
  // decoded.
  DecodeLaterList().list.push_back(texture);
  return texture;
}

// Stamps each read, even of pixels already there, since that is what keeps them through the
// sweeps. Do not hold the returned reference across a sweep, which may empty the vector.
std::vector<uint8_t>& Texture::Pixels() const {
  lastRead_ = DecodeLaterList().sweeps;
  if (decoded_) return pixels_;
  decoded_ = true;
  std::string why;
  // Decode checks the side limit again, so a limit lowered since DecodeLater ends in the failure
  // branch.
  auto decoded = Decode(name(), file_, &why);
  if (decoded && decoded->width_ == width_ && decoded->height_ == height_) {
    pixels_ = std::move(decoded->pixels_);
  } else {
    if (decoded) why = "its pixels are not the size its header gave";
    Log::Error("Texture '" + name() + "' does not decode: " + why);
    // Transparent pixels at the promised size keep later indexing by width_ and height_ within the
    // buffer.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    file_ = std::vector<uint8_t>();  // decoded once, failed once: not again
  }
  return pixels_;
}

std::vector<uint8_t>& Texture::Written() {
  // Has to come before file_ is emptied, as a picture not yet decoded is read from it.
  std::vector<uint8_t>& px = Pixels();
  file_ = std::vector<uint8_t>();
  return px;
}

// A picture goes once more than the given number of sweeps has passed since its last read. With 2,
// one read at count 5 stays at 6 and 7 and is released at 8; a negative number acts as 0. Returns
// the bytes let go.
size_t Texture::ReleaseIdlePixels(int sweeps) {
  LaterPictures& later = DecodeLaterList();
  ++later.sweeps;
  size_t released = 0;
  std::erase_if(later.list, [&](const std::weak_ptr<Texture>& weak) {
    auto texture = weak.lock();
    if (!texture || texture->file_.empty()) return true;  // gone, or written: never again
    if (texture->decoded_ && texture->lastRead_ + static_cast<uint64_t>(std::max(sweeps, 0)) < later.sweeps) {
      released += texture->pixels_.capacity();
      // Assigned a new vector because clear() would keep the memory.
      texture->pixels_ = std::vector<uint8_t>();
      texture->decoded_ = false;
    }
    return false;
  });
  return released;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Texture '" + path.string() + "' could not be read");
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  auto texture = Decode(path.stem().string(), bytes, &why);
  if (!texture) Log::Error("Texture '" + path.string() + "' could not be read: " + why);
  return texture;
}

Color Texture::GetPixel(int x, int y) const {
  // Checked first, so a point outside never sets off a decode.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const uint8_t* p = &Pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Four bytes a pixel, row after row: in a picture 64 wide, (3, 3) starts at (3 * 64 + 3) * 4 =
  // 780. Apply() is not called here, unlike in Fill.
  uint8_t* p = &Written()[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = c.r8();
  p[1] = c.g8();
  p[2] = c.b8();
  p[3] = c.a8();
}

void Texture::Fill(Color c) {
  const uint8_t v[4] = {c.r8(), c.g8(), c.b8(), c.a8()};
  std::vector<uint8_t>& px = Written();
  for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], v, 4);
  Apply();
}

// The base is built before the members, so the name is read before texture is moved from. It must
// not be null, which Create checks.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, SpriteBorder border)
    : Asset(texture->name()),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
  if (!texture) return nullptr;
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // One empty side is enough to select the whole texture, and x and y are then dropped too.
  if (rect.width <= 0 || rect.height <= 0) rect = Rect(0, 0, tw, th);
  if (rect.x < 0 || rect.y < 0 || rect.xMax() > tw || rect.yMax() > th) {
    Log::Error("Sprite of '" + texture->name() + "': its rectangle lies outside the texture");
    return nullptr;
  }
  return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit, border));
}

// Fractions of the texture: a 16 x 32 rectangle at (16, 0) in a 64 x 32 texture gives 0.25, 0,
// 0.25, 1.
Rect Sprite::uv() const {
  float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

}  // namespace engine
