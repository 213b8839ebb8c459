/*
 * Opens zip archives held in memory as asset bundles, decodes their entries on request and writes
 * new ones. LoadFromMemory builds an index of the entries and registers the scenes found;
 * LoadAsset goes through ReadBytes and ReadEntry to the decoder and caches the result by name and
 * kind. The async requests use no thread: the work is done by the first poll in a later frame, or
 * by Wait. Unload closes the archive for good, after which reads return nothing.
 * AssetBundleBuilder collects entries in memory and writes them sorted by name.
 */
#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/assets/AssetDecode.h"
#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/hash/Hash.h"
#include "engine/time/Time.h"

namespace engine {

// Owns the archive handle together with the bytes it reads from. It sits behind a pointer, so the
// bytes keep their address when the bundle takes it over.
struct AssetBundle::Impl {
  std::vector<uint8_t> data;  // the archive; libzip reads it in place
  zip_t* archive = nullptr;
  std::unordered_map<std::string, zip_uint64_t> index;
  std::vector<std::string> names;  // archive order
  // Keyed by kind as well as name, since one entry can be decoded as different kinds. It holds
  // strong references, so decoded assets stay alive until Unload or the bundle's end.
  std::map<std::pair<std::string, AssetKind>, std::shared_ptr<Asset>> loaded;

