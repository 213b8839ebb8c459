#pragma once
// Scripted sessions for the app: a JSON list of timed pointer actions, waits and checks, played into the
// engine's real input path one frame at a time, so the board's gestures and the UI see ordinary fingers.
//
//   [{"do": "down", "tile": [3, 4]},          fingers: "down", "move", "up" (optional "finger": n, default 0),
//    {"do": "move", "x": 540, "y": 900},       "tap" (down, then up on the next frame); at a screen point
//    {"do": "up"},                             (pixels, origin bottom left) or a tile of the board, nudged by
//    {"do": "move", "tile": [3, 4], "offset": [4, 4]},   "offset" pixels
//    {"do": "wait", "frames": 30},             waits: "frames" or "seconds" (unscaled game time)
//    {"do": "wait", "seconds": 1.5},        or "for": "board" (until the main board is built and shown)
//    {"do": "look", "tile": [3, 4], "size": 600},  the board camera over a tile (its zoom optional), for pictures
//    {"do": "look", "frame": true},            the board camera as a new player's starts: the open ground and
//                                              the next fog area
//    {"do": "check", "piece": "A1", "tile": [3, 4]},        a piece with this id stands on the tile
//    {"do": "check", "currency": "Coins", "atLeast": 100},  a currency's figure (a table word, or "Workers" and
//                                       "FreeWorkers": the workers owned and idle) is at least n ("exactly": n)
//    {"do": "check", "level": 2},                           the player's level is at least n
//    {"do": "check", "area": "Fog 1_1", "state": "cleared"}, a fog area is "locked", "unlocked" or "cleared";
//                                       an island still for sale (its tiles purple) is "purple"
//    {"do": "check", "island": "TutorialIsland_event", "state": "playable", "areas": 5, "tiles": 300},
//                                       an event island is "playable" (its map and areas read at start) or "not
//                                       offered"; a playable one has that many areas and tiles (each optional)
//    {"do": "check", "rush": "Chest", "slot": "Main", "tokens": 4, "steps": 1},  the main land's ("Main") or the
//                                       event island's ("EventIsland") slot runs that rush ("" for none), with
//                                       exactly so many tokens and reached steps (each optional)
//    {"do": "check", "build": "running", "tile": [3, 4]},   the building or special there "waits", is
//                                                           "running" its build, or is "built"
//    {"do": "check", "castle": "feeding 2", "tile": [5, 7]}, the castle there: a base "feeding" with so many
//                                       buildings, "full", "building", "ready", holding "loot" or "producing"
//    {"do": "check", "plant": "growing", "tile": [5, 7]},  the level-4 plant there is "ripe", "growing",
//                                       "withered", "clearing" or "cleared"
//    {"do": "check", "quest": "2_ClearFog", "state": "completed"}, "none", "running", "completed" or "rewarded"
//    {"do": "check", "order": "cooked", "tile": [3, 4]},   the character there: "none" (no order), "waiting"
//                                       (ingredients missing), "ready", "cooking", "cooked" or "resting"
//    {"do": "check", "served": 2},        at least n orders served in this run (their dishes handed out)
//    {"do": "check", "questsDone": 6},    at least n story quests done (goal reached or paid)
//    {"do": "check", "areasCleared": 3},  at least n fog areas cleared
//    {"do": "check", "noErrors": true},                     no error or exception in the log so far
//    {"do": "check", "invariants": true},                   what must always hold does: no piece on two tiles,
//                                       one saved record a tile, each under its own index and on a board tile,
//                                       no figure below zero, no more idle workers than the busy ones leave
//    {"do": "watch", "every": 60},                          from here on, that check every 60 frames too
//    {"do": "read", "levelUps": true},                      from here on, level-ups and their new recipes are
//                                       taken like dialogues, wherever they come
//    {"do": "check", "tasks": ["10_OpenChest"]},            the main screen's task list shows these quests' items,
//                                       in this order (an item waiting for its flight does not show yet)
//    {"do": "check", "portraits": true},                    every portrait an open story panel shows has a picture
//    {"do": "check", "framing": true}]                      what a player must see is on the screen: no two
//                                       ground cells overlap, the open ground lies inside the screen, and so
//                                       does every shown counter and icon of the main screen
//                                       ("ignoring": ["text", ...] passes over lines holding one of the texts)
//    {"do": "store", "answer": "cancel", "product": "veloria_merge_worker_0001"},  the local store's answer to the
//                                       next purchase of the product (of any, without "product"): "complete",
//                                       "no receipt", "fail", "cancel", "twice" (the same receipt reported twice)
//                                       or "slow" (complete, 2 s later)
//    {"do": "check", "order": "delivered", "product": "veloria_merge_island_0001", "count": 1},  the purchase
//                                       orders of a product in that state ("pending" or "delivered") number
//                                       exactly "count" (1 unless given)
//    {"do": "check", "shown": "Shop/RedPoint"},             an object of that name (or a child's path below an
//                                       object named by its first part) is shown; "shown": false with "hidden":
//                                       "Shop/RedPoint" checks the opposite
//    {"do": "check", "panels": true}                        the tutorial's text and the sign-in banner cover
//                                       no shown panel, nor each other, and the text stands clear of its
//                                       step's lit cells
//
// Interface controls: a finger step may aim at "control": "OpenBtn" (a shown object of that name, or a path
// from a root, at a point where a press would reach it) instead of a point; {"do": "wait", "control": "OpenBtn"}
// waits until such a control can be pressed ("within": seconds, 10 unless given; then the step fails), and
// {"do": "wait", "closed": "RecoveryBtn"} until none of that name can be pressed any more.
// "button": n instead aims at one of the shown buttons a press reaches (from the n-th, counted round, in scene
// order), and does nothing when none is shown, so a random session can reach whatever panel is open.
//
// Pieces by id: "tap" and "down" may aim at "piece": "CH2_A" (the first open tile holding it, bottom row first,
// then left to right) instead of a point; {"do": "tap", "piece": "Mana1", "all": true} taps each one until none
// is left; "then": "CollectBtn" presses that control of the bubble each tap opens (waiting up to 5 s for it).
// {"do": "merge", "piece": "PR_A1"} merges three of them as a player would: it drags one onto a pair (or
// first next to another) and waits for the merge; with "all": true it goes on while three are on open ground.
// {"do": "drag", "piece": "Boost_WR", "onto": "MN_A"} carries the first of one piece onto the first of another
// (one of a pair of them when there is a pair), as a hand drags, and waits a second after the drop.
// {"do": "type", "text": "25"} types the text into the input field a tap has focused, as a keyboard would.
// {"do": "background", "seconds": 90} sends the app to the background and brings it back to the foreground, as a
// player who leaves for a browser and comes back; a headless run's clock moves on by the seconds meanwhile, with
// no frame run.
// {"do": "wait", "restart": true, "within": 60} waits until the game asks to restart itself (a restored save; "within"
// seconds, 10 unless given) and ends this run's part of the script; the restarted game, which runs the same script,
// goes on after it (after its n-th such step at its n-th restart). A restart at any other step fails the script.
// A wait in seconds may take longer frames ("step": 0.25, at most 1/3 s, so scaled time keeps up), so an hour of
// play runs in seconds.
//
// A press on a tile or a piece (a drag's: on both ends) that lies under the main screen's bars or off the screen
// first moves the board camera to show it, as a player pans to what they reach for.
//
// A step may carry "name": a failed check reports it with its own text.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace script {

