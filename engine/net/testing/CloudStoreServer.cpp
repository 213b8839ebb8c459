/*
 * Runs an HTTPS object store on the loopback interface for tests, with sign-in, conditional
 * writes, scripted POST answers and faults set per path. A request is recorded, object requests
 * are then checked against their token by Admit, a pending fault may answer in place of the store,
 * and only then are the files read or written. Objects live on disk as a data file with a JSON
 * file beside it, and issued logins are kept as hashes, so both outlast the server object.
 * Handlers run on the listener's threads and share one Impl, whose state is guarded by two locks.
 */
#include "engine/net/testing/CloudStoreServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/hash/Hash.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/testing/LoopbackListener.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view kMetaPrefix = "x-meta-";
constexpr std::string_view kMetaSuffix = ".meta.json";

std::string Hex(const unsigned char* bytes, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// The digest is 32 bytes, so the result is 64 lower-case hex digits.
std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr);
  return Hex(digest, n);
}

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  // Tokens come from here, so a failed generator throws rather than yielding a predictable value.
  if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) throw std::runtime_error("CloudStoreServer: no randomness");
  return Hex(raw.data(), raw.size());
}

// A file that cannot be opened reads as empty text, which the JSON callers then treat as damaged.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Tells whether a starts with prefix, ignoring case in a only: prefix must already be lower case.
bool Lower(std::string_view a, std::string_view prefix) {
  if (a.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != prefix[i]) return false;
  return true;
}

// Object paths are folders and a name of plain characters: nothing a file system reads as a way out.
bool IsObjectPath(std::string_view path) {
  // The suffix is refused because "a.bin.meta.json" is where the store keeps the record of
  // "a.bin"; as an object it would overwrite that record.
  if (path.empty() || path.size() > 512 || path.ends_with(kMetaSuffix)) return false;
  size_t start = 0;
  // The bound includes the end so that a trailing slash is caught: for "a/" the second round
  // starts at 2, finds an empty part and refuses the path.
  while (start <= path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    start = slash + 1;
  }
  return true;
}

// Whose token a device's sign-in gives: never a user id, which has no ":".
constexpr std::string_view kDevicePrincipal = "device:";

// The user a path belongs to: its name "fb_<user>.<ext>"; empty when it names none.
std::string OwnerOf(std::string_view path) {
  // For "saves/fb_42.bin" the name is "fb_42.bin" and the result "42". A name without the prefix,
  // such as "notes.txt", has no owner.
  std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  if (!name.starts_with("fb_")) return {};
  name.remove_prefix(3);
  return std::string(name.substr(0, name.find('.')));
}

// A certificate authority of its own and a certificate for the server signed by it, valid for a day.
struct Identity {
  EVP_PKEY* caKey = nullptr;
  X509* ca = nullptr;
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;

  // The context carries issuer and subject because key identifier extensions are computed from
  // those certificates' keys.
  static void Extension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("CloudStoreServer: cannot make a certificate extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
  }

  // Builds an unsigned certificate that the caller owns. The caller sets the issuer, adds the
  // extensions and signs last, since the signature covers everything before it.
  static X509* Make(EVP_PKEY* subjectKey, const char* commonName, long serial) {
    X509* cert = X509_new();
    if (!cert) throw std::runtime_error("CloudStoreServer: cannot make a certificate");
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Starting a minute in the past tolerates a client clock that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, subjectKey);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
  }

  explicit Identity(const std::string& host) {
    caKey = EVP_EC_gen("P-256");
    key = EVP_EC_gen("P-256");
    if (!caKey || !key) throw std::runtime_error("CloudStoreServer: cannot make a key");
    // Serials differ per run, so a client never mistakes one run's authority for another's.
    long serial = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
    // Keeps 30 bits and sets the lowest, giving an odd number from 1 to 1073741823. The server
    // certificate takes the next, even number, so the two serials of one authority differ.
    serial = (serial & 0x3fffffff) | 1;
    ca = Make(caKey, "Local cloud store authority", serial);
    // Issuer and subject are the same name, as a self-signed root needs.
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    Extension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    Extension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must be in place before the server certificate is built, whose authority key identifier is
    // copied from this one.
    Extension(ca, ca, NID_subject_key_identifier, "hash");
    X509_sign(ca, caKey, EVP_sha256());

    cert = Make(key, host.c_str(), serial + 1);
    X509_set_issuer_name(cert, X509_get_subject_name(ca));
    const bool ip = !host.empty() && host.find_first_not_of("0123456789.") == std::string::npos;
    Extension(cert, ca, NID_subject_alt_name, ((ip ? "IP:" : "DNS:") + host).c_str());
    Extension(cert, ca, NID_basic_constraints, "CA:FALSE");
    Extension(cert, ca, NID_ext_key_usage, "serverAuth");
    Extension(cert, ca, NID_authority_key_identifier, "keyid:always");
    X509_sign(cert, caKey, EVP_sha256());
  }
  ~Identity() {
    X509_free(cert);
    EVP_PKEY_free(key);
    X509_free(ca);
    EVP_PKEY_free(caKey);
  }

  std::string AuthorityPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, ca);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The data pointer refers to memory inside the BIO, so the text is copied before the BIO is
    // freed.
    std::string pem(data, static_cast<size_t>(n));
    BIO_free(bio);
    return pem;
  }
};

