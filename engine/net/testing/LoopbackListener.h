#pragma once
// The listening side of a test server on 127.0.0.1: its answering threads, its port and the thread that runs its
// loop, started once its routes are set and stopped before its state goes.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::testing {

class LoopbackListener {
 public:
  // Binds `port` (0: a free one), runs `afterBind`, starts the loop and waits until it runs; the port. Throws, with
  // `who` in the text, when no port can be had.
  int Start(httplib::Server& server, int threads, int port, const std::string& who,
            const std::function<void()>& afterBind = {}) {
    server_ = &server;
    // An idle kept-alive connection holds one of the server's threads: enough for the tests' parallel requests.
    const auto count = static_cast<size_t>(std::max(1, threads));
    server.new_task_queue = [count] { return new httplib::ThreadPool(count); };
    server.set_keep_alive_timeout(1);
    const int bound = port ? (server.bind_to_port("127.0.0.1", port) ? port : -1) : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) throw std::runtime_error(who + ": cannot bind a port on 127.0.0.1");
    if (afterBind) afterBind();
    thread_ = std::thread([this] {
      server_->listen_after_bind();
      ended_ = true;
    });
    // A stop before the loop runs would be missed and leave it running for ever.
    while (!server.is_running() && !ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
  }

  void Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }

 private:
  httplib::Server* server_ = nullptr;
  std::thread thread_;
  std::atomic<bool> ended_{false};
};

}  // namespace engine::testing