struct Step {
  enum class Kind {
    Down, Move, Up, Tap, WaitFrames, WaitSeconds, WaitBoard, WaitControl, Look, CheckPiece, CheckCurrency,
    CheckLevel, CheckArea, CheckBuild, CheckCastle, CheckOrder, CheckPlant, CheckQuest, CheckNoErrors, CheckFraming,
    Merge, Drag, CheckServed, CheckQuestsDone, CheckAreasCleared, CheckInvariants, Watch, ReadLevelUps, CheckTasks,
    CheckPortraits, CheckPanels, StoreAnswer, CheckPurchaseOrder, CheckShown, CheckIsland, CheckMusic, CheckHeld,
    CheckPieceCount, CheckText, CheckRush, WaitRestart, Type, Travel, CheckLanded, Background
  };
  Kind kind = Kind::WaitFrames;
  int finger = 0;
  bool onTile = false;  // `at` is a tile's (x, y), else screen pixels
  engine::Vector2 at;
  engine::Vector2 offset;  // screen pixels from a tile's point ("offset": [dx, dy]), so a move can nudge a finger
  std::optional<engine::Vector2> toTile;  // a drag's press: the tile it carries to, which must show as well
  int frames = 0;  // a wait's frames; a watch's period
  float seconds = 0;
  std::string id;        // a piece's object id, a currency's table word, an area's id; a drag's target piece
  std::string control;   // an interface control's name or path; set, it replaces `at`
  std::string piece;     // a piece's object id whose first open tile replaces `at`; a merge's piece
  bool all = false;      // a tap on a piece or a merge: again while there is one (three) left
  std::string then;      // a tap on a piece: the control of the bubble or panel it opens, pressed after it
  bool retap = false;    // a tap's press of that control: missing (a panel that came between closed the bubble),
                         // the piece is tapped again
  float step = 0;        // a wait's frame length in seconds; 0: the game's own
  int button = -1;       // a finger step's pick among the shown buttons; set, it replaces `at`
  std::string state;     // an area check's "locked", "unlocked" or "cleared"; a build check's state; a piece check's "gone"
  int amount = 0;
  bool exactly = false;  // a currency check's figure must equal `amount`
  int tiles = -1;  // an island check's tiles; -1: not checked (its areas are `amount`, -1 likewise)
  float size = 0;  // a look's camera size; 0 keeps it
  bool frame = false;  // a look at the board's first frame instead of a tile
  std::vector<std::string> ignoring;  // error lines holding one of these do not count
  std::vector<std::string> tasks;     // a task list check's quest ids, in the list's order
  std::map<std::string, int> counts;  // a landed check's pieces by object id
  std::string text;      // what the step says, for reports
};

