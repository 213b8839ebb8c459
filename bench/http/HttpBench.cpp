// 100 parallel GETs of 64 KB from a loopback server, as a burst of small downloads at start-up would be: wall
// time per burst and per request, and the client's CPU per request (main thread and network worker together).
// The server runs in a child process forked before any thread exists, so its CPU is not counted.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/net/Http.h"
#include "engine/net/testing/HttpTestServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRequests = 100;
constexpr size_t kBytes = 64 * 1024;
constexpr int kRounds = 30;

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

double ProcessCpu() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The child: serves the folder until the parent closes its end of `stop`.
int Serve(const fs::path& folder, int portPipe, int stop) {
  engine::testing::HttpTestServer server(folder, {.threads = kRequests + 8});
  const uint16_t port = server.port();
  if (write(portPipe, &port, sizeof port) != sizeof port) return 1;
  char c;
  while (read(stop, &c, 1) > 0) {
  }
  return 0;
}

struct Round {
  double wall, cpu, mainCpu;
  int frames;
};

// One burst, frames stepped every millisecond until every request has ended. False if one failed.
bool Burst(engine::App& app, const std::string& url, Round& out) {
  const double wall0 = Now(), cpu0 = ProcessCpu(), main0 = ThreadCpu();
  std::vector<std::shared_ptr<engine::HttpRequest>> requests;
  for (int i = 0; i < kRequests; ++i) requests.push_back(engine::Http::Get(url));
  int frames = 0;
  while (!std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); })) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    app.Step();
    ++frames;
  }
  out = {Now() - wall0, ProcessCpu() - cpu0, ThreadCpu() - main0, frames};
  for (const auto& r : requests)
    if (!r->error().empty() || r->body().size() != kBytes) {
      std::fprintf(stderr, "request failed: %s (%zu bytes)\n", r->error().c_str(), r->body().size());
      return false;
    }
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("bench_http_" + std::to_string(getpid()));
  fs::create_directories(folder);
  {
    std::string bytes(kBytes, '\0');
    for (size_t i = 0; i < kBytes; ++i) bytes[i] = static_cast<char>(i * 7);
    std::ofstream(folder / "blob.bin", std::ios::binary) << bytes;
  }
  int portPipe[2], stopPipe[2];
  if (pipe(portPipe) != 0 || pipe(stopPipe) != 0) return 1;
  const pid_t child = fork();
  if (child == 0) {
    close(portPipe[0]);
    close(stopPipe[1]);
    _exit(Serve(folder, portPipe[1], stopPipe[0]));
  }
  close(portPipe[1]);
  close(stopPipe[0]);
  uint16_t port = 0;
  if (read(portPipe[0], &port, sizeof port) != sizeof port) return 1;
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/blob.bin";

  int status = 0;
  {
    engine::App app;
    std::vector<double> wall, cpu, mainCpu, frames;
    Round round{};
    bool ok = Burst(app, url, round);  // warm-up: connections made, caches filled
    for (int i = 0; ok && i < kRounds; ++i) {
      ok = Burst(app, url, round);
      wall.push_back(round.wall);
      cpu.push_back(round.cpu);
      mainCpu.push_back(round.mainCpu);
      frames.push_back(round.frames);
    }
    if (!ok) {
      status = 1;
    } else {
      std::printf("%d parallel GETs of %zu KB from 127.0.0.1, median of %d bursts (frames every 1 ms):\n", kRequests,
                  kBytes / 1024, kRounds);
      std::printf("  wall per burst          %8.2f ms  (best %.2f ms, %.0f frames)\n", Median(wall) * 1e3,
                  *std::min_element(wall.begin(), wall.end()) * 1e3, Median(frames));
      std::printf("  wall per request        %8.1f us\n", Median(wall) * 1e6 / kRequests);
      std::printf("  client CPU per request  %8.1f us  (main thread %.1f us)\n", Median(cpu) * 1e6 / kRequests,
                  Median(mainCpu) * 1e6 / kRequests);
    }
  }
  close(stopPipe[1]);
  waitpid(child, nullptr, 0);
  fs::remove_all(folder);
  return status;
}
