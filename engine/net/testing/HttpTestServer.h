#pragma once
// A real HTTP server on 127.0.0.1 for tests: it serves the files of one folder (with Range answers), echoes
// POST bodies, and can be told to misbehave per path. It listens on a free port from construction to
// destruction; its answers come from its own threads. End the client's App first: a connection the client still
// keeps alive holds the server's end for up to a second.
//
//   engine::testing::HttpTestServer server(folder.path());
//   server.SetFault("/big.bin", {.dropAfter = 70000, .times = 1});
//   auto request = engine::Http::Get(server.Url("/big.bin"));
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::testing {

class HttpTestServer {
 public:
  // What a path does instead of answering plainly. Body counts are of the bytes this answer sends.
  struct Fault {
    int status = 0;            // answer this status with a short text body
    double delaySeconds = 0;   // wait before answering
    int64_t dropAfter = -1;    // close the connection after this many body bytes
    int64_t stallAfter = -1;   // after this many body bytes, wait for Release() or the server's end
    int64_t corruptAt = -1;    // flip every bit of the file's byte at this offset when it is sent
    bool ignoreRange = false;  // answer a Range request with the whole file
    bool chunked = false;      // send the whole file in chunks, with no length announced (other faults unused)
    int times = -1;            // the number of answers it applies to; -1: every one
  };

  struct Received {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string Header(std::string_view name) const;  // case-insensitive; empty when absent
  };

  struct Options {
    int threads = 32;  // answering at once; each connection kept alive holds one while it lasts
    bool tls = false;  // https with a fresh self-signed certificate, which no client trusts
  };

  explicit HttpTestServer(std::filesystem::path root) : HttpTestServer(std::move(root), Options{}) {}
  HttpTestServer(std::filesystem::path root, Options options);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  uint16_t port() const;
  // "http://127.0.0.1:<port>" + path (https with `tls`).
  std::string Url(std::string_view path) const;

  void SetFault(const std::string& path, Fault fault);
  // `from` answers 302 with `to` (a path of this server, or a whole address).
  void Redirect(const std::string& from, const std::string& to);
  // Ends every stall, now and later.
  void Release();

  // Every request so far, in order of arrival.
  std::vector<Received> requests() const;
  // Requests of a path so far (once they are answered or have begun to be).
  int RequestCount(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
