/*
 * Runs real HTTP exchanges over loopback sockets and checks what the requesting code sees of them.
 * The fixture writes files into a temporary folder, a test server answers from it, and faults set
 * by path make that server stall, drop, delay or change its answers. A test sends a request and
 * then steps the App by hand until a condition holds, because byte counts and callbacks reach it
 * only through those steps. Two further tests make their own App and server, since they need TLS
 * or must end the App midway. Answers the test server cannot give come from a raw socket that
 * repeats fixed bytes.
 */
#include "engine/net/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/testing/HttpTestServer.h"
#include "engine/time/Time.h"
#include "engine/core/testing/StepUntil.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::HttpTestServer;

// The same size gives the same bytes, and a shorter pattern is the start of a longer one. The term
// i / 251 keeps the sequence from repeating every 256 bytes: byte 0 is 0, byte 1 is 131, byte 2 is
// 262 & 0xff = 6, but byte 256 is 1, not 0 again. A piece written at the wrong offset therefore
// shows up in a comparison.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
  return bytes;
}

// A file that cannot be opened reads as an empty string, so a missing download fails the
// comparison with its expected bytes instead of throwing.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The process id keeps test processes running side by side apart, the serial keeps folders within
// one process apart. Whatever an earlier process with the same id left behind is removed first.
// The folder out/ has to be made here because a download does not create its file's folder.
fs::path FreshFolder() {
  static std::atomic<int> serial{0};
  fs::path folder = fs::temp_directory_path() / ("http_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::remove_all(folder);
  fs::create_directories(folder / "www");
  fs::create_directories(folder / "out");
  return folder;
}

// Error lines logged while it lives.
class LoggedErrors {
 public:
  LoggedErrors() {
    id_ = Log::AddListener([this](LogLevel level, std::string_view text) {
      if (level < LogLevel::Error) return;
      // Guards against a line logged from another thread while the test reads the list.
      std::lock_guard lock(mutex_);
      lines_.emplace_back(text);
    });
  }
  // The listener holds a pointer to this object, so it has to go before the members it writes to
  // do.
  ~LoggedErrors() { Log::RemoveListener(id_); }
  // Returns a copy, so the caller can look through it without holding the lock.
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  int id_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// A server on 127.0.0.1 that answers each connection with the same bytes, as given, and closes it: the answers
// a hostile server sends, which a well-behaved test server never would.
class RawAnswers {
 public:
  explicit RawAnswers(std::string answer) : answer_(std::move(answer)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname below then tells
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Listening starts before the constructor returns, so a client may connect even if the thread
    // has not reached its accept yet. Nothing is started when one of these calls fails, so the
    // exception leaves no thread behind.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 4) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("no loopback port");
    port_ = ntohs(address.sin_port);
    // Started last, since the thread reads the descriptor and the answer without a lock; neither
    // changes afterwards.
    thread_ = std::thread([this] {
      // One connection is served at a time. A negative result from accept, which the destructor
      // brings about, ends the thread.
      for (int client; (client = ::accept(fd_, nullptr, nullptr)) >= 0;) {
        std::string request;
        char buffer[4096];
        // Reads up to the blank line that ends the request's headers, or until the client closes.
        // The marker may be split between two reads, so the search covers all the text gathered so
        // far.
        for (ssize_t n; request.find("\r\n\r\n") == std::string::npos && (n = ::read(client, buffer, sizeof buffer)) > 0;)
          request.append(buffer, static_cast<size_t>(n));
        // One write may take only part of a long answer, so each round goes on from what has been
        // sent.
        for (size_t sent = 0; sent < answer_.size();) {
          ssize_t n = ::write(client, answer_.data() + sent, answer_.size() - sent);
          if (n <= 0) break;
          sent += static_cast<size_t>(n);
        }
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
      }
    });
  }
  ~RawAnswers() {
    ::shutdown(fd_, SHUT_RDWR);  // ends the waiting accept
    // The descriptor is closed only after the thread has ended; closed earlier, its number could
    // be given to another socket while the thread still accepts on it.
    thread_.join();
    ::close(fd_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  std::string answer_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// Served files in www/, downloads into out/. Frames are stepped by hand; the worker runs on its own.
class HttpTest : public ::testing::Test {
 protected:
  // The folder is declared before the server, so www/ exists when the server is built. Tests add
  // more files later, while it is running.
  HttpTest() : folder_(FreshFolder()), server_(folder_ / "www") {
    Serve("hello.txt", "hello, w\xc3\xb6rld");
    Serve("blob.bin", blob_);
  }
  // Stalled answers are let go before the members are destroyed, so no connection is still held
  // back when the App and the server end. The error code keeps a failed removal from throwing out
  // of a destructor.
  ~HttpTest() override {
    server_.Release();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  void Serve(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / "www" / name, std::ios::binary) << bytes;
  }
  fs::path Out(const std::string& name) const { return folder_ / "out" / name; }

  // The result tells whether the condition came true. Tests that go on to rely on it assert it.
  bool RunUntil(const std::function<bool()>& done) { return engine::testing::StepUntil(app_, done); }
  // Hands the request back so that a send can be wrapped in one expression. A request that does
  // not end is recorded as a failure with its address, and the test goes on to its other checks.
  std::shared_ptr<HttpRequest> Finish(std::shared_ptr<HttpRequest> r) {
    EXPECT_TRUE(RunUntil([&] { return r->isDone(); })) << r->url();
    return r;
  }

  // 200000 bytes stay under the default limit of 256 * 1024 = 262144, so a plain Get fetches the
  // file whole.
  const std::string blob_ = Pattern(200000);
  fs::path folder_;
  HttpTestServer server_;
  App app_;  // ended first: its worker goes before the server
};

TEST_F(HttpTest, GetsTextAndBytesWithStatusAndHeaders) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xff
  // escape.
  Serve("bad.txt", "a\xff" "b");
  auto text = Http::Get(server_.Url("/hello.txt"));
  auto bytes = Http::Get(server_.Url("/blob.bin"));
  auto bad = Http::Get(server_.Url("/bad.txt"));
  // All three are already running; the steps taken for the first one move the others along too.
  for (auto* r : {&text, &bytes, &bad}) Finish(*r);

  EXPECT_EQ(text->error(), "");
  EXPECT_EQ(text->status(), 200);
  EXPECT_EQ(text->text(), "hello, w\xc3\xb6rld");
  EXPECT_EQ(text->Header("content-type"), "text/plain");
  EXPECT_EQ(bytes->error(), "");
  EXPECT_EQ(Text(bytes->body()), blob_);
  EXPECT_EQ(bytes->Header("Content-Length"), std::to_string(blob_.size()));
  EXPECT_EQ(bytes->bytesReceived(), static_cast<int64_t>(blob_.size()));
  EXPECT_EQ(bytes->expectedBytes(), static_cast<int64_t>(blob_.size()));
  EXPECT_EQ(bytes->progress(), 1.0f);
  // The lone 0xff is ill-formed UTF-8 and comes out as the three bytes of U+FFFD, with its
  // neighbours untouched.
  EXPECT_EQ(bad->text(), "a\xef\xbf\xbd" "b");
}

TEST_F(HttpTest, ParallelRequestsEachGetTheirOwnBody) {
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < 24; ++i) {
    // Each file differs in length and in where it starts in the pattern: file 0 has 1000 bytes
    // from byte 0, file 1 has 1977 - 1 = 1976 bytes from byte 1. Bodies swapped or mixed between
    // requests cannot pass.
    Serve("f" + std::to_string(i), Pattern(1000 + 977 * i).substr(static_cast<size_t>(i)));
    requests.push_back(Http::Get(server_.Url("/f" + std::to_string(i))));
  }
  ASSERT_TRUE(RunUntil([&] { return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->isDone(); }); }));
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(requests[i]->error(), "") << i;
    EXPECT_EQ(Text(requests[i]->body()), Pattern(1000 + 977 * i).substr(static_cast<size_t>(i))) << i;
  }
}