// The steps of a script text; none and an error text naming the step when it does not read.
std::optional<std::vector<Step>> Parse(std::string_view json, std::string* error);

// What the runner asks of the running game.
struct World {
  // The screen point of a tile's middle; none when the board has no such tile.
  std::function<std::optional<engine::Vector2>(int x, int y)> tileToScreen;
  // The object id of the piece standing on a tile; none when the tile is empty or absent.
  std::function<std::optional<std::string>(int x, int y)> pieceOnTile;
  // A currency's figure by its table word; none for a word that names no currency.
  std::function<std::optional<int>(const std::string& word)> currency;
  // A point where a press reaches the shown interface control of that name or path; none when there is none.
  std::function<std::optional<engine::Vector2>(const std::string& control)> controlToScreen;
  // The player's level.
  std::function<int()> level;
  // A fog area's state: "locked", "unlocked" or "cleared"; none for an id the board does not know.
  std::function<std::optional<std::string>(const std::string& area)> areaState;
  // The build state of the building or special on a tile: "waits", "running" or "built"; none for another piece.
  std::function<std::optional<std::string>(int x, int y)> buildState;
  // The stage of the castle on a tile ("feeding 2", "full", "building", "loot", "producing", "ready"); none for
  // another piece.
  std::function<std::optional<std::string>(int x, int y)> castleState;
  // The order state of the character on a tile ("none", "waiting", "ready", "cooking", "cooked", "resting");
  // none for another piece.
  std::function<std::optional<std::string>(int x, int y)> orderState;
  // The state of the level-4 plant on a tile ("ripe", "growing", "withered", "clearing", "cleared"); none for
  // another piece.
  std::function<std::optional<std::string>(int x, int y)> plantState;
  // What a player cannot see or read on the screen now, one line each ("cells 3,4 and 4,4 overlap"); empty
  // when everything is framed.
  std::function<std::vector<std::string>()> framingFaults;
  // The tutorial's text or the sign-in banner covering a shown panel or each other, or the text over the cells
  // its step lights, one line each ("UIGuide4Logic covers UITaskNewLogic"), read from the layout; empty when
  // all stand apart.
  std::function<std::vector<std::string>()> panelFaults;
  // An event island as the game read it at start: none for a name without an activity row; else whether it is
  // offered, and for a playable one its areas and tiles.
  struct Island {
    bool playable = false;
    int areas = 0;
    int tiles = 0;
  };
  std::function<std::optional<Island>(const std::string& name)> island;
  // Travels to an event island by name (as its rush panel's travel button does) or back to "Main"; false when
  // the game has no way there.
  std::function<bool(const std::string& to)> travel;
  // The land in front ("Main" or an event island's name) once its board has started, with the event island's
  // pieces by object id, its fogged tiles and whether its camera stands inside the island's camera edge.
  struct Landed {
    std::string name;
    bool started = false;
    std::map<std::string, int> pieces;
    int fogs = 0;
    bool cameraInBounds = false;
  };
  std::function<Landed()> landed;
  // A rush slot ("Main" or "EventIsland"): its running rush ("" for none), tokens and reached steps; none for
  // another name.
  struct RushSlot {
    std::string rush;
    int tokens = 0;
    int steps = 0;
  };
  std::function<std::optional<RushSlot>(const std::string& slot)> rush;
  // A quest's progress: "running", "completed" (goal reached), "rewarded" or "none" (not in play).
  std::function<std::string(const std::string& quest)> questState;
  // A random session's target among the shown buttons (and toggles): from the pick-th of them (counted round, in
  // scene order) the first that a press at its middle reaches; none when none is shown.
  struct Pressable {
    std::string name;
    engine::Vector2 at;
  };
  std::function<std::optional<Pressable>(int pick)> button;
  // What must hold at every frame and does not, one line each ("idle workers 2 above capacity 2 minus 1 busy");
  // empty when all holds.
  std::function<std::vector<std::string>()> invariantFaults;
  // The error lines logged so far.
  std::function<std::vector<std::string>()> errors;
  // The quests whose items the main screen's task list shows, top first.
  std::function<std::vector<std::string>()> shownTasks;
  // The portraits an open story panel shows without a picture, one line each; empty when all have one.
  std::function<std::vector<std::string>()> blankPortraits;
  // An object of that name, or a child's path below an object named by its first part, is shown.
  std::function<bool(const std::string& path)> shown;
  // The store's purchase orders of a product in a state ("pending" or "delivered").
  std::function<int(const std::string& product, const std::string& state)> purchaseOrders;
  // The local store's answer to the next purchase of a product ("" for any); false for a word it does not know.
  std::function<bool(const std::string& product, const std::string& answer)> storeAnswer;
  // The game has asked to restart itself (it quits, then runs again).
  std::function<bool()> restartAsked;
  // The app leaves for the background and comes back after `seconds` (a headless clock moves on by them).
  std::function<void(double seconds)> background;
  // The game's unscaled time, for waits in seconds.
  std::function<double()> now;
  // The background music: "playing", "paused" or "none".
  std::function<std::string()> music;
  // How far the piece a finger holds on the main board stands above the finger's point, in world units; none
  // when no piece is held.
  std::function<std::optional<float>()> heldLift;
  // A shown interface text reads exactly this.
  std::function<bool(const std::string& text)> textShown;
  // The main board is built and playable (the loading cover is gone).
  std::function<bool()> boardReady;
  // Puts the board camera over a tile, with an orthographic size when `size` > 0; false when there is no tile.
  std::function<bool(int x, int y, float size)> lookAt;
  // Puts the board camera where a new player's starts; false without a board.
  std::function<bool()> lookAtFrame;
  // Before a press on a tile: when it (or the tile a drag carries to) lies under the main screen's bars or off
  // the screen, the board camera is moved to show both in the playable area, as a player pans to what they reach
  // for.
  std::function<void(int x, int y, int toX, int toY)> reveal;
  // The open tiles (cleared of fog) where a piece with this object id stands, bottom row first, then left to right.
  std::function<std::vector<std::pair<int, int>>(const std::string& id)> tilesOf;
  // The tile is open ground with no piece on it.
  std::function<bool(int x, int y)> freeTile;
  // Orders served in this run, story quests done (goal reached or paid) and fog areas cleared.
  std::function<int()> ordersServed;
  std::function<int()> questsDone;
  std::function<int()> areasCleared;
  // The story and quest panels a player taps through: the control that goes on now, empty while the panel on
  // screen (or the one about to open) takes no tap yet, none when no such panel is up.
  std::function<std::optional<std::string>()> dialogue;
  // The same for the level-up panel and the new recipes it leads to.
  std::function<std::optional<std::string>()> levelUp;
};

