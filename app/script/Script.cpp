/*
 * Turns a JSON list into steps and plays them frame by frame against a World of callbacks. Parse
 * has ReadStep fill one Step per entry; Runner::Frame first settles what earlier steps left
 * pending, such as a release or a wait, and then hands steps to Run until one of them uses up the
 * frame. Merges, drags and repeated taps are planned from the board as it stands and put in
 * queued_, which is played before the script goes on. Finger changes go to engine::ScriptedInput,
 * and held_ remembers which fingers are down. Once a step has failed, Frame does nothing more.
 */
#include "app/script/Script.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <thread>

#include "engine/input/PointerSource.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/Http.h"

namespace script {
namespace {

using engine::json::Json;
using K = Step::Kind;

// Gives a step its text when the script names none; failures quote that text. Some fields carry
// different things by kind, and the cases show which: id is the typed text of a type step, the
// target of a drag and the product of a store answer.
std::string Describe(const Step& s) {
  // Tests the aims in the order ScreenOf uses (control, piece, button, then tile or screen), so
  // the text names the place the finger really goes to. Keep the two in step.
  auto where = [&] {
    const int x = static_cast<int>(s.at.x), y = static_cast<int>(s.at.y);
    if (!s.control.empty()) return "control " + s.control;
    if (!s.piece.empty()) return (s.all ? "every " : "piece ") + s.piece;
    if (s.button >= 0) return "button " + std::to_string(s.button);
    return (s.onTile ? "tile " : "screen ") + std::to_string(x) + "," + std::to_string(y);
  };
  switch (s.kind) {
    case K::Down: return "down at " + where();
    case K::Move: return "move to " + where();
    case K::Up: return "up";
    case K::Type: return "type \"" + s.id + "\"";
    case K::Tap: return "tap at " + where();
    case K::WaitFrames: return "wait " + std::to_string(s.frames) + " frames";
    case K::WaitSeconds: return "wait " + std::to_string(s.seconds) + " s";
    case K::WaitBoard: return "wait for the board";
    case K::WaitControl: return "wait for control " + s.control + (s.state == "closed" ? " to close" : "");
    case K::WaitRestart: return "wait for the game to restart";
    case K::Look: return s.frame ? std::string("look at the first frame") : "look at " + where();
    case K::CheckPiece: return "check piece " + s.id + (s.state == "gone" ? " gone from " : " on ") + where();
    case K::CheckCurrency: return "check " + s.id + (s.exactly ? " == " : " >= ") + std::to_string(s.amount);
    case K::CheckLevel: return "check level >= " + std::to_string(s.amount);
    case K::CheckArea: return "check area " + s.id + " " + s.state;
    case K::CheckIsland: return "check island " + s.id + " " + s.state;
    case K::Travel: return "travel to " + s.id;
    case K::CheckLanded: return "check landed on " + s.id;
    case K::CheckRush: return "check rush " + s.state + " \"" + s.id + "\"";
    case K::CheckBuild: return "check build " + s.state + " on " + where();
    case K::CheckCastle: return "check castle " + s.state + " on " + where();
    case K::CheckOrder: return "check order " + s.state + " on " + where();
    case K::CheckPlant: return "check plant " + s.state + " on " + where();
    case K::CheckQuest: return "check quest " + s.id + " " + s.state;
    case K::Merge: return (s.all ? "merge every three " : "merge three ") + s.piece;
    case K::Drag: return "drag " + s.piece + " onto " + s.id;
    case K::CheckServed: return "check orders served >= " + std::to_string(s.amount);
    case K::CheckQuestsDone: return "check quests done >= " + std::to_string(s.amount);
    case K::CheckAreasCleared: return "check areas cleared >= " + std::to_string(s.amount);
    case K::CheckTasks: return "check the task list";
    case K::CheckPortraits: return "check the story's portraits";
    case K::CheckNoErrors: return "check no error in the log";
    case K::CheckFraming: return "check the framing";
    case K::CheckPanels: return "check the panels stand apart";
    case K::CheckInvariants: return "check the invariants";
    case K::Watch: return "watch the invariants every " + std::to_string(s.frames) + " frames";
    case K::ReadLevelUps: return "read level-ups like dialogues";
    case K::Background: return "leave for the background for " + std::to_string(s.seconds) + " s";
    case K::StoreAnswer: return "the store answers " + s.state + (s.id.empty() ? "" : " for " + s.id);
    case K::CheckShown: return "check " + s.id + (s.state == "hidden" ? " hidden" : " shown");
    case K::CheckPurchaseOrder:
      return "check " + std::to_string(s.amount) + " " + s.state + " order(s) of " + s.id;
    case K::CheckMusic: return "check the music " + s.state;
    case K::CheckHeld: return "check the held piece " + s.state + " the finger";
    case K::CheckPieceCount: return "check " + std::to_string(s.amount) + " of " + s.id + " on the open ground";
    case K::CheckText: return "check a text reads \"" + s.id + "\"";
  }
  // Reached by a kind without a case above, which would then report itself with an empty text.
  return {};
}

// The point of a pointer or piece step: "tile": [x, y], or "x" and "y" (or, where `control` is allowed,
// "control": a name).
// Far past any screen or board, and inside what a float and an int hold exactly.
constexpr int64_t kMaxCoordinate = 1'000'000;

// A wait's time limit: "within" seconds above 0, 10 unless given.
bool ReadWithin(const Json& j, Step& s, std::string& why) {
  s.seconds = 10;
  if (!j.contains("within")) return true;
  if (!j["within"].is_number() || j["within"].get<double>() <= 0) {
    why = "\"within\" is not a number of seconds above 0";
    return false;
  }
  s.seconds = j["within"].get<float>();
  return true;
}

// Fills a step's aim from the first form present: control where allowed, then tile, then x and y.
// With controls allowed, an entry holding both a control and a tile uses the control and never
// looks at the tile. On false, why holds the reason and the step must not be used.
bool ReadPoint(const Json& j, Step& s, std::string& why, bool control = false) {
  if (control && j.contains("control")) {
    if (!j["control"].is_string() || j["control"].get<std::string>().empty()) {
      why = "\"control\" is not a name";
      return false;
    }
    s.control = j["control"].get<std::string>();
    return true;
  }
  if (j.contains("tile")) {
    const Json& t = j["tile"];
    // The range is tested on the 64-bit value, so 3000000000 is refused here and does not reach
    // the narrowing get<int> below.
    auto whole = [](const Json& n) {
      return n.is_number_integer() && n.get<int64_t>() >= -kMaxCoordinate && n.get<int64_t>() <= kMaxCoordinate;
    };
    if (!t.is_array() || t.size() != 2 || !whole(t[0]) || !whole(t[1])) {
      why = "\"tile\" is not [x, y] in whole numbers from -" + std::to_string(kMaxCoordinate) + " to " +
            std::to_string(kMaxCoordinate);
      return false;
    }
    // From here on the step's point means tile indices, not pixels. ScreenOf converts them when
    // the step runs, so a camera that has moved since the script was read does no harm.
    s.onTile = true;
    s.at = {static_cast<float>(t[0].get<int>()), static_cast<float>(t[1].get<int>())};
    if (j.contains("offset")) {
      const Json& o = j["offset"];
      if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number()) {
        why = "\"offset\" is not [dx, dy] in pixels";
        return false;
      }
      s.offset = {o[0].get<float>(), o[1].get<float>()};
    }
    return true;
  }
  if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) {
    why = "needs \"tile\": [x, y] or numbers \"x\" and \"y\"";
    return false;
  }
  const double x = j["x"].get<double>(), y = j["y"].get<double>();
  // The negated form refuses whatever does not compare as inside the range, before the values are
  // narrowed to float.
  if (!(std::abs(x) <= kMaxCoordinate && std::abs(y) <= kMaxCoordinate)) {
    why = "\"x\" and \"y\" are not pixels from -" + std::to_string(kMaxCoordinate) + " to " +
          std::to_string(kMaxCoordinate);
    return false;
  }
  s.at = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// "piece": an object id, and "all": true or false.
bool ReadPiece(const Json& j, Step& s, std::string& why) {
  // Callers test that the key exists before calling, because indexing a const Json needs a key
  // that is there.
  if (!j["piece"].is_string() || j["piece"].get<std::string>().empty()) {
    why = "\"piece\" is not an object id";
    return false;
  }
  s.piece = j["piece"].get<std::string>();
  if (j.contains("all")) {
    if (!j["all"].is_boolean()) {
      why = "\"all\" is true or false";
      return false;
    }
    s.all = j["all"].get<bool>();
  }
  return true;
}

// A whole "key": n, not negative, into `amount`.
bool ReadCount(const Json& j, const char* key, Step& s, std::string& why) {
  if (!j[key].is_number_integer() || j[key].get<int64_t>() < 0 || j[key].get<int64_t>() > kMaxCoordinate) {
    why = std::string("\"") + key + "\" is not a whole number from 0 to " + std::to_string(kMaxCoordinate);
    return false;
  }
  s.amount = j[key].get<int>();
  return true;
}

// Reads one entry into a fresh Step, choosing the branch by its action word. Types are tested
// ahead of the gets because a get of the wrong type throws, and the catch in Parse covers only the
// JSON parsing. Keys that a branch does not look at are ignored. On false the reason is in why,
// and Parse puts the step's number before it.
bool ReadStep(const Json& j, Step& s, std::string& why) {
  if (!j.is_object() || !j.contains("do") || !j["do"].is_string()) {
    why = "not an object with a \"do\" text";
    return false;
  }
  const std::string what = j["do"].get<std::string>();
  // Read before the action is known, so a step that uses no finger may carry one without effect.
  // TouchId maps 0 to 9 onto 900 to 909.
  if (j.contains("finger")) {
    if (!j["finger"].is_number_integer() || j["finger"].get<int>() < 0 || j["finger"].get<int>() > 9) {
      why = "\"finger\" is not a number from 0 to 9";
      return false;
    }
    s.finger = j["finger"].get<int>();
  }
  if (what == "down" || what == "move" || what == "tap") {
    s.kind = what == "down" ? K::Down : what == "move" ? K::Move : K::Tap;
    // A piece takes precedence over a button, control, tile or screen point in the same entry;
    // none of those is read once this branch is taken.
    if (j.contains("piece")) {
      if (!ReadPiece(j, s, why)) return false;
      // A move may aim beside its piece, so a finger can carry a held piece a little way.
      if (s.kind == K::Move && j.contains("offset")) {
        const Json& o = j["offset"];
        if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number()) {
          why = "\"offset\" is not [dx, dy] in pixels";
          return false;
        }
        s.offset = {o[0].get<float>(), o[1].get<float>()};
      }
      if (j.contains("then")) {
        if (!j["then"].is_string() || j["then"].get<std::string>().empty()) {
          why = "\"then\" is not a control's name";
          return false;
        }
        s.then = j["then"].get<std::string>();
      }
      // Run plans repeated rounds for any step of its group with these fields, and Continue treats
      // whatever is not a tap as a merge. A press or move let through with "all" would therefore
      // start merging pieces.
      if ((s.all || !s.then.empty()) && s.kind != K::Tap) {
        why = "only a tap takes \"all\" or \"then\"";
        return false;
      }
      return true;
    }
    if (what == "tap" && j.contains("button")) {
      // Only a tap: a press that found no button would leave the moves after it without a finger.
      if (!j["button"].is_number_integer() || j["button"].get<int64_t>() < 0 ||
          j["button"].get<int64_t>() > kMaxCoordinate) {
        why = "\"button\" is not a whole number from 0 to " + std::to_string(kMaxCoordinate);
        return false;
      }
      s.button = j["button"].get<int>();
      return true;
    }
    return ReadPoint(j, s, why, true);
  }
  if (what == "merge") {
    s.kind = K::Merge;
    if (!j.contains("piece")) {
      why = "a merge needs \"piece\": an object id";
      return false;
    }
    return ReadPiece(j, s, why);
  }
  if (what == "drag") {
    s.kind = K::Drag;
    if (!j.contains("piece") || !j.contains("onto") || !j["onto"].is_string() ||
        j["onto"].get<std::string>().empty()) {
      why = "a drag needs \"piece\" and \"onto\": object ids";
      return false;
    }
    // The target travels in id while piece holds what is dragged; Run looks both up on the board
    // by these two fields.
    s.id = j["onto"].get<std::string>();
    if (!ReadPiece(j, s, why)) return false;
    if (s.all) {
      why = "a drag takes no \"all\"";
      return false;
    }
    return true;
  }
  if (what == "read") {
    if (!j.contains("levelUps") || j["levelUps"] != true) {
      why = "a read needs \"levelUps\": true";
      return false;
    }
    s.kind = K::ReadLevelUps;
    return true;
  }
  if (what == "store") {
    static const std::regex kAnswers("complete|no receipt|fail|cancel|twice|slow");
    // The whole text has to match, so "completed" is refused although it begins with a known
    // answer.
    const bool known = j.contains("answer") && j["answer"].is_string() &&
                       std::regex_match(j["answer"].get<std::string>(), kAnswers);
    if (!known || (j.contains("product") && !j["product"].is_string())) {
      why = "a store step needs \"answer\": \"complete\", \"no receipt\", \"fail\", \"cancel\", \"twice\" or "
            "\"slow\" (and a \"product\" id, or none for any)";
      return false;
    }
    s.kind = K::StoreAnswer;
    s.state = j["answer"].get<std::string>();
    s.id = j.value("product", "");
    return true;
  }
  if (what == "background") {
    // The upper bound is thirty days in seconds: 86400 x 30 = 2592000.
    if (!j.contains("seconds") || !j["seconds"].is_number() || j["seconds"].get<double>() < 0 ||
        j["seconds"].get<double>() > 86400 * 30) {
      why = "a background step needs \"seconds\": from 0 to 2592000";
      return false;
    }
    s.kind = K::Background;
    s.seconds = j["seconds"].get<float>();
    return true;
  }
  if (what == "watch") {
    // At least 1, because Frame takes the frame number modulo this value and a zero would divide
    // by zero.
    if (!j.contains("every") || !j["every"].is_number_integer() || j["every"].get<int64_t>() < 1 ||
        j["every"].get<int64_t>() > kMaxCoordinate) {
      why = "a watch needs \"every\": a whole number of frames from 1 to " + std::to_string(kMaxCoordinate);
      return false;
    }
    s.kind = K::Watch;
    s.frames = j["every"].get<int>();
    return true;
  }
  if (what == "look") {
    s.kind = K::Look;
    if (j.contains("frame") && j["frame"] == true) {
      s.frame = true;
      return true;
    }
    // When an entry has both a piece and a tile, the tile wins: the piece is not read and
    // ReadPoint fills the aim at the end of this branch.
    if (j.contains("piece") && !j.contains("tile")) {
      if (!ReadPiece(j, s, why)) return false;
    } else if (!j.contains("tile")) {
      why = "a look needs \"tile\": [x, y], \"piece\" or \"frame\": true";
      return false;
    }
    if (j.contains("size")) {
      if (!j["size"].is_number() || j["size"].get<double>() <= 0) {
        why = "\"size\" is not a number above 0";
        return false;
      }
      s.size = j["size"].get<float>();
    }
    // A piece is looked up on the board only when the step runs, so it needs no point here.
    return !s.piece.empty() || ReadPoint(j, s, why);
  }
  if (what == "up") {
    s.kind = K::Up;
    return true;
  }
  if (what == "type") {
    if (!j.contains("text") || !j["text"].is_string()) {
      why = "a type step needs \"text\": what the keyboard types";
      return false;
    }
    s.kind = K::Type;
    s.id = j["text"].get<std::string>();
    return true;
  }
  if (what == "wait") {
    // Frames are tried before seconds. A value that does not fit, such as a negative count, does
    // not fail at once: the later forms are tried, and the message at the end of the branch
    // answers when none of them fits.
    if (j.contains("frames") && j["frames"].is_number_integer() && j["frames"].get<int>() >= 0) {
      s.kind = K::WaitFrames;
      s.frames = j["frames"].get<int>();
      return true;
    }
    if (j.contains("seconds") && j["seconds"].is_number() && j["seconds"].get<double>() >= 0) {
      s.kind = K::WaitSeconds;
      s.seconds = j["seconds"].get<float>();
      if (j.contains("step")) {
        // Longer frames than a third of a second would leave scaled time behind (its delta is capped there).
        if (!j["step"].is_number() || j["step"].get<double>() <= 0 || j["step"].get<double>() > 1.0 / 3.0) {
          why = "\"step\" is not a number of seconds above 0 and at most 1/3";
          return false;
        }
        s.step = j["step"].get<float>();
      }
      return true;
    }
    if (j.contains("restart")) {
      if (j["restart"] != true) {
        why = "\"restart\" is true";
        return false;
      }
      s.kind = K::WaitRestart;
      return ReadWithin(j, s, why);
    }
    if (j.contains("for") && j["for"] == "board") {
      s.kind = K::WaitBoard;
      return true;
    }
    if (j.contains("control") || (j.contains("closed") && j["closed"].is_string())) {
      s.kind = K::WaitControl;
      if (j.contains("closed")) {
        s.state = "closed";
        s.control = j["closed"].get<std::string>();
      }
      if (!ReadWithin(j, s, why)) return false;
      return s.state == "closed" || ReadPoint(j, s, why, true);
    }
    why = "a wait needs \"frames\" (a whole number) or \"seconds\", not negative, \"for\": \"board\", "
          "\"control\" or \"restart\"";
    return false;
  }
  if (what == "travel") {
    if (!j.contains("to") || !j["to"].is_string() || j["to"].get<std::string>().empty()) {
      why = "a travel needs \"to\": an event island's name or \"Main\"";
      return false;
    }
    s.kind = K::Travel;
    s.id = j["to"].get<std::string>();
    return true;
  }
  // Has to come before the general checks: a landed check may carry "pieces" as an object of
  // counts, while the general branch expects an object id under that key.
  if (what == "check" && j.contains("landed")) {
    if (!j["landed"].is_string() || (j.contains("fogs") && !j["fogs"].is_number_integer()) ||
        (j.contains("inBounds") && !j["inBounds"].is_boolean()) || (j.contains("pieces") && !j["pieces"].is_object())) {
      why = "a landed check needs a \"landed\" name (and whole \"fogs\", \"inBounds\": true or false, and "
            "\"pieces\": {object id: count})";
      return false;
    }
    s.kind = K::CheckLanded;
    s.id = j["landed"].get<std::string>();
    // -1 stands for "not asked": Run compares the fogged tiles only when the amount is 0 or more.
    // An empty state likewise leaves the camera unchecked.
    s.amount = j.value("fogs", -1);
    s.state = j.contains("inBounds") ? (j["inBounds"].get<bool>() ? "in" : "out") : "";
    if (j.contains("pieces"))
      for (const auto& [obid, count] : j["pieces"].items()) {
        if (!count.is_number_integer() || count.get<int64_t>() < 0 || count.get<int64_t>() > kMaxCoordinate) {
          why = "\"pieces\" counts are whole numbers from 0";
          return false;
        }
        s.counts[obid] = count.get<int>();
      }
    return true;
  }
  // The first key found below decides the kind of check, so an entry with two such keys runs one
  // check and the order of these tests is part of the format. A new check whose keys overlap an
  // older one's has to be placed with that in mind.
  if (what == "check") {
    if (j.contains("piece")) {
      if (!j["piece"].is_string()) {
        why = "\"piece\" is not a text";
        return false;
      }
      s.kind = K::CheckPiece;
      s.id = j["piece"].get<std::string>();
      if (j.contains("gone")) {
        if (!j["gone"].is_boolean()) {
          why = "\"gone\" is true or false";
          return false;
        }
        if (j["gone"].get<bool>()) s.state = "gone";
      }
      if (!j.contains("tile")) {
        why = "a piece check needs \"tile\": [x, y]";
        return false;
      }
      return ReadPoint(j, s, why);
    }
    if (j.contains("currency")) {
      // With both bounds given, "exactly" is used and "atLeast" is not read.
      const char* bound = j.contains("exactly") ? "exactly" : "atLeast";
      if (!j["currency"].is_string() || !j.contains(bound) || !j[bound].is_number_integer()) {
        why = "a currency check needs a \"currency\" word and a whole \"atLeast\" or \"exactly\"";
        return false;
      }
      s.kind = K::CheckCurrency;
      s.id = j["currency"].get<std::string>();
      s.amount = j[bound].get<int>();
      s.exactly = j.contains("exactly");
      return true;
    }
    if (j.contains("level")) {
      if (!j["level"].is_number_integer()) {
        why = "\"level\" is not a whole number";
        return false;
      }
      s.kind = K::CheckLevel;
      s.amount = j["level"].get<int>();
      return true;
    }
    if (j.contains("rush")) {
      const bool counts = (!j.contains("tokens") || j["tokens"].is_number_integer()) &&
                          (!j.contains("steps") || j["steps"].is_number_integer());
      if (!j["rush"].is_string() || !j.contains("slot") || !j["slot"].is_string() || !counts) {
        why = "a rush check needs a \"rush\" name and a \"slot\" (and whole numbers of \"tokens\" and \"steps\")";
        return false;
      }
      s.kind = K::CheckRush;
      s.id = j["rush"].get<std::string>();
      s.state = j["slot"].get<std::string>();
      s.amount = j.value("tokens", -1);
      // The rush's step count is kept in tiles, the field an island check uses for its tiles; Run
      // reads it by kind. Here too -1 means not asked.
      s.tiles = j.value("steps", -1);
      return true;
    }
    if (j.contains("island")) {
      const bool known = j.contains("state") && j["state"].is_string() &&
                         (j["state"] == "playable" || j["state"] == "not offered");
      const bool counts = (!j.contains("areas") || j["areas"].is_number_integer()) &&
                          (!j.contains("tiles") || j["tiles"].is_number_integer());
      if (!j["island"].is_string() || !known || !counts) {
        why = "an island check needs an \"island\" name and a \"state\": \"playable\" or \"not offered\" (and "
              "whole numbers of \"areas\" and \"tiles\")";
        return false;
      }
      s.kind = K::CheckIsland;
      s.id = j["island"].get<std::string>();
      s.state = j["state"].get<std::string>();
      s.amount = j.value("areas", -1);
      s.tiles = j.value("tiles", -1);
      return true;
    }
    if (j.contains("area")) {
      const bool known = j.contains("state") && j["state"].is_string() &&
                         (j["state"] == "locked" || j["state"] == "unlocked" || j["state"] == "cleared" ||
                          j["state"] == "purple");
      if (!j["area"].is_string() || !known) {
        why = "an area check needs an \"area\" id and a \"state\": \"locked\", \"unlocked\", \"cleared\" or "
              "\"purple\"";
        return false;
      }
      s.kind = K::CheckArea;
      s.id = j["area"].get<std::string>();
      s.state = j["state"].get<std::string>();
      return true;
    }
    if (j.contains("build")) {
      const bool known = j["build"].is_string() &&
                         (j["build"] == "waits" || j["build"] == "running" || j["build"] == "built");
      if (!known || !j.contains("tile")) {
        why = "a build check needs \"build\": \"waits\", \"running\" or \"built\" and \"tile\": [x, y]";
        return false;
      }
      s.kind = K::CheckBuild;
      s.state = j["build"].get<std::string>();
      return ReadPoint(j, s, why);
    }
    if (j.contains("castle")) {
      // Run compares the whole state text with the game's answer, so the number counts: a check
      // for "feeding 2" fails on a castle at "feeding 3".
      static const std::regex kStates("feeding [0-3]|full|building|loot|producing|ready");
      const bool known = j["castle"].is_string() && std::regex_match(j["castle"].get<std::string>(), kStates);
      if (!known || !j.contains("tile")) {
        why = "a castle check needs \"castle\": \"feeding N\", \"full\", \"building\", \"loot\", \"producing\" or "
              "\"ready\" and \"tile\": [x, y]";
        return false;
      }
      s.kind = K::CheckCastle;
      s.state = j["castle"].get<std::string>();
      return ReadPoint(j, s, why);
    }
    if (j.contains("music")) {
      // Comparing with a text is simply false for a number or a list and throws nothing, so no
      // type test is needed before the get below.
      const bool known = j["music"] == "playing" || j["music"] == "paused" || j["music"] == "none";
      if (!known) {
        why = "a music check needs \"music\": \"playing\", \"paused\" or \"none\"";
        return false;
      }
      s.kind = K::CheckMusic;
      s.state = j["music"].get<std::string>();
      return true;
    }
    if (j.contains("held")) {
      if (j["held"] != "under" && j["held"] != "above") {
        why = "a held check needs \"held\": \"under\" or \"above\" (the finger)";
        return false;
      }
      s.kind = K::CheckHeld;
      s.state = j["held"].get<std::string>();
      return true;
    }
    if (j.contains("pieces")) {
      if (!j["pieces"].is_string() || !j.contains("exactly") || !j["exactly"].is_number_integer() ||
          j["exactly"].get<int64_t>() < 0 || j["exactly"].get<int64_t>() > kMaxCoordinate) {
        why = "a pieces check needs a \"pieces\" object id and a whole \"exactly\"";
        return false;
      }
      s.kind = K::CheckPieceCount;
      s.id = j["pieces"].get<std::string>();
      s.amount = j["exactly"].get<int>();
      return true;
    }
    if (j.contains("text")) {
      if (!j["text"].is_string() || j["text"].get<std::string>().empty()) {
        why = "a text check needs \"text\": what a shown text reads";
        return false;
      }
      s.kind = K::CheckText;
      s.id = j["text"].get<std::string>();
      return true;
    }
    if (j.contains("shown") || j.contains("hidden")) {
      const char* key = j.contains("shown") ? "shown" : "hidden";
      if (!j[key].is_string() || j[key].get<std::string>().empty()) {
        why = "a shown check needs \"shown\" or \"hidden\": an object's name or path";
        return false;
      }
      s.kind = K::CheckShown;
      s.id = j[key].get<std::string>();
      // The key itself becomes the state; Run compares it with "shown", which turns the same
      // lookup into a check for either case.
      s.state = key;
      return true;
    }
    // Tested ahead of the plain order check because both use the key "order". The product is what
    // tells a purchase from a character's order; behind the other test, a purchase check would be
    // refused for want of a tile.
    if (j.contains("order") && j.contains("product")) {
      const bool known = j["order"] == "pending" || j["order"] == "delivered";
      if (!known || !j["product"].is_string() || j["product"].get<std::string>().empty()) {
        why = "a purchase order check needs \"order\": \"pending\" or \"delivered\" and a \"product\" id";
        return false;
      }
      s.kind = K::CheckPurchaseOrder;
      s.state = j["order"].get<std::string>();
      s.id = j["product"].get<std::string>();
      // One order is expected unless a count is given; a count of 0 checks that there is none in
      // that state.
      s.amount = 1;
      if (j.contains("count")) {
        if (!j["count"].is_number_integer() || j["count"].get<int64_t>() < 0 || j["count"].get<int64_t>() > kMaxCoordinate) {
          why = "\"count\" is not a whole number from 0 to " + std::to_string(kMaxCoordinate);
          return false;
        }
        s.amount = j["count"].get<int>();
      }
      return true;
    }
    if (j.contains("order")) {
      static const std::regex kStates("none|waiting|ready|cooking|cooked|resting");
      const bool known = j["order"].is_string() && std::regex_match(j["order"].get<std::string>(), kStates);
      if (!known || !j.contains("tile")) {
        why = "an order check needs \"order\": \"none\", \"waiting\", \"ready\", \"cooking\", \"cooked\" or "
              "\"resting\" and \"tile\": [x, y]";
        return false;
      }
      s.kind = K::CheckOrder;
      s.state = j["order"].get<std::string>();
      return ReadPoint(j, s, why);
    }
    if (j.contains("plant")) {
      static const std::regex kStates("ripe|growing|withered|clearing|cleared");
      const bool known = j["plant"].is_string() && std::regex_match(j["plant"].get<std::string>(), kStates);
      if (!known || !j.contains("tile")) {
        why = "a plant check needs \"plant\": \"ripe\", \"growing\", \"withered\", \"clearing\" or \"cleared\" and "
              "\"tile\": [x, y]";
        return false;
      }
      s.kind = K::CheckPlant;
      s.state = j["plant"].get<std::string>();
      return ReadPoint(j, s, why);
    }
    if (j.contains("quest")) {
      const bool known = j.contains("state") && j["state"].is_string() &&
                         (j["state"] == "none" || j["state"] == "running" || j["state"] == "completed" ||
                          j["state"] == "rewarded");
      if (!j["quest"].is_string() || !known) {
        why = "a quest check needs a \"quest\" id and a \"state\": \"none\", \"running\", \"completed\" or \"rewarded\"";
        return false;
      }
      s.kind = K::CheckQuest;
      s.id = j["quest"].get<std::string>();
      s.state = j["state"].get<std::string>();
      return true;
    }
    if (j.contains("served")) {
      s.kind = K::CheckServed;
      return ReadCount(j, "served", s, why);
    }
    if (j.contains("questsDone")) {
      s.kind = K::CheckQuestsDone;
      return ReadCount(j, "questsDone", s, why);
    }
    if (j.contains("areasCleared")) {
      s.kind = K::CheckAreasCleared;
      return ReadCount(j, "areasCleared", s, why);
    }
    if (j.contains("noErrors") && j["noErrors"] == true) {
      s.kind = K::CheckNoErrors;
      if (!j.contains("ignoring")) return true;
      const Json& list = j["ignoring"];
      // An empty text is refused because Run looks for each text inside the log lines, and an
      // empty one is found in every line, which would silence the whole check.
      const bool texts = list.is_array() && std::all_of(list.begin(), list.end(), [](const Json& t) {
                           return t.is_string() && !t.get<std::string>().empty();
                         });
      if (!texts) {
        why = "\"ignoring\" is not a list of texts";
        return false;
      }
      for (const Json& t : list) s.ignoring.push_back(t.get<std::string>());
      return true;
    }
    if (j.contains("tasks")) {
      const Json& list = j["tasks"];
      if (!list.is_array() || !std::all_of(list.begin(), list.end(), [](const Json& t) { return t.is_string(); })) {
        why = "\"tasks\" is not a list of quest ids";
        return false;
      }
      s.kind = K::CheckTasks;
      for (const Json& t : list) s.tasks.push_back(t.get<std::string>());
      return true;
    }
    // Flag checks count only when the value is true. With false the entry matches none of these
    // branches and ends at the message below, so a check cannot be switched off by setting it to
    // false.
    if (j.contains("portraits") && j["portraits"] == true) {
      s.kind = K::CheckPortraits;
      return true;
    }
    if (j.contains("framing") && j["framing"] == true) {
      s.kind = K::CheckFraming;
      return true;
    }
    if (j.contains("panels") && j["panels"] == true) {
      s.kind = K::CheckPanels;
      return true;
    }
    if (j.contains("invariants") && j["invariants"] == true) {
      s.kind = K::CheckInvariants;
      return true;
    }
    why = "a check needs \"piece\", \"currency\", \"level\", \"area\", \"build\", \"castle\", \"order\", \"plant\", \"quest\", \"served\", \"questsDone\", \"areasCleared\", \"tasks\", \"portraits\": true, \"noErrors\": true, \"framing\": true, \"panels\": true or \"invariants\": true";
    return false;
  }
  why = "unknown action \"" + what + "\"";
  return false;
}

