/*
 * Holds the bundle manifest and converts it between memory, a compact binary form and JSON. Save
 * runs the Serialize methods into one buffer and Deserialize reads the fields back in the same
 * order, so a change to one side needs the same change on the other. Bundles and patches are found
 * by name through tables that store positions in the lists; Deserialize fills them as it reads,
 * FromJson afterwards with BuildLookups. Version texts are compared here too, number by number.
 */
#include "game/startup/manifest/Versions.h"

#include <array>
#include <cctype>
#include <charconv>

#include "engine/io/AtomicFile.h"

namespace Parcelo {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

template <class T>
std::string Join(const std::vector<T>& items, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    if constexpr (std::is_arithmetic_v<T>) out += std::to_string(items[i]);
    else if constexpr (std::is_convertible_v<T, std::string_view>) out += items[i];
    else out += items[i].ToString();
  }
  return out;
}

void WritePositions(BinaryWriter& w, const std::vector<int32_t>& v) {
  w.WriteInt32(static_cast<int32_t>(v.size()));
  for (int32_t i : v) w.WriteInt32(i);
}

int32_t ReadCount(BinaryReader& r) {
  int32_t n = r.ReadInt32();
  // Each entry takes at least one byte, so a count past what is left is damage, not a reason to allocate.
  if (n < 0 || static_cast<size_t>(n) > r.remaining()) throw std::runtime_error("bad count in manifest: " + std::to_string(n));
  return n;
}

std::vector<int32_t> ReadPositions(BinaryReader& r) {
  // ReadCount bounds the count by the bytes left, though each position takes four; a list cut
  // short still throws EndOfStream in the loop.
  std::vector<int32_t> v(static_cast<size_t>(ReadCount(r)));
  for (auto& i : v) i = r.ReadInt32();
  return v;
}

// Parts of a dotted version; missing third and fourth parts are -1.
std::optional<std::array<int64_t, 4>> ParseVersion(std::string_view text) {
  // The -1 start makes a missing part sort below an explicit 0, so 1.2 comes before 1.2.0.
  std::array<int64_t, 4> parts{-1, -1, -1, -1};
  int count = 0;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Refuses a fifth part and empty ones, as in 1..2 or a dot at the end.
    if (count == 4 || part.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character that is not a digit and accepts a minus sign, so
    // both the end and the sign are checked: 1.2b and 1.-2 give no version.
    if (ec != std::errc() || end != part.data() + part.size() || value < 0 || value > INT32_MAX) return std::nullopt;
    parts[static_cast<size_t>(count++)] = value;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (count < 2) return std::nullopt;
  return parts;
}

}  // namespace

void AssetRef::Serialize(BinaryWriter& w) const {
  w.WriteString(name);
  w.WriteInt32(bundle);
  w.WriteInt32(dir);
}

void AssetRef::Deserialize(BinaryReader& r) {
  name = r.ReadString();
  bundle = r.ReadInt32();
  dir = r.ReadInt32();
}

std::string AssetRef::ToString() const {
  return "name=" + name + ", bundle=" + std::to_string(bundle) + ", dir=" + std::to_string(dir);
}

// Leaves out id, hash and children, so two entries can be equal though their dependencies differ.
// Case is ignored for crc because its hex digits may be written either way.
bool BundleRef::Equals(const BundleRef& o) const {
  return name == o.name && len == o.len && location == o.location && EqualsIgnoreCase(crc, o.crc);
}

bool BundleRef::EqualsWithContent(const BundleRef& o) const { return len == o.len && EqualsIgnoreCase(crc, o.crc); }

// id is not written, since it is the bundle's position and Versions::Deserialize sets it again.
void BundleRef::Serialize(BinaryWriter& w) const {
  w.WriteInt32(location);
  w.WriteInt64(len);
  w.WriteString(name);
  w.WriteString(hash);
  w.WriteString(crc);
  WritePositions(w, children);
}

void BundleRef::Deserialize(BinaryReader& r) {
  location = r.ReadInt32();
  len = r.ReadInt64();
  name = r.ReadString();
  hash = r.ReadString();
  crc = r.ReadString();
  children = ReadPositions(r);
}

std::string BundleRef::ToString() const {
  return "id=" + std::to_string(id) + ", name=" + name + ", len=" + std::to_string(len) +
         ", location=" + std::to_string(location) + ", hash=" + hash + ", crc=" + crc +
         ", children=" + Join(children, ",");
}

// Accepts a single file name without path parts: both kinds of separator are refused whatever the
// platform, and two dots in a row anywhere, so even a..b fails.
bool BundleRef::IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name.front() == '/') return false;
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive
  return true;
}