void Answer(httplib::Response& res, int status, const std::string& error) {
  res.status = status;
  res.set_content(json{{"error", error}}.dump(), "application/json");
}

}  // namespace

// Leaving out "." and ":" matters elsewhere: OwnerOf ends the user at the first dot, and the colon
// marks a device's token.
bool CloudStoreServer::IsUserId(std::string_view id) {
  if (id.empty() || id.size() > 128) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// The mutex guards the stop flag, faults, tokens, received requests, scripted answers and posted
// bodies. The writing lock covers the object files while they are checked and replaced. No code
// path holds both at once, so there is no lock order to keep.
struct CloudStoreServer::Impl {
  Options options;
  fs::path objects;
  fs::path tokensFile;
  fs::path authority;
  std::unique_ptr<Identity> identity;
  std::unique_ptr<httplib::SSLServer> server;
  LoopbackListener listener;
  int port = 0;

  mutable std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<std::string, Fault> faults;
  std::map<std::string, std::string> tokens;  // the SHA-256 of each issued token → its user; never the token
  std::vector<Received> received;
  std::map<std::string, std::vector<Reply>> answers;  // by path; the front is the next
  std::map<std::string, std::vector<std::string>> posted;
  std::mutex writing;  // a conditional write's check and its write are one step

  fs::path DataFile(const std::string& path) const { return objects / path; }
  fs::path MetaFile(const std::string& path) const { return objects / (path + std::string(kMetaSuffix)); }

  // Sleeps for the given time and returns true, or returns false as soon as the server is
  // stopping. The predicate also covers a stop that came before the wait and wakeups without a
  // cause.
  bool Wait(double seconds) {
    std::unique_lock lock(mutex);
    wake.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
    return !stopping;
  }

  // Hands out the path's fault and counts it down. With times at 2 it is returned twice and then
  // removed; with 0 or less it stays until it is replaced or cleared.
  Fault TakeFault(const std::string& path) {
    std::lock_guard lock(mutex);
    auto it = faults.find(path);
    if (it == faults.end()) return {};
    // Copied first, because erase destroys the map's entry.
    Fault fault = it->second;
    if (it->second.times > 0 && --it->second.times == 0) faults.erase(it);
    return fault;
  }

  // Handlers call this before anything else, so requests that are refused or hit by a fault are
  // listed too.
  void Record(const httplib::Request& req) {
    std::lock_guard lock(mutex);
    received.push_back({req.method, req.path, req.get_header_value("Authorization")});
  }

  // A fault's answer in place of the plain one; true when it answered.
  bool Misbehave(const Fault& fault, httplib::Response& res) {
    // The delay comes first and combines with whatever follows. After it a redirect wins over a
    // status, and a fault with neither lets the normal answer go ahead, possibly with a filler
    // header.
    if (fault.delaySeconds > 0 && !Wait(fault.delaySeconds)) {
      Answer(res, 503, "the store is stopping");
      return true;
    }
    if (!fault.redirectTo.empty()) {
      res.set_redirect(fault.redirectTo);
      return true;
    }
    if (fault.status) {
      Answer(res, fault.status, "status " + std::to_string(fault.status));
      return true;
    }
    if (fault.metadataBytes > 0) res.set_header("x-meta-filler", std::string(static_cast<size_t>(fault.metadataBytes), 'a'));
    return false;
  }

  void LoadTokens() {
    std::error_code ec;
    if (!fs::exists(tokensFile, ec)) return;
    // With exceptions turned off, damaged text gives a discarded value, which is not an object.
    const json saved = json::parse(ReadAll(tokensFile), nullptr, false);
    if (!saved.is_object()) return;  // damaged: the users log in again
    for (const auto& [hash, user] : saved.items())
      if (user.is_string()) tokens[hash] = user.get<std::string>();
  }

  // Makes a token for a principal and rewrites the whole login file, so the token still works in a
  // later server on the same root. The token itself exists only in the return value.
  std::string Issue(const std::string& user) {
    const std::string token = RandomHex(32);
    // Held through the file write too, so two logins at once cannot leave the file with the older
    // set.
    std::lock_guard lock(mutex);
    tokens[Sha256Hex(token)] = user;
    json saved = json::object();
    for (const auto& [hash, who] : tokens) saved[hash] = who;
    std::string error;
    if (!AtomicFile::Write(tokensFile, saved.dump(), &error)) throw std::runtime_error("CloudStoreServer: " + error);
    return token;
  }

  // The user of the request's token; empty when it carries none the store issued.
  std::string UserOf(const httplib::Request& req) const {
    const std::string header = req.get_header_value("Authorization");
    if (!header.starts_with("Bearer ")) return {};
    std::lock_guard lock(mutex);
    // Only hashes are stored, so the presented token is hashed before the lookup; 7 is the length
    // of "Bearer ".
    auto it = tokens.find(Sha256Hex(header.substr(7)));
    return it == tokens.end() ? std::string() : it->second;
  }

  // The meta file decides whether an object exists: data without a readable meta file counts as
  // absent. A missing generation reads as 0, and metadata values that are not strings are skipped.
  std::optional<Object> Load(const std::string& path) const {
    std::error_code ec;
    if (!fs::is_regular_file(MetaFile(path), ec)) return std::nullopt;
    const json meta = json::parse(ReadAll(MetaFile(path)), nullptr, false);
    if (!meta.is_object()) return std::nullopt;
    Object o;
    o.data = ReadAll(DataFile(path));
    o.generation = meta.value("generation", int64_t{0});
    if (meta.contains("metadata") && meta["metadata"].is_object())
      for (const auto& [k, v] : meta["metadata"].items())
        if (v.is_string()) o.metadata[k] = v.get<std::string>();
    return o;
  }

  void Login(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    const Fault fault = TakeFault("/login");
    if (Misbehave(fault, res)) return;
    // Answers with the scripted user and a token that is not stored, so later requests carrying
    // that token get 401.
    if (fault.loginUser) {
      res.set_content(json{{"token", RandomHex(32)}, {"user", *fault.loginUser}}.dump(), "application/json");
      return;
    }
    const json body = json::parse(req.body, nullptr, false);
    // Damaged JSON, a missing field or a value of another type all become an empty id, which
    // IsUserId refuses with 400.
    const std::string user = body.is_object() && body.contains("user") && body["user"].is_string()
                                 ? body["user"].get<std::string>()
                                 : std::string();
    if (!IsUserId(user)) return Answer(res, 400, "a user id is 1 to 128 letters, digits, \"-\" or \"_\"");
    res.set_content(json{{"token", Issue(user)}, {"user", user}}.dump(), "application/json");
  }

  // The app's sign-in for a device without a social login: its token reaches only that device's own files.
  void DeviceLogin(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    if (Misbehave(TakeFault("/login/device"), res)) return;
    const json body = json::parse(req.body, nullptr, false);
    const std::string device = body.is_object() && body.contains("device") && body["device"].is_string()
                                   ? body["device"].get<std::string>()
                                   : std::string();
    if (!IsUserId(device)) return Answer(res, 400, "a device id is 1 to 128 letters, digits, \"-\" or \"_\"");
    // The prefix goes into the stored principal: device "abc" is kept as "device:abc", which Admit
    // tells apart from a user "abc".
    res.set_content(json{{"token", Issue(std::string(kDevicePrincipal) + device)}, {"device", device}}.dump(),
                    "application/json");
  }

  // The object path of a request, checked against its token; empty (answered) when refused.
  std::string Admit(const httplib::Request& req, httplib::Response& res) {
    // For a bucket named "main", "/b/main/o/saves/fb_42.bin" gives "saves/fb_42.bin". The checks
    // run in the order bucket, path, token, owner, so a malformed path gets 400 even without a
    // token.
    const std::string prefix = "/b/" + options.bucket + "/o/";
    if (!req.path.starts_with(prefix)) {
      Answer(res, 404, "no such bucket");
      return {};
    }
    const std::string path = req.path.substr(prefix.size());
    if (!IsObjectPath(path)) {
      Answer(res, 400, "not an object path");
      return {};
    }
    const std::string user = UserOf(req);
    if (user.empty()) {
      Answer(res, 401, "no valid token");
      return {};
    }
    if (user.starts_with(kDevicePrincipal)) {
      const std::string device = user.substr(kDevicePrincipal.size());
      const bool reads = req.method == "GET" || req.method == "HEAD";
      // Device "abc" may GET or HEAD "user_compensate/abc.json" and PUT
      // "user_data_upload/force_abc.bin"; anything else gets 403.
      if (!(reads && path == "user_compensate/" + device + ".json") &&
          !(req.method == "PUT" && path == "user_data_upload/force_" + device + ".bin")) {
        Answer(res, 403, "a device's sign-in reaches only its own gift file and forced upload");
        return {};
      }
      return path;
    }
    // User "42" reaches "fb_42.bin" but not "fb_43.bin". A path that names no owner is open to any
    // signed-in user.
    if (const std::string owner = OwnerOf(path); !owner.empty() && owner != user) {
      Answer(res, 403, "this path belongs to another user");
      return {};
    }
    return path;
  }

  // A fault's generation changes only the header, not the stored number. The checksum covers the
  // full data, so a client can notice a body that was cut short.
  void Describe(const Object& o, const Fault& fault, httplib::Response& res) {
    res.set_header("x-generation", fault.generation.empty() ? std::to_string(o.generation) : fault.generation);
    res.set_header("x-content-md5", Md5Hex(o.data));
    for (const auto& [k, v] : o.metadata) res.set_header(std::string(kMetaPrefix) + k, v);
  }

  // Serves HEAD as well, which the library routes to GET handlers. The fault is taken after Admit,
  // so a refused request does not use one up.
  void Get(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    const std::string path = Admit(req, res);
    if (path.empty()) return;
    const Fault fault = TakeFault(path);
    if (Misbehave(fault, res)) return;
    std::optional<Object> o = Load(path);
    if (!o) return Answer(res, 404, "no such object");
    Describe(*o, fault, res);
    if (req.method == "HEAD" || (fault.dropAfter < 0 && fault.lengthDelta == 0)) {
      res.set_content(o->data, "application/octet-stream");
      return;
    }
    // A misstated length leaves the connection useless for another answer.
    res.set_header("Connection", "close");
    // The provider runs after this method has returned, so it shares ownership of the data instead
    // of referring to a local.
    auto data = std::make_shared<std::string>(std::move(o->data));
    const int64_t size = static_cast<int64_t>(data->size());
    // With 100 bytes stored, a lengthDelta of 20 announces 120 and one of -30 announces 70; the
    // result cannot go below 0.
    const auto announced = static_cast<size_t>(std::max<int64_t>(0, size + fault.lengthDelta));
    res.set_content_provider(announced, "application/octet-stream",
                             [data, size, fault](size_t offset, size_t, httplib::DataSink& sink) {
                               const auto at = static_cast<int64_t>(offset);
                               int64_t end = size;
                               // With 100 bytes and dropAfter at 40, the first call sends bytes 0
                               // to 39. The next call starts at 40 and returns false, which ends
                               // the connection early.
                               if (fault.dropAfter >= 0) {
                                 if (at >= fault.dropAfter) return false;
                                 end = std::min(end, fault.dropAfter);
                               }
                               if (at >= end) return false;  // announced more than there is: the connection ends
                               // Announced fewer: everything goes at once, past the announced length.
                               return sink.write(data->data() + at, static_cast<size_t>(end - at));
                             });
  }

  void Put(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    const std::string path = Admit(req, res);
    if (path.empty()) return;
    const Fault fault = TakeFault(path);
    if (Misbehave(fault, res)) return;
    if (static_cast<int64_t>(req.body.size()) > options.maxObjectBytes)
      return Answer(res, 413, "larger than the limit of " + std::to_string(options.maxObjectBytes) + " bytes");
    std::map<std::string, std::string> metadata;
    int64_t metaBytes = 0;
    // Header names ignore case, so keys are stored in lower case: "X-Meta-Name" becomes "name".
    // The size counts keys without their prefix plus values, and a repeated header counts each
    // time although one value is kept.
    for (const auto& [name, value] : req.headers) {
      if (!Lower(name, kMetaPrefix)) continue;
      std::string key = name.substr(kMetaPrefix.size());
      for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      metaBytes += static_cast<int64_t>(key.size() + value.size());
      metadata[key] = value;
    }
    if (metaBytes > options.maxMetadataBytes)
      return Answer(res, 400, "metadata larger than " + std::to_string(options.maxMetadataBytes) + " bytes");

    // Held from the check until both files are written. Of two uploads that both say If-Match 3,
    // one makes generation 4 and the other then sees 4 and gets 412.
    std::lock_guard lock(writing);
    const std::optional<Object> now = Load(path);
    if (req.has_header("If-None-Match") && req.get_header_value("If-None-Match") == "*" && now)
      return Answer(res, 412, "the object exists");
    if (req.has_header("If-Match")) {
      const std::string want = req.get_header_value("If-Match");
      // An absent object fails If-Match too, whatever generation was asked for.
      if (!now || want != std::to_string(now->generation))
        return Answer(res, 412, "the object's generation is " + (now ? std::to_string(now->generation) : "none"));
    }
    // The first write makes generation 1, and each later one adds 1. Metadata is replaced as a
    // whole, not merged with the earlier set.
    Object next{req.body, (now ? now->generation : 0) + 1, metadata};
    std::error_code ec;
    fs::create_directories(DataFile(path).parent_path(), ec);
    json meta = {{"generation", next.generation}, {"metadata", next.metadata}};
    std::string error;
    // The data first: a meta file only ever describes data that is whole on disk.
    if (!AtomicFile::Write(DataFile(path), next.data, &error) || !AtomicFile::Write(MetaFile(path), meta.dump(), &error))
      return Answer(res, 500, error);
    Describe(next, fault, res);
    res.set_content(json{{"generation", next.generation}}.dump(), "application/json");
  }

  // Serves POST paths other than the two logins. A body is kept for Posted only when no fault
  // answered first.
  void AnswerPost(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    if (Misbehave(TakeFault(req.path), res)) return;
    Reply answer;
    {
      std::lock_guard lock(mutex);
      posted[req.path].push_back(req.body);
      auto it = answers.find(req.path);
      if (it == answers.end() || it->second.empty()) {
        answer = {404, "nothing is scripted here"};
      } else {
        answer = it->second.front();
        // The last answer stays in the queue: with A and B scripted, the requests get A, B, B and
        // so on.
        if (it->second.size() > 1) it->second.erase(it->second.begin());
      }
    }
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  }

  void Files(const httplib::Request& req, httplib::Response& res) {
    Record(req);
    const std::string name = req.path.substr(std::string_view("/files/").size());
    if (Misbehave(TakeFault(req.path), res)) return;
    std::error_code ec;
    // The object path rule also keeps requests inside the static folder. A refused name gets the
    // same 404 as a missing file.
    if (options.staticFolder.empty() || !IsObjectPath(name) || !fs::is_regular_file(options.staticFolder / name, ec))
      return Answer(res, 404, "no such file");
    res.set_content(ReadAll(options.staticFolder / name),
                    name.ends_with(".json") ? "application/json" : "application/octet-stream");
  }
};

// Prepares folders, logins and certificates before the listener starts, so a handler finds them
// complete. Each construction makes a new authority and replaces the PEM file, so clients must
// load it after this returns. Any failed step throws.
CloudStoreServer::CloudStoreServer(Options options) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.options = std::move(options);
  if (s.options.root.empty()) throw std::runtime_error("CloudStoreServer: no root folder");
  s.objects = s.options.root / "objects" / s.options.bucket;
  s.tokensFile = s.options.root / "logins.json";
  s.authority = s.options.root / "authority.pem";
  fs::create_directories(s.objects);
  s.LoadTokens();
  s.identity = std::make_unique<Identity>(s.options.certificateHost);
  std::string error;
  if (!AtomicFile::Write(s.authority, s.identity->AuthorityPem(), &error))
    throw std::runtime_error("CloudStoreServer: " + error);
  s.server = std::make_unique<httplib::SSLServer>(s.identity->cert, s.identity->key);
  if (!s.server->is_valid()) throw std::runtime_error("CloudStoreServer: cannot set up TLS");
  httplib::Server& server = *s.server;
  // A body one byte over the limit still reaches Put, which answers with its own 413 text; larger
  // ones are stopped by the library.
  server.set_payload_max_length(static_cast<size_t>(s.options.maxObjectBytes) + 1);
  server.Post("/login", [&s](const httplib::Request& req, httplib::Response& res) { s.Login(req, res); });
  server.Post("/login/device", [&s](const httplib::Request& req, httplib::Response& res) { s.DeviceLogin(req, res); });
  // The library takes the first matching route in the order they were added, so this pattern must
  // come after the two login paths.
  server.Post("/.*", [&s](const httplib::Request& req, httplib::Response& res) { s.AnswerPost(req, res); });
  server.Get("/files/.*", [&s](const httplib::Request& req, httplib::Response& res) { s.Files(req, res); });
  server.Get("/b/.*", [&s](const httplib::Request& req, httplib::Response& res) { s.Get(req, res); });
  server.Put("/b/.*", [&s](const httplib::Request& req, httplib::Response& res) { s.Put(req, res); });
  s.port = s.listener.Start(server, s.options.threads, s.options.port, "CloudStoreServer");
}