long long TouchId(int finger) { return 900 + finger; }  // apart from what a test's own fingers use

// The first eight faults, for a failure's text.
std::string FaultList(const std::vector<std::string>& faults) {
  std::string list;
  for (size_t i = 0; i < faults.size() && i < 8; ++i) list += (i ? "; " : "") + faults[i];
  // Exactly eight faults are listed in full; from the ninth on the list ends in "; ...".
  return list + (faults.size() > 8 ? "; ..." : "");
}

}  // namespace

// All or nothing: the first bad entry ends the reading, and the steps before it are dropped with
// the local list. The reason goes to error, which may be null.
std::optional<std::vector<Step>> Parse(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<Step>> {
    if (error) *error = why;
    return std::nullopt;
  };
  Json doc;
  try {
    doc = engine::json::ParseTree(text);
  } catch (const std::exception& e) {
    return fail(std::string("the script is not JSON: ") + e.what());
  }
  if (!doc.is_array()) return fail("the script is not a list of steps");
  std::vector<Step> steps;
  for (size_t i = 0; i < doc.size(); ++i) {
    Step s;
    std::string why;
    // Numbered from 1, as Fail and current() number steps, so a message from reading and one from
    // playing point at the same entry.
    if (!ReadStep(doc[i], s, why)) return fail("step " + std::to_string(i + 1) + ": " + why);
    // A name from the script replaces the built description in later messages. A name that is not
    // a text is passed over without an error.
    s.text = doc[i].contains("name") && doc[i]["name"].is_string() ? doc[i]["name"].get<std::string>() : Describe(s);
    steps.push_back(std::move(s));
  }
  return steps;
}