TEST_F(HttpTest, DownloadKeepsThePartialNameUntilComplete) {
  // The server sends 50000 bytes and then holds the connection until Release, which keeps the
  // download halfway for as long as the checks take.
  server_.SetFault("/blob.bin", {.stallAfter = 50000});
  const fs::path target = Out("blob.out");
  auto r = Http::Download(server_.Url("/blob.bin"), target, /*resume=*/false);
  ASSERT_TRUE(RunUntil([&] { return r->bytesReceived() >= 50000; }));
  EXPECT_FALSE(r->isDone());
  EXPECT_EQ(r->expectedBytes(), 200000);
  // 50000 of 200000 bytes.
  EXPECT_FLOAT_EQ(r->progress(), 0.25f);
  EXPECT_FALSE(fs::exists(target));
  // The size is checked without waiting: bytes that the main thread has been told of must already
  // be in the partial file.
  EXPECT_EQ(fs::file_size(Http::PartialPath(target)), 50000u);

  server_.Release();
  Finish(r);
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(ReadFile(target), blob_);
  EXPECT_FALSE(fs::exists(Http::PartialPath(target)));
  EXPECT_TRUE(r->body().empty());
}

TEST_F(HttpTest, ResumeAfterADroppedConnectionGivesTheSameBytes) {
  for (bool serverIgnoresRange : {false, true}) {
    SCOPED_TRACE(serverIgnoresRange ? "whole body again" : "range answered");
    // Each pass has its own target, so the second does not start from files the first one left.
    const fs::path target = Out(serverIgnoresRange ? "whole.out" : "range.out");
    // The fault is used up by one request, so the next one to this path is answered normally.
    server_.SetFault("/blob.bin", {.dropAfter = 70000, .times = 1});
    auto first = Finish(Http::Download(server_.Url("/blob.bin"), target, /*resume=*/true));
    EXPECT_NE(first->error(), "");
    // The headers came before the connection dropped, so the status is that of a good answer and
    // only the error tells of the failure.
    EXPECT_EQ(first->status(), 200);
    EXPECT_FALSE(fs::exists(target));
    ASSERT_EQ(fs::file_size(Http::PartialPath(target)), 70000u);

    if (serverIgnoresRange) server_.SetFault("/blob.bin", {.ignoreRange = true, .times = 1});
    auto second = Finish(Http::Download(server_.Url("/blob.bin"), target, /*resume=*/true));
    EXPECT_EQ(second->error(), "");
    EXPECT_EQ(second->status(), serverIgnoresRange ? 200 : 206);
    // The client asks for the rest in both passes; it cannot know beforehand that a server will
    // ignore the range.
    EXPECT_EQ(server_.requests().back().Header("Range"), "bytes=70000-");
    // With a 206 this is 70000 kept plus 130000 received. With a 200 the whole body comes again
    // and the count starts over, instead of reaching 270000.
    EXPECT_EQ(second->bytesReceived(), 200000);
    EXPECT_EQ(ReadFile(target), blob_);
    EXPECT_FALSE(fs::exists(Http::PartialPath(target)));
  }
}