// Handlers refer to Impl, so the listener is stopped here, while all its members still exist.
// Setting the flag and waking the sleepers first cuts short any delay a fault has put a handler
// in.
CloudStoreServer::~CloudStoreServer() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  impl_->listener.Stop();
}

uint16_t CloudStoreServer::port() const { return static_cast<uint16_t>(impl_->port); }

std::string CloudStoreServer::Url(std::string_view path) const {
  // The address is fixed, so a client that checks names accepts the certificate only if
  // certificateHost is 127.0.0.1.
  return "https://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

std::string CloudStoreServer::BucketUrl() const { return Url("/b/" + impl_->options.bucket + "/o/"); }

const std::filesystem::path& CloudStoreServer::authorityFile() const { return impl_->authority; }

// The key depends on the route: bucket requests use the bare object path, such as
// "saves/fb_42.bin", while logins, files and other POSTs use the full request path, such as
// "/files/a.json". A new fault replaces the one already set for that key.
void CloudStoreServer::SetFault(const std::string& path, Fault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[path] = std::move(fault);
}

void CloudStoreServer::ClearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
}

// Replaces whatever is left of an earlier script. An empty list makes the path answer 404 again.
void CloudStoreServer::SetAnswers(const std::string& path, std::vector<Reply> answers) {
  std::lock_guard lock(impl_->mutex);
  impl_->answers[path] = std::move(answers);
}