// Takes over the steps and the world. While playing, watch_, repeat_ and the wait pointers lead to
// elements of steps_, so that list must not be changed after construction.
Runner::Runner(std::vector<Step> steps, World world, int restarts)
    : steps_(std::move(steps)), world_(std::move(world)) {
  // The restarted game goes on after the restart wait the last run ended at.
  for (int seen = 0; seen < restarts; ++next_) {
    // Leaving the loop this way sets the failure before the first frame, so Frame returns at once
    // and nothing is played.
    if (next_ >= steps_.size()) {
      failure_ = "the game restarted " + std::to_string(restarts) + " times; the script waits for " +
                 std::to_string(seen) + " restarts";
      return;
    }
    // With one restart and its wait at index 4, seen becomes 1 there and the loop's own increment
    // leaves next_ at 5, the step after the wait. The steps before it are passed over, not played,
    // so a watch or a level-up reading set there is not in force in this run.
    if (steps_[next_].kind == Step::Kind::WaitRestart) ++seen;
  }
}

Runner::~Runner() {
  // Lifts the fingers still down, so a press does not outlive the runner that made it.
  for (int finger : held_) engine::ScriptedInput::Release(TouchId(finger));
}

void Runner::Fail(const Step& s, const std::string& why) {
  // A move a piece step planned reports as part of that step.
  const std::less<const Step*> before;
  // The step may live in queued_, a different array from steps_. std::less orders such pointers
  // reliably, which a bare < does not promise.
  const bool own = !before(&s, steps_.data()) && before(&s, steps_.data() + steps_.size());
  const Step& top = own || !repeat_ ? s : *repeat_;
  const size_t index = static_cast<size_t>(&top - steps_.data()) + 1;
  // For a move planned by a merge this gives both texts, as in "step 4 (merge three A): move to
  // tile 2,6: " and then the reason.
  failure_ = "step " + std::to_string(index) + " (" + top.text + "): " + (&top == &s ? "" : s.text + ": ") + why;
}

