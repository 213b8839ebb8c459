/*
 * Registers a copy of SQLite's default sqlite3_vfs whose open and delete lead to this class. The
 * open gives SQLite a handle carrying the method table kMethods, and each function in that table
 * finds its File from the handle SQLite passes. Reads, writes, truncations, syncs and
 * shared-memory maps then go through a virtual of the owning layer, while the other forwarded
 * calls go straight to the real file. Handles point back at the layer, so databases are opened
 * after it is built and closed before it is destroyed.
 */
#pragma once
// A file layer for tests in front of SQLite's default one: while it lives it is the default, and every call
// reaches the real file unless the layer's own override does something else first (fail, record, wait).
// Memory-mapped reads are off, so every read passes the layer.
#include <sqlite3.h>

#include <string>

namespace engine::testing {

class SqliteFileLayer {
 public:
  // SQLite sees only `base`, so it must stay the first member for the cast in Of to hold. The real
  // file's own handle lies right behind this struct in the same block.
  struct File {
    sqlite3_file base;
    SqliteFileLayer* owner;
    sqlite3_file* real;
    std::string* path;  // none for a file SQLite opens without a name
  };

  explicit SqliteFileLayer(const char* name) {
    real_ = sqlite3_vfs_find(nullptr);
    // The copy keeps the default's other entries, such as path handling and randomness.
    vfs_ = *real_;
    // Only the pointer is stored, so `name` must outlive the layer, as a literal does.
    vfs_.zName = name;
    // SQLite allocates this many bytes per handle: room for File plus the real handle that
    // OpenFile places after it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &OpenFile;
    vfs_.xDelete = &DeleteFile;
    sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
  }
  // Unregistering the default leaves SQLite to pick any other as default, so the real one is
  // registered again to take that place for certain.
  virtual ~SqliteFileLayer() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  SqliteFileLayer(const SqliteFileLayer&) = delete;
  SqliteFileLayer& operator=(const SqliteFileLayer&) = delete;

 protected:
  virtual int OpenFlags(int flags) { return flags; }
  virtual void Opened(const std::string&) {}
  // Runs before the real delete, so an override can still read the file, and runs whether or not
  // that delete succeeds.
  virtual void Deleting(const std::string&) {}
  virtual int Read(File& f, void* out, int n, sqlite3_int64 at) { return f.real->pMethods->xRead(f.real, out, n, at); }
  virtual int Write(File& f, const void* data, int n, sqlite3_int64 at) {
    return f.real->pMethods->xWrite(f.real, data, n, at);
  }
  virtual int Truncate(File& f, sqlite3_int64 size) { return f.real->pMethods->xTruncate(f.real, size); }
  virtual int Sync(File& f, int flags) { return f.real->pMethods->xSync(f.real, flags); }
  virtual int ShmMap(File& f, int page, int size, int extend, void volatile** out) {
    return f.real->pMethods->xShmMap(f.real, page, size, extend, out);
  }

 private:
  static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Of(f).real; }

  static int OpenFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<SqliteFileLayer*>(vfs->pAppData);
    File& f = Of(file);
    f.owner = self;
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    f.path = nullptr;
    // The real open gets its own vfs, not the copy, whose pAppData now points at this layer.
    int rc = self->real_->xOpen(self->real_, name, f.real, self->OpenFlags(flags), outFlags);
    // SQLite calls xClose on any handle with pMethods set, even after a failed open; null keeps
    // CloseFile from running then.
    file->pMethods = rc == SQLITE_OK && f.real->pMethods ? &kMethods : nullptr;
    if (rc == SQLITE_OK && name) {
      f.path = new std::string(name);
      self->Opened(*f.path);
    }
    return rc;
  }
  static int DeleteFile(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* self = static_cast<SqliteFileLayer*>(vfs->pAppData);
    self->Deleting(name);
    return self->real_->xDelete(self->real_, name, syncDir);
  }

  static int CloseFile(sqlite3_file* f) {
    // The path is the one thing allocated here; SQLite owns the memory of both handles.
    delete Of(f).path;
    return Real(f)->pMethods->xClose(Real(f));
  }
  static int ReadFile(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Of(f).owner->Read(Of(f), out, n, at); }
  static int WriteFile(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    return Of(f).owner->Write(Of(f), data, n, at);
  }
  static int TruncateFile(sqlite3_file* f, sqlite3_int64 size) { return Of(f).owner->Truncate(Of(f), size); }
  static int SyncFile(sqlite3_file* f, int flags) { return Of(f).owner->Sync(Of(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
  static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
  static int CheckLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
  static int Control(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  static int ShmMapFile(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Of(f).owner->ShmMap(Of(f), page, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int at, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), at, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
  // SQLITE_OK with a null pointer tells SQLite that no mapping is available, and it falls back to
  // xRead.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  // Entries are matched by position. Version 3 is what makes SQLite look at the last two, Fetch
  // and Unfetch.
  static constexpr sqlite3_io_methods kMethods = {
      3,         &CloseFile, &ReadFile,   &WriteFile, &TruncateFile, &SyncFile, &FileSize,   &Lock,     &Unlock,
      &CheckLock, &Control,  &SectorSize, &Device,    &ShmMapFile,   &ShmLock,  &ShmBarrier, &ShmUnmap, &Fetch,
      &Unfetch};

  sqlite3_vfs* real_ = nullptr;
  // SQLite links this very object into its list, so it must not move while registered.
  sqlite3_vfs vfs_{};
};

}  // namespace engine::testing
