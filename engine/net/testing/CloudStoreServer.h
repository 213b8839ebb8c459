#pragma once
// The local cloud: a small object store over HTTPS on 127.0.0.1, for tests and for local play (tools/cloudstore).
// It keeps objects of one bucket in a folder, each with a generation it raises on every write, and custom
// metadata; serves the operators' static files; and stands in for the social login, handing a bearer token to a
// user id. Every object request carries a token; a path naming a user ("…/fb_<user>.<ext>") answers only that
// user's token. At start it makes its own certificate authority and a certificate for 127.0.0.1 signed by it, and
// writes the authority's certificate to `authorityFile()` for the client to trust. Tests can make a path misbehave.
//
//   engine::testing::CloudStoreServer cloud({.root = folder});
//   options.caFile = cloud.authorityFile();
//   engine::Http::Send(cloud.ObjectUrl("user_game_data/fb_7.bin"), options, done);
//
// Wire form: `GET|HEAD|PUT /b/<bucket>/o/<path>`, with `Authorization: Bearer <token>`; metadata travels as
// `x-meta-<key>` headers, the generation as `x-generation`, the content's MD5 as `x-content-md5`. A PUT may carry
// `If-Match: <generation>` or `If-None-Match: *` (412 when the object does not match). `POST /login` with
// {"user": id} answers {"token": …, "user": id}. `POST /login/device` with {"device": id} answers a token for a
// device without a social login, which reaches only "user_compensate/<id>.json" (read) and
// "user_data_upload/force_<id>.bin" (written). `GET /files/<name>` serves the static folder without a token.
// Any other POST answers what a test scripted for its path (SetAnswers).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::testing {

class CloudStoreServer {
 public:
  // What answers for a path do instead of answering plainly ("/login", or an object's path in the bucket).
  struct Fault {
    int status = 0;               // answer this status with a short text body
    double delaySeconds = 0;      // wait before answering
    int64_t dropAfter = -1;       // an object's body: close the connection after this many bytes
    int64_t lengthDelta = 0;      // an object's body: announce this many bytes more (or, negative, fewer) than sent
    std::string generation;       // answer this generation in place of the object's
    int64_t metadataBytes = 0;    // add a metadata value this long to the answer
    std::string redirectTo;       // answer 302 with this Location
    std::optional<std::string> loginUser;  // "/login": answer a token of no use for this user id, unchecked
    int times = -1;               // the number of answers it applies to; -1: every one
  };

  struct Options {
    std::filesystem::path root;         // objects and issued logins live here; created when missing
    std::filesystem::path staticFolder; // served under /files/; none when empty
    std::string bucket = "merge-islands";
    int64_t maxObjectBytes = int64_t{8} << 20;
    int64_t maxMetadataBytes = 8 << 10;  // all of a PUT's x-meta- headers together
    std::string certificateHost = "127.0.0.1";  // the name its certificate is made out to (an IP or a host name)
    uint16_t port = 0;                           // 0: a free port
    int threads = 8;
  };

  struct Object {
    std::string data;
    int64_t generation = 0;
    std::map<std::string, std::string> metadata;
  };

  struct Received {
    std::string method;
    std::string path;
    std::string authorization;
  };

  explicit CloudStoreServer(Options options);
  ~CloudStoreServer();
  CloudStoreServer(const CloudStoreServer&) = delete;
  CloudStoreServer& operator=(const CloudStoreServer&) = delete;

  uint16_t port() const;
  // "https://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;
  // The bucket's address, ending in "/": an object's address is this followed by its path.
  std::string BucketUrl() const;
  std::string ObjectUrl(std::string_view objectPath) const { return BucketUrl() + std::string(objectPath); }
  std::string LoginUrl() const { return Url("/login"); }
  std::string DeviceLoginUrl() const { return Url("/login/device"); }
  std::string FilesUrl() const { return Url("/files/"); }
  // The authority's certificate (PEM), inside the root.
  const std::filesystem::path& authorityFile() const;

  void SetFault(const std::string& path, Fault fault);
  void ClearFaults();

  // Scripted answers to POSTs at a path other than "/login" (a developer server's "/zenkor/zenkor/verify"): each
  // request takes the next answer, the last one repeating; a path with none answers 404. A fault at the path
  // comes first.
  struct Reply {
    int status = 200;
    std::string body;
  };
  void SetAnswers(const std::string& path, std::vector<Reply> answers);
  // The bodies POSTed to such a path, in order of arrival.
  std::vector<std::string> Posted(const std::string& path) const;

  // What the store holds for an object path now.
  std::optional<Object> Read(const std::string& objectPath) const;
  // Stores an object as a write would (the operators' files a test sets out); false for a path the store refuses.
  bool Write(const std::string& objectPath, const std::string& data);
  // Every request so far, in order of arrival.
  std::vector<Received> requests() const;
  // A token for a user as the login endpoint would issue it.
  std::string IssueToken(const std::string& user);

  // Ids a login accepts, and so the only ones a path may name: letters, digits, "-" and "_", 1 to 128 of them.
  static bool IsUserId(std::string_view id);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