bool BundleRef::IsWellFormedCrc(std::string_view crc) {
  if (crc.size() != 8) return false;
  for (char c : crc)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

void Patch::Serialize(BinaryWriter& w) const {
  w.WriteString(name);
  WritePositions(w, files);
}

void Patch::Deserialize(BinaryReader& r) {
  name = r.ReadString();
  files = ReadPositions(r);
}

std::string Patch::ToString() const { return "name=" + name + ", files=" + Join(files, ","); }

// The pointer leads into bundles, so it holds until that list is changed; null means the name is
// unknown.
const BundleRef* Versions::GetBundle(std::string_view name) const {
  auto it = bundleLookup_.find(std::string(name));
  return it == bundleLookup_.end() ? nullptr : &bundles[it->second];
}

bool Versions::Contains(const BundleRef& bundle) const {
  const BundleRef* found = GetBundle(bundle.name);
  return found && found->Equals(bundle);
}

// An unknown patch gives an empty list, and positions outside bundles are skipped, so the result
// can be shorter than the patch's own list.
std::vector<BundleRef> Versions::GetFiles(std::string_view patchName) const {
  std::vector<BundleRef> out;
  auto it = patchLookup_.find(std::string(patchName));
  if (it == patchLookup_.end()) return out;
  for (int32_t i : patches[it->second].files)
    if (i >= 0 && static_cast<size_t>(i) < bundles.size()) out.push_back(bundles[static_cast<size_t>(i)]);
  return out;
}

std::vector<BundleRef> Versions::GetFilesInBuild() const {
  std::vector<BundleRef> out;
  for (const auto& b : bundles)
    if (b.location == 1) out.push_back(b);
  return out;
}

void Versions::Serialize(BinaryWriter& w) const {
  w.WriteString(ver);
  w.WriteInt32(static_cast<int32_t>(dirs.size()));
  for (const auto& d : dirs) w.WriteString(d);
  w.WriteInt32(static_cast<int32_t>(activeVariants.size()));
  for (const auto& v : activeVariants) w.WriteString(v);
  w.WriteInt32(static_cast<int32_t>(assets.size()));
  for (const auto& a : assets) a.Serialize(w);
  w.WriteInt32(static_cast<int32_t>(bundles.size()));
  for (const auto& b : bundles) b.Serialize(w);
  w.WriteInt32(static_cast<int32_t>(patches.size()));
  for (const auto& p : patches) p.Serialize(w);
}

// Appends to the lists without clearing them, so it reads into an empty manifest; ids count from 0
// within this read. Damaged data throws, leaving what was read so far in place.
void Versions::Deserialize(BinaryReader& r) {
  ver = r.ReadString();
  for (int32_t i = 0, n = ReadCount(r); i < n; ++i) dirs.push_back(r.ReadString());
  for (int32_t i = 0, n = ReadCount(r); i < n; ++i) activeVariants.push_back(r.ReadString());
  for (int32_t i = 0, n = ReadCount(r); i < n; ++i) assets.emplace_back().Deserialize(r);
  for (int32_t i = 0, n = ReadCount(r); i < n; ++i) {
    BundleRef& b = bundles.emplace_back();
    b.Deserialize(r);
    b.id = i;
    // `outside` overrides the stored location with 1, the value GetFilesInBuild selects; it must
    // be set before reading.
    if (outside) b.location = 1;
    bundleLookup_[b.name] = bundles.size() - 1;
  }
  for (int32_t i = 0, n = ReadCount(r); i < n; ++i) {
    Patch& p = patches.emplace_back();
    p.Deserialize(r);
    patchLookup_[p.name] = patches.size() - 1;
  }
}

bool Versions::Save(const std::filesystem::path& path, std::string* error) const {
  BinaryWriter w;
  Serialize(w);
  return engine::AtomicFile::Write(path, w.bytes(), error);
}

std::string Versions::ToJson() const { return engine::json::ToText(*this); }

Versions Versions::FromJson(std::string_view text) {
  Versions v;
  engine::json::FromText(text, v);
  // The name tables are built from the lists just read; GetBundle and GetFiles search those
  // tables, not the lists.
  v.BuildLookups();
  return v;
}

void Versions::BuildLookups() {
  bundleLookup_.clear();
  patchLookup_.clear();
  for (size_t i = 0; i < bundles.size(); ++i) bundleLookup_[bundles[i].name] = i;
  for (size_t i = 0; i < patches.size(); ++i) patchLookup_[patches[i].name] = i;
}

std::string Versions::ToString() const {
  return "ver:\n" + ver + "\nactiveVariants:\n" + Join(activeVariants, ",") + "\ndirs:\n" + Join(dirs, "\n") +
         "\nassets:\n" + Join(assets, "\n") + "\nbundles:\n" + Join(bundles, "\n") + "\npatches:\n" +
         Join(patches, "\n") + "\n";
}

// Gives -1, 0 or 1, or nothing when either text is not a version, which a caller must tell apart
// from 0. Parts compare as numbers, so 1.10 is above 1.9.
std::optional<int> Versions::CompareVersion(std::string_view a, std::string_view b) {
  auto pa = ParseVersion(a), pb = ParseVersion(b);
  if (!pa || !pb) return std::nullopt;
  for (size_t i = 0; i < 4; ++i)
    if ((*pa)[i] != (*pb)[i]) return (*pa)[i] < (*pb)[i] ? -1 : 1;
  return 0;
}

}  // namespace Parcelo