// Plays one script. Call Frame() once before each frame of the app; it sends this frame's input and runs the
// checks that are due, until a wait or the end. After the end or a failed check it does nothing more.
class Runner {
 public:
  // `restarts`: how often the game has restarted itself in this session; the runner begins after that many
  // restart waits.
  Runner(std::vector<Step> steps, World world, int restarts = 0);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  void Frame();
  bool finished() const {
    const bool waiting = framesLeft_ > 0 || waitUntil_ >= 0 || waitBoard_ || waitControl_ || pendingRelease_ ||
                         queuedNext_ < queued_.size() || repeat_ || waitRestart_;
    return failed() || restarting() || (next_ >= steps_.size() && !waiting);
  }
  // This run's part is over: the game asked to restart at a restart wait, and the rest runs after the restart.
  bool restarting() const { return waitRestart_ && world_.restartAsked && world_.restartAsked(); }
  // The length of the next frame: a long wait's own step, else 1/60 s.
  float frameSeconds() const { return waitUntil_ >= 0 && stepSeconds_ > 0 ? stepSeconds_ : 1.0f / 60.0f; }
  bool failed() const { return !failure_.empty(); }
  // "step 4 (check piece A1 on tile 3,4): the tile holds B2"
  const std::string& failure() const { return failure_; }
  // The step last begun, as a failure names it ("step 4 (wait 3 s)"); empty before the first.
  std::string current() const;
  // How often each button was pressed by a "button" step, by the button's name.
  const std::map<std::string, int>& pressed() const { return pressed_; }