// Finds the pixel a step's finger goes to. No value means one of two things: the step has failed
// through Fail, or it was a button tap with no button to press, which is no failure. Run gives up
// the frame in both cases, and the caller tells them apart by failed().
std::optional<engine::Vector2> Runner::ScreenOf(const Step& s) {
  if (!s.control.empty()) {
    std::optional<engine::Vector2> p;
    if (world_.controlToScreen) p = world_.controlToScreen(s.control);
    if (!p) Fail(s, "no shown control \"" + s.control + "\" can be pressed");
    return p;
  }
  if (!s.piece.empty()) {
    // Looked up anew for each step, since the pieces may have moved since the script was read. Of
    // several equal pieces the first listed is used.
    const std::vector<std::pair<int, int>> tiles = world_.tilesOf ? world_.tilesOf(s.piece) : decltype(tiles){};
    std::optional<engine::Vector2> p;
    // Asked for before the tile is turned into a point, so the point belongs to the view as it is
    // afterwards. A move asks for nothing, as its finger is already down on the view the press was
    // aimed at.
    if (!tiles.empty() && s.kind != K::Move && world_.reveal)
      world_.reveal(tiles.front().first, tiles.front().second, tiles.front().first, tiles.front().second);
    if (!tiles.empty() && world_.tileToScreen) p = world_.tileToScreen(tiles.front().first, tiles.front().second);
    if (!p) Fail(s, "no " + s.piece + " stands on open ground");
    else *p += s.offset;
    return p;
  }
  if (s.button >= 0) {
    const std::optional<World::Pressable> pick = world_.button ? world_.button(s.button) : std::nullopt;
    if (!pick) return std::nullopt;  // nothing to press: the step passes without a finger
    // Keeps a tally by name of the buttons that were really found.
    ++pressed_[pick->name];
    return pick->at;
  }
  if (!s.onTile) return s.at;
  const int x = static_cast<int>(s.at.x), y = static_cast<int>(s.at.y);
  if (s.kind != K::Move && world_.reveal) {
    // A press that begins a planned drag carries its target in toTile, so both ends are passed on
    // before the finger goes down. Other steps have none, and their own tile serves as both ends.
    const engine::Vector2 to = s.toTile.value_or(s.at);
    world_.reveal(x, y, static_cast<int>(to.x), static_cast<int>(to.y));
  }
  std::optional<engine::Vector2> p;
  if (world_.tileToScreen) p = world_.tileToScreen(x, y);
  if (!p) Fail(s, "the board has no such tile");
  else *p += s.offset;
  return p;
}