// The first case fails in the middle of a good body, the other two bring an error page that must
// not replace the file. The old content has to survive all three, one after another.
TEST_F(HttpTest, AFailedDownloadLeavesTheOldFileAndNoPartial) {
  struct Case {
    const char* name;
    HttpTestServer::Fault fault;
    long status;
  } cases[] = {
      {"dropped", {.dropAfter = 1000}, 200},
      {"not found", {.status = 404}, 404},
      {"server error", {.status = 500}, 500},
  };
  const fs::path target = Out("kept.out");
  std::ofstream(target) << "old";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetFault("/blob.bin", c.fault);
    auto r = Finish(Http::Download(server_.Url("/blob.bin"), target, /*resume=*/false));
    EXPECT_NE(r->error(), "");
    EXPECT_EQ(r->status(), c.status);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_FALSE(fs::exists(Http::PartialPath(target)));
  }
}

TEST_F(HttpTest, PostSendsItsBodyAndHeaders) {
  const std::string json = R"({"ad_type":"reward","value":0.25})";
  auto r = Finish(Http::Post(server_.Url("/app-event/v1/events"), json,
                             {{"Content-Type", "application/json"}, {"X-API-Key", "0123456789abcdef0123456789abcdef"}}));
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(), json);  // the server echoes it
  auto got = server_.requests();
  // Exactly one request reached the server, so nothing was sent ahead of the POST or repeated
  // after it.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].path, "/app-event/v1/events");
  EXPECT_EQ(got[0].body, json);
  EXPECT_EQ(got[0].Header("content-type"), "application/json");
  EXPECT_EQ(got[0].Header("X-API-Key"), "0123456789abcdef0123456789abcdef");
}