 private:
  // False when the step waits (or failed); true when the next step may run in the same frame.
  bool Run(const Step& s);
  void Fail(const Step& s, const std::string& why);
  std::optional<engine::Vector2> ScreenOf(const Step& s);
  // True when a dialogue held this frame: its control was tapped, or it was waited for.
  bool ReadDialogue();
  // Queues the fingers and waits of one more move toward the merge of `s`, or of one more tap of its piece; false
  // when the step is over (nothing left to do, or it failed).
  bool Continue(const Step& s);
  bool QueueMerge(const Step& s);
  void QueueDrag(std::pair<int, int> from, std::pair<int, int> to);
  int CountOf(const std::string& id) const;
  // The invariants now; false (and failed, naming the frame) when one is broken.
  bool HoldInvariants(const Step& s);
  bool HoldsClear(const Step& s, const std::function<std::vector<std::string>()>& faultsOf, const char* unknown,
                  const char* what);

  std::vector<Step> steps_;
  World world_;
  size_t next_ = 0;
  int framesLeft_ = -1;
  double waitUntil_ = -1;
  bool waitBoard_ = false;
  const Step* waitControl_ = nullptr;  // the wait step, until its control can be pressed
  const Step* waitRestart_ = nullptr;  // the restart wait, until the game asks to restart
  double restartDeadline_ = 0;
  double controlDeadline_ = 0;
  std::optional<int> pendingRelease_;  // a tap's finger, released on the next frame
  bool dialogueTap_ = false;           // that tap was a dialogue's
  std::vector<int> held_;
  std::map<std::string, int> pressed_;
  long frame_ = 0;                  // frames played
  const Step* watch_ = nullptr;     // the watch step in force
  bool readLevelUps_ = false;       // level-up panels are read like dialogues
  std::string failure_;
  // A piece step in progress: its own fingers and waits, played before the script's next step.
  std::vector<Step> queued_;
  size_t queuedNext_ = 0;
  const Step* repeat_ = nullptr;  // the merge or tap that planned them, asked again once they are played
  int repeatCount_ = 0;           // the piece's count when it began
  int repeatRounds_ = 0;          // moves planned so far
  bool repeatMerged_ = false;     // a merge step has merged at least once
  bool retap_ = false;            // a tap's bubble closed before its control was pressed: tap the piece again
  float stepSeconds_ = 0;
};

}  // namespace script