// A check whose world lists its faults: none passes; the first few fail the step.
bool Runner::HoldsClear(const Step& s, const std::function<std::vector<std::string>()>& faultsOf, const char* unknown,
                        const char* what) {
  // A world without this callback fails the step, so a check cannot pass merely because nobody
  // could answer it.
  if (!faultsOf) {
    Fail(s, unknown);
    return false;
  }
  const std::vector<std::string> faults = faultsOf();
  if (faults.empty()) return true;
  Fail(s, std::to_string(faults.size()) + " " + what + " fault(s): " + FaultList(faults));
  return !failed();
}

// Shared by the check step and the watch. Unlike HoldsClear it puts the frame number in its
// message, because a watch can fail far from the step that set it.
bool Runner::HoldInvariants(const Step& s) {
  if (!world_.invariantFaults) {
    Fail(s, "the game cannot tell its invariants");
    return false;
  }
  const std::vector<std::string> faults = world_.invariantFaults();
  if (faults.empty()) return true;
  // A watch names where the script stood: the last step begun.
  std::string during;
  // Frame advances next_ before it runs a step, so a check step is itself the last one begun and
  // gets no note. A watch called while step 7 is the last begun adds "after step 7" and that
  // step's text.
  if (next_ > 0 && &s != &steps_[next_ - 1])
    during = " (after step " + std::to_string(next_) + ", " + steps_[next_ - 1].text + ")";
  Fail(s, "frame " + std::to_string(frame_) + during + ": " + FaultList(faults));
  return false;
}