TEST_F(HttpTest, ErrorStatusesEndWithTheStatusAndItsText) {
  server_.SetFault("/busy", {.status = 503});
  server_.SetFault("/broken", {.status = 500});
  // The first path needs no fault because no such file is served; the other two get their status
  // from the faults above.
  struct Case {
    const char* path;
    long status;
    const char* error;
    const char* body;
  } cases[] = {
      {"/missing.txt", 404, "HTTP/1.1 404 Not Found", "not found"},
      {"/broken", 500, "HTTP/1.1 500 Internal Server Error", "status 500"},
      {"/busy", 503, "HTTP/1.1 503 Service Unavailable", "status 503"},
  };
  for (const auto& c : cases) {
    auto r = Finish(Http::Get(server_.Url(c.path)));
    EXPECT_EQ(r->status(), c.status) << c.path;
    EXPECT_EQ(r->error(), c.error) << c.path;
    EXPECT_EQ(r->text(), c.body) << c.path;
  }
}

TEST_F(HttpTest, RedirectsAreFollowedWithinLimits) {
  server_.Redirect("/old", "/hello.txt");
  server_.Redirect("/ping", "/pong");
  server_.Redirect("/pong", "/ping");
  server_.Redirect("/elsewhere", "ftp://127.0.0.1/hello.txt");

  auto moved = Finish(Http::Get(server_.Url("/old")));
  EXPECT_EQ(moved->error(), "");
  EXPECT_EQ(moved->status(), 200);
  EXPECT_EQ(moved->text(), "hello, w\xc3\xb6rld");

  auto loop = Finish(Http::Get(server_.Url("/ping")));
  EXPECT_NE(loop->error().find("redirects"), std::string::npos) << loop->error();
  EXPECT_EQ(loop->status(), 302);
  // The default allows 10 redirects, so the first request and 10 followed ones make 11. The last
  // answer is again a 302, which is the status the request ends with.
  EXPECT_EQ(server_.RequestCount("/ping") + server_.RequestCount("/pong"), 11);

  auto away = Finish(Http::Get(server_.Url("/elsewhere")));
  EXPECT_NE(away->error(), "");
  // The redirect to ftp names the same file, so following it in any form over HTTP would have
  // raised this count.
  EXPECT_EQ(server_.RequestCount("/hello.txt"), 1);  // only the first redirect's
}

TEST_F(HttpTest, ATimeLimitEndsASilentOrStalledRequest) {
  server_.SetFault("/slow", {.delaySeconds = 60});
  server_.SetFault("/blob.bin", {.stallAfter = 1000});
  struct Case {
    const char* path;
    long status;
  } cases[] = {{"/slow", 0}, {"/blob.bin", 200}};
  // The limit covers the whole request, so it ends both a server that never answers and one that
  // stops within the body. Status 0 means no headers came; 200 means they did, before the stall.
  for (const auto& c : cases) {
    HttpOptions options;
    options.timeoutSeconds = 0.3;
    auto r = Finish(Http::Send(server_.Url(c.path), options));
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << c.path << ": " << r->error();
    EXPECT_EQ(r->status(), c.status) << c.path;
  }
}

TEST_F(HttpTest, ARefusedConnectionEndsWithAnError) {
  std::string url;
  {
    // Lives only long enough to be given a port. Once it is gone nothing listens there, and the
    // address kept in url is refused.
    HttpTestServer gone(folder_ / "www");
    url = gone.Url("/hello.txt");
  }
  auto r = Finish(Http::Get(url));
  EXPECT_NE(r->error(), "");
  EXPECT_EQ(r->status(), 0);
}