  ~Impl() { Close(); }
  // Can run twice, as Unload and the destructor both lead here. The handle must go before data,
  // which libzip still points into.
  void Close() {
    if (archive) zip_discard(archive);
    archive = nullptr;
    index.clear();
    names.clear();
    data.clear();
    // clear() keeps the capacity; this asks for the memory itself to be given back.
    data.shrink_to_fit();
  }
};

namespace {

bool ReadFile(const std::filesystem::path& file, std::vector<uint8_t>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  // tellg gives -1 on failure, which would become a huge size in the cast below.
  if (size < 0) return false;
  in.seekg(0);
  out.resize(static_cast<size_t>(size));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

// Scene name → the open bundle that holds it, read when the scene manager builds the scene.
struct SceneBundleMap final : Module {
  // Weak, so that having registered scenes does not keep a bundle alive.
  std::unordered_map<std::string, std::weak_ptr<AssetBundle>> map;
};
std::unordered_map<std::string, std::weak_ptr<AssetBundle>>& SceneBundles() { return Use<SceneBundleMap>().map; }

void RegisterScenes(const std::shared_ptr<AssetBundle>& bundle) {
  // A bundle can be loaded without an App; its scenes are then simply not registered.
  if (!App::Current()) return;
  for (const std::string& path : bundle->GetAllScenePaths()) {
    std::string scene = AssetNameOf(path);
    // When two bundles hold a scene of the same name, the one loaded last replaces the earlier
    // owner.
    SceneBundles()[scene] = bundle;
    if (SceneManager::HasScene(scene)) continue;
    // Captures names and not the bundle, and looks up the owner when the scene is built. The
    // bundle may have been unloaded by then, which is logged and builds nothing.
    SceneManager::RegisterScene(scene, [scene, path] {
      auto it = SceneBundles().find(scene);
      auto owner = it == SceneBundles().end() ? nullptr : it->second.lock();
      if (!owner || !owner->isOpen()) {
        Log::Error("Scene '" + scene + "': the bundle that held it is closed");
        return;
      }
      if (auto asset = owner->LoadAsset<SceneAsset>(path)) asset->Build();
    });
  }
}

// The most a deflated byte can stand for (a stream of one repeated byte), with room for the stream's ends.
constexpr uint64_t kMaxDeflateRatio = 1032;
constexpr uint64_t kDeflateSlack = 64;
constexpr size_t kReadChunk = 64 * 1024;

// An entry's bytes, read a chunk at a time so that memory follows the data actually there, never the size the
// archive claims. Refuses what the archive's own numbers rule out, and checks the CRC once all is read.
std::optional<std::vector<uint8_t>> ReadEntry(zip_t* archive, zip_uint64_t index, size_t archiveBytes,
                                              std::string& error) {
  zip_stat_t st;
  zip_stat_init(&st);
  const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
  // libzip marks in st.valid which fields it filled in, so all four needed bits are tested before
  // any field is used.
  if (zip_stat_index(archive, index, 0, &st) != 0 || (st.valid & needed) != needed) {
    error = "its sizes cannot be read";
    return std::nullopt;
  }
  if (st.size > AssetBundle::kMaxEntryBytes) {
    error = "it claims " + std::to_string(st.size) + " bytes, over the limit of " +
            std::to_string(AssetBundle::kMaxEntryBytes);
    return std::nullopt;
  }
  // This comes before the ratio check, which multiplies comp_size and so relies on it being
  // bounded.
  if (st.comp_size > archiveBytes) {
    error = "its compressed size is larger than the archive";
    return std::nullopt;
  }
  if (st.comp_method == ZIP_CM_STORE) {
    if (st.size != st.comp_size) {
      error = "a stored entry whose size is not its stored size";
      return std::nullopt;
    }
  } else if (st.comp_method == ZIP_CM_DEFLATE) {
    // For example, 10 compressed bytes may claim at most 10 * 1032 + 64 = 10384.
    if (st.size > st.comp_size * kMaxDeflateRatio + kDeflateSlack) {
      error = "it claims more bytes than its compressed size can yield";
      return std::nullopt;
    }
  } else {
    error = "compression method " + std::to_string(st.comp_method) + " is not used in bundles";
    return std::nullopt;
  }

  zip_file_t* f = zip_fopen_index(archive, index, 0);
  if (!f) {
    error = zip_strerror(archive);
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  uint32_t crc = 0;
  try {
    while (true) {
      // One byte past the claim is asked for, so that data longer than claimed shows.
      const size_t want = static_cast<size_t>(std::min<uint64_t>(kReadChunk, st.size - out.size() + 1));
      const size_t at = out.size();
      out.resize(at + want);
      zip_int64_t got = zip_fread(f, out.data() + at, want);
      if (got < 0) {
        error = zip_file_strerror(f);
        break;
      }
      // Cuts the buffer back to what was really read, so out.size() is the true count in the
      // checks below.
      out.resize(at + static_cast<size_t>(got));
      // The running value is passed back in, so the CRC covers the chunks as one stream.
      crc = Crc32(std::string_view(reinterpret_cast<const char*>(out.data() + at), static_cast<size_t>(got)), crc);
      if (out.size() > st.size) {
        error = "it holds more bytes than the " + std::to_string(st.size) + " it claims";
        break;
      }
      // A read of zero is the end of the data; only now can a short entry or a wrong CRC be told.
      if (got == 0) {
        if (out.size() < st.size)
          error = "it ends after " + std::to_string(out.size()) + " of the " + std::to_string(st.size) +
                  " bytes it claims";
        else if (crc != st.crc)
          error = "its CRC does not match its bytes";
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    // Caught here so that the entry is still closed below. A resize that failed has left out as it
    // was, so the count is right.
    error = "out of memory after " + std::to_string(out.size()) + " bytes";
  }
  zip_fclose(f);
  // The text doubles as the failure flag, so the caller must pass in an empty string.
  if (!error.empty()) return std::nullopt;
  out.shrink_to_fit();
  return out;
}

std::string_view BaseName(std::string_view name) {
  auto slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::unique_ptr<Impl> impl) : Asset(std::move(name)), impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> data, std::string name) {
  if (data.empty()) return nullptr;
  auto impl = std::make_unique<Impl>();
  // Moved into place before the source is made, since the source keeps a pointer to these bytes.
  impl->data = std::move(data);
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer; Impl owns it.
  zip_source_t* source = zip_source_buffer_create(impl->data.data(), impl->data.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return nullptr;
  }
  impl->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!impl->archive) {
    // An archive that opened owns its source, but after a failed open the source is still ours to
    // free.
    zip_source_free(source);
    return nullptr;
  }
  zip_int64_t count = zip_get_num_entries(impl->archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(impl->archive, static_cast<zip_uint64_t>(i), 0);
    if (!entry) continue;
    // emplace keeps the first entry when a name occurs twice, while names lists both.
    impl->index.emplace(entry, static_cast<zip_uint64_t>(i));
    impl->names.emplace_back(entry);
  }
  auto bundle = std::make_shared<AssetBundle>(std::string(BaseName(name)), std::move(impl));
  // Needs a finished shared_ptr for its weak references and a filled name list, so it cannot be
  // done in the constructor.
  RegisterScenes(bundle);
  return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
  std::vector<uint8_t> data;
  if (!ReadFile(file, data)) return nullptr;
  return LoadFromMemory(std::move(data), file.filename().string());
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing file is reported at once with null; one that exists but is no archive shows later,
  // as a finished request with a null bundle. The error_code form keeps the check from throwing.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return nullptr;
  return std::make_shared<AssetBundleCreateRequest>(file);
}

bool AssetBundle::isOpen() const { return impl_->archive != nullptr; }

bool AssetBundle::Contains(std::string_view name) const { return impl_->index.count(std::string(name)) > 0; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const { return impl_->names; }

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> out;
  for (const auto& n : impl_->names)
    if (KindForFileName(n) == AssetKind::Scene) out.push_back(n);
  return out;
}

std::optional<std::vector<uint8_t>> AssetBundle::ReadBytes(std::string_view name) const {
  // A closed bundle or an unknown name gives nothing without a log line; an entry that is there
  // but cannot be read is logged with the reason.
  if (!impl_->archive) return std::nullopt;
  auto it = impl_->index.find(std::string(name));
  if (it == impl_->index.end()) return std::nullopt;
  std::string error;
  auto bytes = ReadEntry(impl_->archive, it->second, impl_->data.size(), error);
  if (!bytes) Log::Error("Bundle '" + this->name() + "': entry '" + std::string(name) + "' not read: " + error);
  return bytes;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, AssetKind kind) {
  if (!impl_->archive) return nullptr;
  AssetKind natural = KindForFileName(name);
  // Any is replaced by the kind the file name implies, so asking for Any and asking for that kind
  // share one cache entry.
  AssetKind key = kind == AssetKind::Any ? natural : kind;
  auto cacheKey = std::make_pair(std::string(name), key);
  if (auto it = impl_->loaded.find(cacheKey); it != impl_->loaded.end()) return it->second;
  auto bytes = ReadBytes(name);
  if (!bytes) return nullptr;
  // The decoder receives the kind as asked, and a way to read other entries of this bundle that
  // the asset depends on.
  auto asset = DecodeAsset(name, std::move(*bytes), kind, [this](std::string_view sibling) { return ReadBytes(sibling); });
  // Failures are not cached, so a later call reads and decodes again.
  if (asset) impl_->loaded.emplace(std::move(cacheKey), asset);
  return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, AssetKind kind) {
  if (!impl_->archive) return nullptr;
  // The request holds the bundle weakly; if the bundle goes first, the request finishes with a
  // null asset.
  return std::make_shared<AssetBundleRequest>(weak_from_this(), std::string(name), kind);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // With false, the cache just lets go of the assets and whoever holds one keeps it unmarked.
  if (unloadAllLoadedObjects)
    for (auto& [key, asset] : impl_->loaded) asset->MarkUnloaded();
  impl_->loaded.clear();
  impl_->Close();
}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::filesystem::path file)
    : file_(std::move(file)), startFrame_(Time::frameCount()) {}

bool AssetBundleCreateRequest::isDone() {
  // Created in frame 10, it answers false throughout frame 10; the first poll in frame 11 does the
  // whole load and blocks until it is over.
  if (!done_ && Time::frameCount() != startFrame_) Wait();
  return done_;
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() {
  // Goes through isDone so that asking for the result also starts the load. In the starting frame
  // the result is null unless Wait was called.
  isDone();
  return bundle_;
}

void AssetBundleCreateRequest::Wait() {
  if (done_) return;
  // Set before loading, so a failed load counts as finished and is not tried again.
  done_ = true;
  bundle_ = AssetBundle::LoadFromFile(file_);
}

AssetBundleRequest::AssetBundleRequest(std::weak_ptr<AssetBundle> bundle, std::string name, AssetKind kind)
    : bundle_(std::move(bundle)), name_(std::move(name)), kind_(kind), startFrame_(Time::frameCount()) {}

bool AssetBundleRequest::isDone() {
  if (!done_ && Time::frameCount() != startFrame_) Wait();
  return done_;
}

std::shared_ptr<Asset> AssetBundleRequest::asset() {
  isDone();
  return asset_;
}

void AssetBundleRequest::Wait() {
  if (done_) return;
  done_ = true;
  if (auto bundle = bundle_.lock()) asset_ = bundle->LoadAsset(name_, kind_);
}

void AssetBundleBuilder::Add(std::string name, std::vector<uint8_t> data, bool compress) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  // Adding a name again replaces its data and compression setting, so names stay unique in the
  // builder.
  if (it != entries_.end()) {
    it->data = std::move(data);
    it->compress = compress;
    return;
  }
  entries_.push_back({std::move(name), std::move(data), compress});
}

bool AssetBundleBuilder::Contains(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

bool AssetBundleBuilder::Write(const std::filesystem::path& file, std::string* error) const {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (entries_.empty()) return fail("a bundle needs at least one entry");
  std::error_code ec;
  // A failure here is not reported itself; opening the archive below then fails and gives the
  // reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  int code = 0;
  zip_t* za = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string why = zip_error_strerror(&e);
    zip_error_fini(&e);
    return fail(file.string() + ": " + why);
  }
  std::vector<const Entry*> sorted;
  for (const auto& e : entries_) sorted.push_back(&e);
  // Sorting makes the archive independent of the order in which entries were added. Pointers are
  // sorted, so this const method leaves entries_ alone and copies no data.
  std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->name < b->name; });
  constexpr time_t kFixedTime = 946684800;  // 2000-01-01: same content, same bytes
  for (const Entry* e : sorted) {
    // The buffer is not copied: libzip reads it during zip_close, so entries_ must stay unchanged
    // until then.
    zip_source_t* src = zip_source_buffer(za, e->data.empty() ? nullptr : e->data.data(), e->data.size(), 0);
    zip_int64_t idx = src ? zip_file_add(za, e->name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (idx < 0) {
      // Adding takes over the source only when it succeeds, so after a failure it is freed here.
      if (src) zip_source_free(src);
      // Copied before the discard, which frees the handle that owns the text.
      std::string why = zip_strerror(za);
      zip_discard(za);
      return fail(e->name + ": " + why);
    }
    auto i = static_cast<zip_uint64_t>(idx);
    zip_set_file_compression(za, i, e->compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    zip_file_set_mtime(za, i, kFixedTime, 0);
  }
  // The file is written here, so disk errors appear at this point. A failed close leaves the
  // handle open, hence the discard.
  if (zip_close(za) != 0) {
    std::string why = zip_strerror(za);
    zip_discard(za);
    return fail(file.string() + ": " + why);
  }
  return true;
}

}  // namespace engine