// Plays one frame in a fixed order: the watch, the release of the last tap, the waits, then new
// steps. Each pending part returns while it is unsettled, so no later step begins during a wait.
// Moving the steps ahead of the release would let a new press meet a finger that is still down.
void Runner::Frame() {
  if (failed()) return;
  ++frame_;
  // Checked before this frame's input, so the state read is the one the last frame left.
  if (watch_ && frame_ % watch_->frames == 0 && !HoldInvariants(*watch_)) return;
  // A tap is pressed in one frame and let go at the start of the next. This stands before the
  // waits, so a wait that follows a tap does not keep the finger down and turn it into a long
  // press.
  if (pendingRelease_) {
    engine::ScriptedInput::Release(TouchId(*pendingRelease_));
    std::erase(held_, *pendingRelease_);
    pendingRelease_.reset();
    // The finger is up for a frame before the script's own next press, which would otherwise continue it.
    if (std::exchange(dialogueTap_, false)) return;
  }
  // A wait of 3 set in frame 10 counts to 2 in frame 11 and 1 in frame 12, returning both times;
  // in frame 13 it reaches 0 and the script goes on in that same frame.
  if (framesLeft_ > 0 && --framesLeft_ > 0) return;
  // A negative value means no wait. A world without a clock cannot hold the wait, so it ends in
  // the next frame.
  if (waitUntil_ >= 0) {
    if (world_.now && world_.now() < waitUntil_) {
      // A headless run outpaces the network: while a request is on its way each frame of a wait lasts a moment of
      // real time, so an answer comes within the game seconds a script waits, as it does in play.
      if (engine::Http::InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return;
    }
    waitUntil_ = -1;
  }
  if (waitBoard_) {
    if (world_.boardReady && !world_.boardReady()) return;
    waitBoard_ = false;
  }
  // Nothing in Frame clears this wait after a restart begins: the run stays here until it ends,
  // and the runner of the restarted game skips past the step in its constructor.
  if (waitRestart_) {
    if (restarting()) return;
    if (world_.now && world_.now() < restartDeadline_) return;
    char within[32];
    // Prints 10 as "10", where std::to_string would give "10.000000".
    std::snprintf(within, sizeof within, "%g", waitRestart_->seconds);
    Fail(*waitRestart_, std::string("the game did not restart within ") + within + " s");
    return;
  }
  // The opposite of the wait below: it ends as soon as the control can no longer be pressed.
  // Dialogues are not read meanwhile. Without a clock there is no time to allow, so a control that
  // still shows fails the step at its first test.
  if (waitControl_ && waitControl_->state == "closed") {
    const bool shown = world_.controlToScreen && world_.controlToScreen(waitControl_->control);
    if (shown && world_.now && world_.now() < controlDeadline_) return;
    if (shown) {
      char within[32];
      std::snprintf(within, sizeof within, "%g", waitControl_->seconds);
      Fail(*waitControl_, "control \"" + waitControl_->control + "\" could still be pressed after " + within + " s");
    }
    waitControl_ = nullptr;
  }
  if (waitControl_) {
    const bool shown = world_.controlToScreen && world_.controlToScreen(waitControl_->control);
    // Reading gives the control its full time again. For a 5 second wait begun at 100 the deadline
    // is 105; a dialogue met at 103 moves it to 108. The maximum keeps the deadline from ever
    // moving back.
    if (!shown && ReadDialogue()) {
      // The time spent reading is not the control's.
      controlDeadline_ = std::max(controlDeadline_, (world_.now ? world_.now() : 0) + waitControl_->seconds);
      return;
    }
    if (!shown) {
      if (world_.now && world_.now() < controlDeadline_) return;
      char within[32];
      std::snprintf(within, sizeof within, "%g", waitControl_->seconds);
      Fail(*waitControl_, "no control \"" + waitControl_->control + "\" could be pressed within " + within + " s");
      waitControl_ = nullptr;
      return;
    }
    // Cleared before the loop goes on, because the step pointed to may be in queued_, which is
    // emptied once its moves are played.
    waitControl_ = nullptr;
  }
  // Reached only when no wait is pending. Both values go back to their resting state, so the
  // longer frames asked for by one wait do not carry over into the steps after it.
  framesLeft_ = -1;
  stepSeconds_ = 0;
  // Goes on within one frame for as long as Run answers true. A row of passing checks therefore
  // reads the same frame's state, while a wait, a finger change or a failure ends the loop.
  while (!failed()) {
    const Step* s = nullptr;
    if (queuedNext_ < queued_.size()) {
      s = &queued_[queuedNext_];
    } else if (repeat_) {
      // Every planned move is played: the piece step looks at the board again.
      queued_.clear();
      queuedNext_ = 0;
      // On true new moves stand in the queue and the next turn plays the first of them; on false
      // the piece step is over, and the script's next step may start in this same frame unless it
      // failed.
      if (!Continue(*repeat_)) repeat_ = nullptr;
      continue;
    } else if (next_ < steps_.size()) {
      s = &steps_[next_];
    } else {
      return;
    }
    // A new gesture waits until the dialogues on screen are read, as a player's would.
    if ((s->kind == K::Down || s->kind == K::Tap) && ReadDialogue()) return;
    // The place is advanced only after the dialogue test, so a gesture held back by a dialogue is
    // tried again in the next frame. It has to happen before Run, though: a drag empties and
    // refills the queue there, and advancing afterwards would skip its first move.
    if (queuedNext_ < queued_.size()) ++queuedNext_;
    else ++next_;
    if (!Run(*s)) return;
  }
}

std::string Runner::current() const {
  // The place already points past the last step begun, so its value is that step's number counted
  // from 1. Zero means none has begun.
  if (next_ == 0) return {};
  return "step " + std::to_string(next_) + " (" + steps_[next_ - 1].text + ")";
}

int Runner::CountOf(const std::string& id) const {
  // A world that cannot list pieces counts as having none.
  return world_.tilesOf ? static_cast<int>(world_.tilesOf(id).size()) : 0;
}

// Appends the eight steps of one drag to the queue without playing any; Frame plays them over the
// following frames. The last wait lets the board settle before the pieces are counted again.
void Runner::QueueDrag(std::pair<int, int> from, std::pair<int, int> to) {
  auto at = [](K kind, std::pair<int, int> tile, engine::Vector2 offset = {}) {
    Step s;
    s.kind = kind;
    s.onTile = true;
    s.at = {static_cast<float>(tile.first), static_cast<float>(tile.second)};
    s.offset = offset;
    s.text = Describe(s);
    return s;
  };
  // Seconds above 0 make it a wait by the game's clock, and the frame count is then unused; that
  // is how the one second at the end of the drag is asked for.
  auto wait = [](int frames, float seconds = 0) {
    Step s;
    s.kind = seconds > 0 ? K::WaitSeconds : K::WaitFrames;
    s.frames = frames;
    s.seconds = seconds;
    s.text = Describe(s);
    return s;
  };
  Step up;
  up.kind = K::Up;
  up.text = Describe(up);
  // As a hand drags: picked up, carried over, settled a few pixels in, let go; then the merge's time.
  Step press = at(K::Down, from);
  // Lets ScreenOf ask for both ends to be revealed at the press, the last chance to do so, since
  // the moves that follow reveal nothing.
  press.toTile = engine::Vector2{static_cast<float>(to.first), static_cast<float>(to.second)};
  queued_.insert(queued_.end(), {press, wait(3), at(K::Move, to), wait(5), at(K::Move, to, {4, 4}), wait(5), up,
                                 wait(0, 1.0f)});
}

// Plans a single drag towards a merge of three from the pieces as they stand, and answers false
// when there are fewer than three or no arrangement helps. The drag need not merge at once:
// Continue counts the pieces after it has been played and asks for another if needed.
bool Runner::QueueMerge(const Step& s) {
  using Tile = std::pair<int, int>;
  const std::vector<Tile> tiles = world_.tilesOf ? world_.tilesOf(s.piece) : std::vector<Tile>{};
  if (tiles.size() < 3) return false;
  auto has = [&](Tile t) { return std::find(tiles.begin(), tiles.end(), t) != tiles.end(); };
  auto around = [](Tile t) {
    return std::vector<Tile>{{t.first, t.second - 1}, {t.first + 1, t.second}, {t.first, t.second + 1},
                             {t.first - 1, t.second}};
  };
  // Groups of linked equal pieces, as the merge links them (below, right, above, left).
  std::vector<std::vector<Tile>> groups;
  std::vector<Tile> seen;
  for (const Tile& start : tiles) {
    if (std::find(seen.begin(), seen.end(), start) != seen.end()) continue;
    std::vector<Tile> group = {start};
    seen.push_back(start);
    // Walks the group by index while it grows, since adding to a vector may move its elements.
    // Pieces at (2,6), (3,6) and (5,6) give two groups: the first two together and the last alone.
    for (size_t i = 0; i < group.size(); ++i)
      for (const Tile& n : around(group[i]))
        if (has(n) && std::find(seen.begin(), seen.end(), n) == seen.end()) {
          seen.push_back(n);
          group.push_back(n);
        }
    groups.push_back(std::move(group));
  }
  // A pair (or more) and a piece apart: the one apart onto the pair.
  for (const auto& group : groups) {
    // With those same three pieces, (5,6) is dragged onto (2,6), where (3,6) is its neighbour. The
    // piece brought over may itself belong to another group.
    if (group.size() < 2) continue;
    for (const Tile& t : tiles)
      if (std::find(group.begin(), group.end(), t) == group.end()) {
        QueueDrag(t, group.front());
        return true;
      }
  }
  // Three or more already linked: one onto a neighbour that keeps another, so the drop still joins three.
  for (const auto& group : groups) {
    // A group this large gets here only if it holds all the pieces, as any piece outside it would
    // have been used above.
    if (group.size() < 3) continue;
    for (const Tile& middle : group) {
      std::vector<Tile> linked;
      for (const Tile& n : around(middle))
        if (has(n)) linked.push_back(n);
      // In a row of (2,6), (3,6) and (4,6) the middle tile has two neighbours. The right one is
      // listed before the left, so (4,6) goes onto (3,6) and (2,6) stays linked to it.
      if (linked.size() >= 2) {
        QueueDrag(linked.front(), middle);
        return true;
      }
    }
  }
  // Only single pieces: one is carried next to another first.
  if (!world_.freeTile) return false;
  // Makes a pair out of singles and merges nothing yet; the next round then finds the pair and
  // brings a third. For pieces at (1,1), (4,4) and (7,7) with (1,0) free, (4,4) is carried to
  // (1,0).
  for (const Tile& target : tiles)
    for (const Tile& free : around(target)) {
      if (!world_.freeTile(free.first, free.second)) continue;
      for (const Tile& t : tiles)
        if (t != target) {
          QueueDrag(t, free);
          return true;
        }
    }
  return false;
}

// Decides whether a merge or a repeated tap needs another round, called when the step begins and
// each time its moves are used up. True means moves were queued; false means the step is done or
// has failed. repeatCount_ holds the count the last result is measured against, and repeatRounds_
// the rounds played, which a merge of "all" starts afresh after each success.
bool Runner::Continue(const Step& s) {
  const int count = CountOf(s.piece);
  // Tapping all of three pieces goes 3, 2, 1, 0 and stops at 0. A round that takes none away ends
  // the step without failing it. The exception is retap_, set when the follow-up control had
  // vanished: it allows one more round even though the count did not fall, and is used up by doing
  // so.
  if (s.kind == K::Tap) {
    // Each tap must take one away, or the next would only repeat it.
    if (repeatRounds_ > 0 && !std::exchange(retap_, false) && (!s.all || count == 0 || count >= repeatCount_))
      return false;
    if (count == 0) {
      if (s.all) return false;  // every one, and there are none
      Fail(s, "no " + s.piece + " stands on open ground");
      return false;
    }
    // Bounds a step that would otherwise never end, for instance when each tap makes new pieces
    // appear or the control keeps vanishing.
    if (repeatRounds_ >= 100) {
      Fail(s, "a hundred taps left " + std::to_string(count) + " " + s.piece);
      return false;
    }
    repeatCount_ = count;
    ++repeatRounds_;
    Step tap;
    tap.kind = K::Tap;
    tap.piece = s.piece;
    tap.text = "tap at piece " + s.piece;
    // Gives the tap a second of game time to take effect, so the next count sees its result.
    Step wait;
    wait.kind = K::WaitSeconds;
    wait.seconds = 1;
    wait.text = Describe(wait);
    if (s.then.empty()) {
      queued_.insert(queued_.end(), {tap, wait});
      return true;
    }
    // With a follow-up control the round becomes tap, wait for the control, settle, press, wait.
    // If the control does not come within 5 seconds the whole step fails; dialogues that appear in
    // the meantime are read and extend that time.
    Step shown;
    shown.kind = K::WaitControl;
    shown.control = s.then;
    shown.seconds = 5;
    shown.text = Describe(shown);
    Step press;
    press.kind = K::Tap;
    press.control = s.then;
    // Marks the one press that may find its control gone without failing; Run then notes it in
    // retap_ so that the piece is tapped again.
    press.retap = true;
    press.text = Describe(press);
    Step settle = wait;  // the bubble's opening animation
    settle.seconds = 0.5f;
    settle.text = Describe(settle);
    queued_.insert(queued_.end(), {tap, shown, settle, press, wait});
    return true;
  }
  // A fall of two or more counts as a merge: from 5 to 3 passes, from 5 to 4 does not. With "all"
  // the counters start afresh for the next merge. Without a fall three rounds are allowed, one
  // more than single pieces need to be put side by side and then joined.
  if (repeatRounds_ > 0) {
    if (count <= repeatCount_ - 2) {  // three (or more) became fewer: a merge
      if (!s.all) return false;
      repeatCount_ = count;
      repeatRounds_ = 0;
      repeatMerged_ = true;
    } else if (repeatRounds_ >= 3) {
      Fail(s, "three moves merged no " + s.piece);
      return false;
    }
  }
  // Running out of threes is a normal end for a merge of "all", even when there were too few from
  // the start. It is a failure for a single merge, and also when a round has been played without
  // its merge.
  if (!QueueMerge(s)) {
    if (repeatRounds_ > 0 || !(s.all || repeatMerged_))
      Fail(s, repeatRounds_ > 0 ? "the pieces can no longer be brought together"
                                : std::to_string(count) + " " + s.piece + " on open ground, and three merge");
    return false;
  }
  ++repeatRounds_;
  return true;
}

// True tells the caller to give up the frame because a dialogue is up, whether or not it could be
// pressed yet. With a finger down, or a release still due, it answers false, so a drag under way
// is not disturbed by a second press.
bool Runner::ReadDialogue() {
  if (!world_.dialogue || !held_.empty() || pendingRelease_) return false;
  std::optional<std::string> control = world_.dialogue();
  // Dialogues come first; a level-up is asked about only after a read step has turned that on.
  if (!control && readLevelUps_ && world_.levelUp) control = world_.levelUp();
  if (!control) return false;
  // An empty name still means that a dialogue is up, just with nothing to press at the moment. The
  // frame is given up and the question is put again in the next one.
  if (control->empty() || !world_.controlToScreen) return true;
  if (const std::optional<engine::Vector2> p = world_.controlToScreen(*control)) {
    // Uses finger 0 and leaves the release to the next frame, the same path a tap from the script
    // takes.
    engine::ScriptedInput::Press(TouchId(0), *p);
    held_.push_back(0);
    pendingRelease_ = 0;
    dialogueTap_ = true;
  }
  return true;
}

// Carries out one step. True lets Frame take the next step at once; false ends the frame because
// of a wait, a finger change or a failure. Waits are not served here: they only record what Frame
// must watch for. The step may belong to steps_ or to queued_, so a pointer to it may be kept only
// while that list stays as it is.
bool Runner::Run(const Step& s) {
  switch (s.kind) {
    case K::Merge:
    case K::Down:
    case K::Move:
    case K::Tap: {
      // Only a step of the script itself is planned. repeat_ keeps its address across rounds, and
      // one taken from queued_ would dangle when the queue is emptied between them.
      const bool planned = !(std::less<const Step*>{}(&s, steps_.data())) &&
                           std::less<const Step*>{}(&s, steps_.data() + steps_.size());
      if (planned && (s.kind == K::Merge || s.all || !s.then.empty())) {
        // Its moves are planned from the board as it stands, and again after each has been played.
        repeat_ = &s;
        repeatCount_ = CountOf(s.piece);
        repeatRounds_ = 0;
        repeatMerged_ = false;
        // The first round is planned right here. Answering true then lets its first move go out in
        // this same frame.
        if (!Continue(s)) repeat_ = nullptr;
        return !failed();
      }
      // Passing here leaves the planned wait after the press to run; only then does Continue see
      // retap_ and start another round.
      if (s.retap && !(world_.controlToScreen && world_.controlToScreen(s.control))) {
        retap_ = true;  // as a player would: read what came, then tap the piece again
        return true;
      }
      const std::optional<engine::Vector2> p = ScreenOf(s);
      if (!p) return false;  // failed, or no button to press: this frame passes without a finger
      const bool held = std::find(held_.begin(), held_.end(), s.finger) != held_.end();
      if (s.kind == K::Move) {
        // Moves and releases need a finger that an earlier step put down and nothing has lifted
        // since; a tap's finger is up again by the next frame.
        if (!held) {
          Fail(s, "finger " + std::to_string(s.finger) + " is not down");
          return false;
        }
        engine::ScriptedInput::Move(TouchId(s.finger), *p);
        return false;  // one pointer change per frame, as a hand gives them
      }
      engine::ScriptedInput::Press(TouchId(s.finger), *p);
      // A finger pressed again while already down is listed once.
      if (!held) held_.push_back(s.finger);
      if (s.kind == K::Tap) pendingRelease_ = s.finger;
      return false;
    }
    case K::Drag: {
      using Tile = std::pair<int, int>;
      const std::vector<Tile> from = world_.tilesOf ? world_.tilesOf(s.piece) : std::vector<Tile>{};
      std::vector<Tile> onto = world_.tilesOf ? world_.tilesOf(s.id) : std::vector<Tile>{};
      // When a piece is dragged onto its own kind, the one being carried must not be its own
      // target. A lone piece then leaves no target, and the step fails below.
      std::erase_if(onto, [&](Tile t) { return !from.empty() && t == from.front(); });
      if (from.empty() || onto.empty()) {
        Fail(s, "no " + (from.empty() ? s.piece : s.id) + " stands on open ground");
        return false;
      }
      // One of a pair, so a piece that merges with anything (the magic ball) makes a group of three there.
      auto paired = [&](Tile t) {
        return std::any_of(onto.begin(), onto.end(), [&](Tile o) {
          return std::abs(o.first - t.first) + std::abs(o.second - t.second) == 1;
        });
      };
      // Looks for a target with an equal piece directly beside it, that is one tile away along a
      // single axis. If there is none, the first target is taken.
      const auto target = std::find_if(onto.begin(), onto.end(), paired);
      queued_.clear();
      queuedNext_ = 0;
      // The drag is played once. repeat_ is not set, so what came of it is not looked at and needs
      // a check step of its own.
      QueueDrag(from.front(), target != onto.end() ? *target : onto.front());
      return true;
    }
    case K::Type:
      engine::InputFeed::PushText(s.id);
      return false;  // the focused field reads it in the next frame
    case K::Up:
      if (std::find(held_.begin(), held_.end(), s.finger) == held_.end()) {
        Fail(s, "finger " + std::to_string(s.finger) + " is not down");
        return false;
      }
      engine::ScriptedInput::Release(TouchId(s.finger));
      std::erase(held_, s.finger);
      return false;
    case K::WaitFrames:
      // Passes within the same frame, so a wait of 0 costs nothing.
      if (s.frames == 0) return true;
      framesLeft_ = s.frames;
      return false;
    case K::WaitSeconds:
      // Fixed as a point on the game's clock, so the wait lasts by game time however many frames
      // that takes.
      waitUntil_ = (world_.now ? world_.now() : 0) + s.seconds;
      stepSeconds_ = s.step;
      return false;
    case K::WaitBoard:
      waitBoard_ = true;
      return false;
    case K::WaitControl:
      // May lead into queued_, as for the control after a repeated tap. That holds because Frame
      // does not reach the emptying of the queue until it has cleared this pointer.
      waitControl_ = &s;
      controlDeadline_ = (world_.now ? world_.now() : 0) + s.seconds;
      return false;
    case K::WaitRestart:
      // Fails at once, since waiting out the time limit could not bring an answer.
      if (!world_.restartAsked) {
        Fail(s, "the game cannot tell a restart");
        return false;
      }
      waitRestart_ = &s;
      restartDeadline_ = (world_.now ? world_.now() : 0) + s.seconds;
      return false;
    case K::Look:
      if (s.frame) {
        if (!world_.lookAtFrame || !world_.lookAtFrame()) Fail(s, "no board is shown");
      } else if (!s.piece.empty()) {
        const std::vector<std::pair<int, int>> tiles = world_.tilesOf ? world_.tilesOf(s.piece) : decltype(tiles){};
        if (tiles.empty()) Fail(s, "no " + s.piece + " stands on open ground");
        else if (world_.lookAt) world_.lookAt(tiles.front().first, tiles.front().second, s.size);
      } else if (!world_.lookAt || !world_.lookAt(static_cast<int>(s.at.x), static_cast<int>(s.at.y), s.size)) {
        Fail(s, "the board has no such tile");
      }
      // A look uses up its frame, so the steps after it take their points from a later one.
      return false;
    case K::CheckPiece: {
      const int x = static_cast<int>(s.at.x), y = static_cast<int>(s.at.y);
      // Tested first, so that a tile outside the board cannot pass a "gone" check merely by
      // holding nothing.
      if (world_.tileToScreen && !world_.tileToScreen(x, y)) {
        Fail(s, "the board has no such tile");
        return false;
      }
      const std::optional<std::string> there = world_.pieceOnTile ? world_.pieceOnTile(x, y) : std::nullopt;
      // Gone means that this piece is not there: an empty tile passes, and so does one holding
      // something else.
      if (s.state == "gone") {
        if (there && *there == s.id) Fail(s, "it still stands there");
        return !failed();
      }
      if (!there) Fail(s, "the tile is empty");
      else if (*there != s.id) Fail(s, "the tile holds " + *there);
      return !failed();
    }
    case K::CheckCurrency: {
      const std::optional<int> figure = world_.currency ? world_.currency(s.id) : std::nullopt;
      // A figure of 60 against an amount of 50 passes as "at least" and fails as "exactly"; 40
      // fails both.
      if (!figure) Fail(s, "\"" + s.id + "\" names no currency");
      else if (*figure < s.amount || (s.exactly && *figure != s.amount))
        Fail(s, "the figure is " + std::to_string(*figure));
      return !failed();
    }
    case K::CheckLevel: {
      const int level = world_.level ? world_.level() : 0;
      if (level < s.amount) Fail(s, "the level is " + std::to_string(level));
      return !failed();
    }
    // This check and those for castles, orders, plants and areas follow one pattern: no answer has
    // a message of its own, so a wrong place is told apart from a right place in the wrong state.
    case K::CheckBuild: {
      const int x = static_cast<int>(s.at.x), y = static_cast<int>(s.at.y);
      const std::optional<std::string> state = world_.buildState ? world_.buildState(x, y) : std::nullopt;
      if (!state) Fail(s, "no building or special stands there");
      else if (*state != s.state) Fail(s, "its build " + *state);
      return !failed();
    }
    case K::CheckCastle: {
      const int x = static_cast<int>(s.at.x), y = static_cast<int>(s.at.y);
      const std::optional<std::string> state = world_.castleState ? world_.castleState(x, y) : std::nullopt;
      if (!state) Fail(s, "no castle stands there");
      else if (*state != s.state) Fail(s, "the castle is " + *state);
      return !failed();
    }
    case K::CheckOrder: {
      const int x = static_cast<int>(s.at.x), y = static_cast<int>(s.at.y);
      const std::optional<std::string> state = world_.orderState ? world_.orderState(x, y) : std::nullopt;
      if (!state) Fail(s, "no character stands there");
      else if (*state != s.state) Fail(s, "its order is " + *state);
      return !failed();
    }
    case K::CheckPlant: {
      const int x = static_cast<int>(s.at.x), y = static_cast<int>(s.at.y);
      const std::optional<std::string> state = world_.plantState ? world_.plantState(x, y) : std::nullopt;
      if (!state) Fail(s, "no producing plant stands there");
      else if (*state != s.state) Fail(s, "the plant is " + *state);
      return !failed();
    }
    case K::CheckArea: {
      const std::optional<std::string> state = world_.areaState ? world_.areaState(s.id) : std::nullopt;
      if (!state) Fail(s, "the board knows no area \"" + s.id + "\"");
      else if (*state != s.state) Fail(s, "the area is " + *state);
      return !failed();
    }
    case K::Travel: {
      // Passing says only that the game accepted the request. Whether the land is in front and its
      // board has started is for a landed check later on.
      if (!world_.travel || !world_.travel(s.id)) Fail(s, "the game has no way to \"" + s.id + "\"");
      return !failed();
    }
    case K::CheckLanded: {
      // The name and the start are tested before the figures, because counts from another land or
      // a board not yet started would give a misleading message.
      const World::Landed landed = world_.landed ? world_.landed() : World::Landed{};
      if (landed.name != s.id) Fail(s, "the land in front is \"" + landed.name + "\"");
      else if (!landed.started) Fail(s, "its board has not started");
      else if (s.amount >= 0 && landed.fogs != s.amount) Fail(s, "it has " + std::to_string(landed.fogs) + " fogged tiles");
      else if (!s.state.empty() && landed.cameraInBounds != (s.state == "in"))
        Fail(s, std::string("its camera stands ") + (landed.cameraInBounds ? "inside" : "outside") + " its edge");
      else
        for (const auto& [obid, count] : s.counts) {
          const auto it = landed.pieces.find(obid);
          // A piece missing from the map counts as 0, so a script can ask for 0 to make sure that
          // none of a kind is there.
          const int has = it == landed.pieces.end() ? 0 : it->second;
          if (has != count) {
            Fail(s, "it holds " + std::to_string(has) + " of " + obid);
            break;
          }
        }
      return !failed();
    }
    case K::CheckIsland: {
      // The numbers of areas and tiles are compared only when the script gave them and the state
      // already agrees.
      const std::optional<World::Island> island = world_.island ? world_.island(s.id) : std::nullopt;
      if (!island) Fail(s, "no activity row names the island \"" + s.id + "\"");
      else if (island->playable != (s.state == "playable"))
        Fail(s, std::string("the island is ") + (island->playable ? "playable" : "not offered"));
      else if (s.amount >= 0 && island->areas != s.amount)
        Fail(s, "the island has " + std::to_string(island->areas) + " areas");
      else if (s.tiles >= 0 && island->tiles != s.tiles)
        Fail(s, "the island has " + std::to_string(island->tiles) + " tiles");
      return !failed();
    }
    case K::CheckRush: {
      // Found by the slot, which is kept in state; the name of the rush expected there is in id.
      const std::optional<World::RushSlot> slot = world_.rush ? world_.rush(s.state) : std::nullopt;
      if (!slot) Fail(s, "there is no rush slot \"" + s.state + "\"");
      else if (slot->rush != s.id) Fail(s, "the slot runs \"" + slot->rush + "\"");
      else if (s.amount >= 0 && slot->tokens != s.amount)
        Fail(s, "the slot holds " + std::to_string(slot->tokens) + " tokens");
      else if (s.tiles >= 0 && slot->steps != s.tiles)
        Fail(s, "the slot has reached " + std::to_string(slot->steps) + " steps");
      return !failed();
    }
    case K::CheckQuest: {
      // A world that cannot tell quests reads as "none", the same as a quest that does not run.
      const std::string state = world_.questState ? world_.questState(s.id) : "none";
      if (state != s.state) Fail(s, "the quest is " + state);
      return !failed();
    }
    case K::CheckTasks: {
      const std::vector<std::string> shown = world_.shownTasks ? world_.shownTasks() : std::vector<std::string>{};
      // Compared as lists, so the same ids in another order fail. An empty list asks that no task
      // is shown.
      if (shown != s.tasks) {
        std::string list;
        for (const std::string& id : shown) list += (list.empty() ? "" : ", ") + id;
        Fail(s, "the task list shows [" + list + "]");
      }
      return !failed();
    }
    case K::CheckPortraits: {
      const std::vector<std::string> blank = world_.blankPortraits ? world_.blankPortraits() : std::vector<std::string>{};
      if (!blank.empty()) Fail(s, "a portrait without a picture: " + blank.front());
      return !failed();
    }
    case K::CheckServed:
    case K::CheckQuestsDone:
    case K::CheckAreasCleared: {
      const auto& count = s.kind == K::CheckServed       ? world_.ordersServed
                          : s.kind == K::CheckQuestsDone ? world_.questsDone
                                                         : world_.areasCleared;
      // Without a callback the count is 0, which passes only a minimum of 0.
      const int n = count ? count() : 0;
      if (n < s.amount) Fail(s, "the count is " + std::to_string(n));
      return !failed();
    }
    case K::CheckNoErrors: {
      std::vector<std::string> errors = world_.errors ? world_.errors() : std::vector<std::string>{};
      // One of the texts found anywhere in a line is enough to drop it, and upper and lower case
      // differ. What is left counts as errors.
      std::erase_if(errors, [&](const std::string& line) {
        return std::any_of(s.ignoring.begin(), s.ignoring.end(),
                           [&](const std::string& t) { return line.find(t) != std::string::npos; });
      });
      if (!errors.empty())
        Fail(s, std::to_string(errors.size()) + " error line(s) in the log, the first: " + errors.front());
      return !failed();
    }
    case K::Watch:
      // A later watch step replaces this one, so one interval is in force at a time. Frames are
      // counted from the start of the run, not from this step: with 60 the invariants are checked
      // at frames 60, 120 and so on.
      watch_ = &s;
      return true;
    case K::ReadLevelUps:
      // Nothing turns this off again; it holds for the rest of the run.
      readLevelUps_ = true;
      return true;
    case K::Background:
      if (!world_.background) {
        Fail(s, "the game cannot leave for the background");
        return false;
      }
      world_.background(s.seconds);
      return true;
    case K::StoreAnswer:
      if (!world_.storeAnswer || !world_.storeAnswer(s.id, s.state)) Fail(s, "the game has no local store to answer");
      return !failed();
    case K::CheckShown: {
      const bool shown = world_.shown && world_.shown(s.id);
      // One test serves both forms: the step fails when the answer and the wish differ, and the
      // message says what was found.
      if (shown != (s.state == "shown")) Fail(s, shown ? "it is shown" : "nothing of that name is shown");
      return !failed();
    }
    case K::CheckPurchaseOrder: {
      const int n = world_.purchaseOrders ? world_.purchaseOrders(s.id, s.state) : 0;
      if (n != s.amount) Fail(s, "there are " + std::to_string(n));
      return !failed();
    }
    case K::CheckMusic: {
      const std::string music = world_.music ? world_.music() : "unknown";
      if (music != s.state) Fail(s, "the music is " + music);
      return !failed();
    }
    case K::CheckHeld: {
      // No value means that no piece is held, which fails both forms. A lift of -1.5 counts as
      // under the finger and one of 30 as above it.
      const std::optional<float> lift = world_.heldLift ? world_.heldLift() : std::nullopt;
      // Under the finger means within the follow's last pixel or two; above means clearly lifted.
      constexpr float kUnder = 2;
      if (!lift)
        Fail(s, "no piece is held");
      else if ((s.state == "under") != (std::abs(*lift) <= kUnder))
        Fail(s, "the piece stands " + std::to_string(*lift) + " above the finger");
      return !failed();
    }
    case K::CheckPieceCount: {
      const int n = CountOf(s.id);
      if (n != s.amount) Fail(s, "there are " + std::to_string(n));
      return !failed();
    }
    case K::CheckText: {
      if (!world_.textShown || !world_.textShown(s.id)) Fail(s, "no shown text reads so");
      return !failed();
    }
    case K::CheckInvariants: return HoldInvariants(s);
    case K::CheckFraming:
      return HoldsClear(s, world_.framingFaults, "the game cannot tell what it frames", "framing");
    case K::CheckPanels:
      return HoldsClear(s, world_.panelFaults, "the game cannot tell where its panels stand", "panel");
  }
  // The cases above all return for themselves. A new kind without a case would pass here without
  // doing anything, so it needs one here as well as in ReadStep and Describe.
  return true;
}

}  // namespace script
