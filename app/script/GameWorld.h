#pragma once
// The running game as a scripted session sees it: tiles of the main board as screen points, the pieces on them,
// the wallet's figures and the log's errors; and the hash of the saved board.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/script/Script.h"
#include "game/foundation/PubSub.h"
#include "game/panels/ModuleEnum.h"

class BoardPiece;

namespace script {

// Keeps the log's error lines from its construction on (any thread may log); the world reads them.
class ErrorLog {
 public:
  ErrorLog();
  ~ErrorLog();
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  std::vector<std::string> lines() const;

 private:
  int listener_ = 0;
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

// Counts the orders served from its construction on (a dish handed out by its character).
class ServedOrders {
 public:
  ServedOrders();
  ~ServedOrders();
  ServedOrders(const ServedOrders&) = delete;
  ServedOrders& operator=(const ServedOrders&) = delete;
  int count() const { return count_; }

 private:
  PubSub::Token listener_;
  int count_ = 0;
};

World GameWorld(const ErrorLog& log, const ServedOrders& served);

// Writes any pending board save, then the MD5 of the stored "DataMapSave" text ("" when none is stored).
std::string SavedBoardHash();

// One scripted session of the app: its log watch and its runner over the game.
class Session {
 public:
  // `restarts`: how often the game has restarted itself in this session (the runner goes on after as many restart
  // waits).
  explicit Session(std::vector<Step> steps, int restarts = 0)
      : runner_(std::move(steps), GameWorld(log_, served_), restarts) {}
  void Frame();
  bool finished() const { return runner_.finished(); }
  float frameSeconds() const { return runner_.frameSeconds(); }
  // Prints what the session reached (the kinds of piece tapped, the panels opened, the buttons pressed), the saved
  // board's hash and the outcome; 0 when every step passed, else 1 with the failed step's text (also on stderr).
  // A run that ends before the script does has failed, unless it ends at a restart wait by restarting (0; the
  // restarted game goes on).
  int Finish();

 private:
  // Counts a newly selected piece by its kind and a newly opened panel by its name.
  void Observe();

  ErrorLog log_;
  ServedOrders served_;
  Runner runner_;
  const BoardPiece* lastPiece_ = nullptr;  // compared only, never followed
  std::set<ModuleEnum> open_;
  std::map<std::string, int> selected_, opened_;
};

}  // namespace script