std::vector<std::string> CloudStoreServer::Posted(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->posted.find(path);
  return it == impl_->posted.end() ? std::vector<std::string>{} : it->second;
}

// Reads from disk without a token, a fault or an entry in requests().
std::optional<CloudStoreServer::Object> CloudStoreServer::Read(const std::string& objectPath) const {
  return impl_->Load(objectPath);
}

// Stores data from the test's side under the same lock as Put, so a conditional upload sees the
// new generation. Existing metadata is dropped. False means a refused path or a failed file write.
bool CloudStoreServer::Write(const std::string& objectPath, const std::string& data) {
  Impl& s = *impl_;
  if (!IsObjectPath(objectPath)) return false;
  std::lock_guard lock(s.writing);
  const std::optional<Object> now = s.Load(objectPath);
  std::error_code ec;
  fs::create_directories(s.DataFile(objectPath).parent_path(), ec);
  const json meta = {{"generation", (now ? now->generation : 0) + 1}, {"metadata", json::object()}};
  return AtomicFile::Write(s.DataFile(objectPath), data) && AtomicFile::Write(s.MetaFile(objectPath), meta.dump());
}

std::vector<CloudStoreServer::Received> CloudStoreServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

// Gives a working token without a login request, so nothing is added to requests() and no login
// fault is used up.
std::string CloudStoreServer::IssueToken(const std::string& user) { return impl_->Issue(user); }

}  // namespace engine::testing