TEST_F(HttpTest, ABodyOverTheLimitEndsTheRequest) {
  HttpOptions memory;
  memory.maxBytes = 1000;
  HttpOptions file = memory;
  file.file = Out("capped.out");
  // With a length announced, the headers already show 200000 against a limit of 1000. A chunked
  // answer gives no length, so there the limit can only be noticed while bytes arrive. Both have
  // to end with the same error.
  for (bool announced : {true, false}) {
    SCOPED_TRACE(announced ? "length announced" : "chunked");
    for (const HttpOptions& options : {memory, file}) {
      server_.SetFault("/blob.bin", {.chunked = !announced});
      auto r = Finish(Http::Send(server_.Url("/blob.bin"), options));
      EXPECT_EQ(r->error(), "The response is larger than the limit of 1000 bytes");
      EXPECT_EQ(r->status(), 200);
      // The bytes taken in before the limit struck are not handed out, even for a request into
      // memory.
      EXPECT_TRUE(r->body().empty());
    }
    EXPECT_FALSE(fs::exists(file.file));
    EXPECT_FALSE(fs::exists(Http::PartialPath(file.file)));
  }
}

TEST_F(HttpTest, EachCallerSetsItsLimitAndADocumentsIsTheOneLeftUnset) {
  // 300000 lies between the document limit of 262144 and the picture limit of 4194304, so the same
  // file fails under one and passes under the other.
  Serve("large.bin", Pattern(300'000));
  auto capped = Finish(Http::Get(server_.Url("/blob.bin"), 1000, {}));
  EXPECT_EQ(capped->error(), "The response is larger than the limit of 1000 bytes");
  auto unset = Finish(Http::Get(server_.Url("/large.bin")));
  EXPECT_EQ(unset->error(), "The response is larger than the limit of " + std::to_string(kHttpDocumentBytes) + " bytes");
  auto picture = Finish(Http::Get(server_.Url("/large.bin"), kHttpPictureBytes, {}));
  EXPECT_EQ(picture->error(), "");
  EXPECT_EQ(picture->body().size(), 300'000u);
}

TEST_F(HttpTest, AnswersNoCallerCanUseEndWithAnError) {
  // Ten bytes, to agree with the third answer, which claims to carry on at byte 10. That answer
  // declares 20 bytes in all, so 10 more are due, but it sends 100000 and no Content-Length that
  // would stop the reading sooner.
  const std::string part = "0123456789";
  struct Case {
    const char* name;
    std::string answer;
    bool resumed;  // a download that carries on from the first ten bytes
    const char* error;
  } cases[] = {
      {"a redirect without a Location", "HTTP/1.1 302 Found\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved", false,
       "without a Location"},
      {"part of a body to a request for all of it",
       "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-4/10\r\nContent-Length: 5\r\nConnection: close\r\n\r\n01234",
       false, "to a request for all of it"},
      {"a resumed body past its declared total",
       "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 10-19/20\r\nConnection: close\r\n\r\n" +
           std::string(100'000, 'x'),
       true, "more than the 20 bytes it declared in all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawAnswers server(c.answer);
    const fs::path target = Out("raw.out");
    std::ofstream(Http::PartialPath(target), std::ios::binary) << part;
    auto r = Finish(c.resumed ? Http::Download(server.Url("/f"), target, /*resume=*/true) : Http::Get(server.Url("/f")));
    EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
    EXPECT_FALSE(fs::exists(target));
    if (c.resumed) {
      EXPECT_LE(fs::file_size(Http::PartialPath(target)), 20u) << "nothing past the total is kept";
    }
  }
}

TEST_F(HttpTest, AChunkedBodyArrivesWholeWithoutAKnownLength) {
  server_.SetFault("/blob.bin", {.chunked = true});
  auto r = Finish(Http::Download(server_.Url("/blob.bin"), Out("chunked.out"), /*resume=*/false));
  EXPECT_EQ(r->error(), "");
  // The length stays unknown even after the body is complete.
  EXPECT_EQ(r->expectedBytes(), -1);
  EXPECT_EQ(ReadFile(Out("chunked.out")), blob_);
}

TEST_F(HttpTest, ACallbackMayStartTheNextRequest) {
  std::vector<std::string> texts;
  // The callback sends a copy of itself with each new request and refers to the variable it is
  // stored in, so that variable has to outlive the chain. The returned handles are dropped, which
  // does not stop the requests. After the fifth text no further request is sent.
  std::function<void(HttpRequest&)> next = [&](HttpRequest& done) {
    texts.push_back(done.text());
    if (texts.size() < 5) Http::Get(server_.Url("/hello.txt"), next);
  };
  Http::Get(server_.Url("/hello.txt"), next);
  ASSERT_TRUE(RunUntil([&] { return texts.size() == 5; }));
  for (const auto& t : texts) EXPECT_EQ(t, "hello, w\xc3\xb6rld");
}

TEST_F(HttpTest, AbortEndsAtOnceAndCallsBackInTheNextFrame) {
  server_.SetFault("/blob.bin", {.stallAfter = 1000});
  struct Case {
    const char* name;
    bool toFile;
    bool resume;
  } cases[] = {{"into memory", false, false}, {"to a file", true, false}, {"resumable", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpOptions options;
    if (c.toFile) options.file = Out(std::string(c.name) + ".out");
    options.resume = c.resume;
    int calls = 0;
    auto r = Http::Send(server_.Url("/blob.bin"), options, [&](HttpRequest&) { ++calls; });
    // Waits until the body has begun, so the abort meets a transfer that is under way and, for a
    // file, a partial file with bytes in it.
    ASSERT_TRUE(RunUntil([&] { return r->bytesReceived() >= 1000; }));
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Request aborted");
    // The request is done, but its callback has not run inside Abort; the next step runs it.
    EXPECT_EQ(calls, 0);
    app_.Step();
    EXPECT_EQ(calls, 1);
    // A second abort of a finished request must not bring a second callback.
    r->Abort();
    app_.RunFrames(3);
    EXPECT_EQ(calls, 1);
    if (!c.toFile) continue;
    const fs::path partial = Http::PartialPath(options.file);
    if (c.resume) {
      EXPECT_EQ(fs::file_size(partial), 1000u);
    } else {
      // The worker removes the partial file in its own time after the abort, so this waits for it.
      EXPECT_TRUE(RunUntil([&] { return !fs::exists(partial); }));
    }
    EXPECT_FALSE(fs::exists(options.file));
  }
}

TEST_F(HttpTest, AddressesOtherThanHttpAreRefusedUnfetched) {
  const std::string port = std::to_string(server_.port());
  // The ftp address and the one without a scheme name the test server's real port, so fetching
  // them would leave a request in its list. The last two are a scheme cut short and an empty
  // address.
  for (std::string url : {"ftp://127.0.0.1:" + port + "/hello.txt", std::string("file:///etc/hostname"),
                          std::string("gopher://127.0.0.1/"), std::string("javascript:alert(1)"),
                          std::string("127.0.0.1:" + port + "/hello.txt"), std::string("http:/"), std::string()}) {
    SCOPED_TRACE(url);
    // Made anew for each address, so the count of one line below belongs to this address alone.
    LoggedErrors errors;
    int calls = 0;
    HttpRequest* called = nullptr;
    auto r = Http::Get(url, [&](HttpRequest& done) {
      ++calls;
      called = &done;
    });
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Refused address (only http and https are fetched): " + url);
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find(r->error()), std::string::npos);
    // Although the request was refused within Get, its callback waits for a frame step like any
    // other.
    EXPECT_EQ(calls, 0);
    app_.RunFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(called, r.get());
  }
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(Http::IsWebAddress("HTTPS://example.org/"));
}

TEST_F(HttpTest, CompletionsRunOnTheMainThreadInTheUpdateSlot) {
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> order;
  // Entries carry the frame number, so the order is compared within the one frame in which the
  // request ended.
  app_.AddStep(Slot::Start, [&] { order.push_back("start " + std::to_string(Time::frameCount())); });
  app_.AddStep(Slot::Routines, [&] { order.push_back("routines " + std::to_string(Time::frameCount())); });
  int frameOfEnd = -1;
  bool onMain = false;
  auto r = Http::Get(server_.Url("/hello.txt"), [&](HttpRequest&) {
    onMain = std::this_thread::get_id() == mainThread;
    frameOfEnd = Time::frameCount();
    order.push_back("done " + std::to_string(frameOfEnd));
  });
  Finish(r);
  // Still -1 if the callback never ran.
  ASSERT_GE(frameOfEnd, 1);
  EXPECT_TRUE(onMain);
  const std::string f = std::to_string(frameOfEnd);
  // An entry that is absent gives the size of the list. The last check below shows that the
  // routines entry exists, and the two before it then prove the others do, as each lies ahead of
  // it.
  auto at = [&](const std::string& entry) { return std::find(order.begin(), order.end(), entry) - order.begin(); };
  EXPECT_LT(at("start " + f), at("done " + f));
  EXPECT_LT(at("done " + f), at("routines " + f));
  EXPECT_LT(at("routines " + f), static_cast<long>(order.size()));
}

TEST_F(HttpTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  LoggedErrors errors;
  bool second = false;
  auto a = Http::Get(server_.Url("/hello.txt"), [](HttpRequest&) { throw std::runtime_error("bad row"); });
  auto b = Http::Get(server_.Url("/hello.txt"), [&](HttpRequest&) { second = true; });
  // Waits for both, as either request may end first.
  ASSERT_TRUE(RunUntil([&] { return a->isDone() && second; }));
  auto lines = errors.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("bad row"), std::string::npos) << lines[0];
}

TEST_F(HttpTest, StreamedPiecesArriveEachFrameAndAreNotKept) {
  server_.SetFault("/blob.bin", {.stallAfter = 30000});
  const auto mainThread = std::this_thread::get_id();
  std::string got;
  bool allOnMain = true;
  HttpOptions options;
  // No lock is needed around the string, because the pieces are handed over on the main thread,
  // which the flag checks for each piece.
  options.onData = [&](std::span<const uint8_t> piece) {
    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    got.append(piece.begin(), piece.end());
  };
  auto r = Http::Send(server_.Url("/blob.bin"), options);
  ASSERT_TRUE(RunUntil([&] { return got.size() >= 30000; }));
  EXPECT_EQ(got.size(), 30000u);
  EXPECT_FALSE(r->isDone());
  server_.Release();
  Finish(r);
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(got, blob_);
  EXPECT_TRUE(r->body().empty());
  EXPECT_TRUE(allOnMain);
}

TEST_F(HttpTest, ASecondDownloadToTheSameFileIsRefused) {
  // Not a byte of the body is sent, so the first download holds its target while the second one
  // tries.
  server_.SetFault("/blob.bin", {.stallAfter = 0});
  const fs::path target = Out("one.out");
  auto first = Http::Download(server_.Url("/blob.bin"), target, false);
  auto second = Http::Download(server_.Url("/hello.txt"), target, false);
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(second->error(), "Another download is writing " + target.string());
  EXPECT_FALSE(first->isDone());
  first->Abort();
  // Sent with no frame step after the abort: a download that was aborted must not keep the next
  // one from using the same file.
  auto third = Finish(Http::Download(server_.Url("/hello.txt"), target, false));
  EXPECT_EQ(third->error(), "");
  EXPECT_EQ(ReadFile(target), "hello, w\xc3\xb6rld");
}

TEST(HttpTls, AnUntrustedCertificateIsRefusedBeforeAnyRequest) {
  const fs::path folder = FreshFolder();
  std::ofstream(folder / "www" / "hello.txt") << "hello";
  HttpTestServer server(folder / "www", {.tls = true});
  {
    App app;
    // No extra authority is given, so the server's certificate has to stand up against the
    // system's own, and does not.
    auto r = Http::Get(server.Url("/hello.txt"));
    ASSERT_TRUE(engine::testing::StepUntil(app, [&] { return r->isDone(); }));
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
    EXPECT_EQ(r->status(), 0);
  }
  // The refusal comes during the handshake, before the request's path or headers are sent.
  EXPECT_EQ(server.RequestCount("/hello.txt"), 0);
  fs::remove_all(folder);
}

TEST(HttpAppEnd, EndingTheAppDropsRunningTransfersUncalled) {
  const fs::path folder = FreshFolder();
  std::ofstream(folder / "www" / "blob.bin", std::ios::binary) << Pattern(100000);
  HttpTestServer server(folder / "www");
  server.SetFault("/blob.bin", {.stallAfter = 5000});
  int calls = 0;
  const fs::path target = folder / "out" / "blob.out";
  {
    App app;
    auto r = Http::Download(server.Url("/blob.bin"), target, false, [&](HttpRequest&) { ++calls; });
    // The result is not used here; the assertion on the byte count below covers it.
    engine::testing::StepUntil(app, [&] { return r->bytesReceived() >= 5000; });
    ASSERT_EQ(r->bytesReceived(), 5000);
  }
  // These checks follow the end of the App directly, without waiting: by then the callback can no
  // longer run and the partial file must already be gone.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(Http::PartialPath(target)));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
