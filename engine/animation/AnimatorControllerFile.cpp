/*
 * Turns JSON text into an animator controller in two stages. The text is first read into plain
 * form structs that mirror the file's layout, then Build checks the values and the names they
 * refer to while it fills a new controller. Problems travel as exceptions up to
 * ReadAnimatorController, which turns them into one message and a null result, so a caller does
 * not receive a half-built controller.
 */
#include "engine/animation/AnimatorControllerFile.h"

#include <cmath>
#include <set>

#include "engine/json/JsonRecord.h"

namespace engine {
namespace {

// The keys int and float are C++ keywords, so those members carry an underscore and the fields are
// listed by hand with their key names.
struct EventForm {
  float time = 0;
  std::string function;
  std::string string;
  int32_t int_ = 0;
  float float_ = 0;
  friend auto JsonFields(const EventForm*) {
    return std::tuple{json::Field("time", &EventForm::time), json::Field("function", &EventForm::function),
                      json::Field("string", &EventForm::string), json::Field("int", &EventForm::int_),
                      json::Field("float", &EventForm::float_)};
  }
};

struct ClipForm {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<EventForm> events;
  JSON_RECORD(ClipForm, name, length, loop, events)
};

struct StateForm {
  std::string name;
  // Left empty, the state has no clip and so a length of zero.
  std::optional<ClipForm> clip;
  float speed = 1;
  std::string tag;
  std::vector<std::string> behaviours;
  JSON_RECORD(StateForm, name, clip, speed, tag, behaviours)
};

struct ParameterForm {
  std::string name;
  std::string type = "Float";
  // Kept as raw JSON because the type it must have depends on the type field; ReadParameter
  // converts it. Null means no default was given.
  json::Json default_;
  friend auto JsonFields(const ParameterForm*) {
    return std::tuple{json::Field("name", &ParameterForm::name), json::Field("type", &ParameterForm::type),
                      json::Field("default", &ParameterForm::default_)};
  }
};

struct ConditionForm {
  std::string mode = "If";
  std::string parameter;
  float threshold = 0;
  JSON_RECORD(ConditionForm, mode, parameter, threshold)
};

struct TransitionForm {
  std::string from;
  std::string to;
  // Empty means no exit time, which differs from 0: that is a real exit time, already reached when
  // a state of positive length starts.
  std::optional<float> exitTime;
  std::vector<ConditionForm> conditions;
  JSON_RECORD(TransitionForm, from, to, exitTime, conditions)
};

struct ControllerForm {
  std::string name;
  std::string defaultState;
  std::vector<ParameterForm> parameters;
  std::vector<StateForm> states;
  std::vector<TransitionForm> transitions;
  JSON_RECORD(ControllerForm, name, defaultState, parameters, states, transitions)
};

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Returns the value so that a check can wrap an argument in place. Zero passes; NaN is caught by
// the finite test, as it would slip past v < 0.
float NonNegative(float v, const std::string& what) {
  if (!std::isfinite(v) || v < 0) throw Refused(what + " is negative or not finite");
  return v;
}

AnimatorParameter ReadParameter(const ParameterForm& f) {
  static constexpr std::pair<std::string_view, AnimatorParameterType> kTypes[] = {
      {"Float", AnimatorParameterType::Float}, {"Int", AnimatorParameterType::Int},
      {"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}};
  AnimatorParameter p;
  p.name = f.name;
  bool known = false;
  for (auto [text, type] : kTypes)
    if (f.type == text) p.type = type, known = true;
  if (!known) throw Refused("parameter '" + f.name + "' has the unknown type '" + f.type + "'");
  const json::Json& d = f.default_;
  if (d.is_null()) return p;
  // A Float takes any number, so 3 fits as well as 3.5, while an Int takes integers only. Bool and
  // Trigger both take true or false, and a Trigger with the default true starts out set.
  bool fits = p.type == AnimatorParameterType::Float ? d.is_number()
              : p.type == AnimatorParameterType::Int ? d.is_number_integer()
                                                      : d.is_boolean();
  if (!fits) throw Refused("the default of parameter '" + f.name + "' does not fit its type " + f.type);
  if (p.type == AnimatorParameterType::Float) p.defaultFloat = d.get<float>();
  else if (p.type == AnimatorParameterType::Int) p.defaultInt = d.get<int>();
  else p.defaultBool = d.get<bool>();
  return p;
}

AnimatorConditionMode ReadMode(const std::string& mode) {
  static constexpr std::pair<std::string_view, AnimatorConditionMode> kModes[] = {
      {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual}};
  for (auto [text, m] : kModes)
    if (mode == text) return m;
  throw Refused("unknown condition mode '" + mode + "'");
}

std::shared_ptr<AnimatorController> Build(std::string name, const ControllerForm& form) {
  auto c = std::make_shared<AnimatorController>(form.name.empty() ? std::move(name) : form.name);
  // Serves twice: a failed insert reveals a duplicate name, and the transitions below look up the
  // parameters of their conditions in it.
  std::set<std::string, std::less<>> parameters;
  for (const auto& pf : form.parameters) {
    if (pf.name.empty()) throw Refused("a parameter has no name");
    if (!parameters.insert(pf.name).second) throw Refused("two parameters are named '" + pf.name + "'");
    c->AddParameter(ReadParameter(pf));
  }
  for (const auto& sf : form.states) {
    if (sf.name.empty()) throw Refused("a state has no name");
    if (c->FindState(sf.name)) throw Refused("two states are named '" + sf.name + "'");
    std::shared_ptr<AnimationClip> clip;
    if (sf.clip) {
      const ClipForm& cf = *sf.clip;
      // AnimationClip would log a negative length and carry on with 0; here it refuses the whole
      // file. A positive length under one frame, such as 0.01 s, passes this check and is then set
      // to 0 by the clip with a logged error.
      clip = std::make_shared<AnimationClip>(cf.name.empty() ? sf.name : cf.name,
                                             NonNegative(cf.length, "the clip length of '" + sf.name + "'"), cf.loop);
      for (const auto& ef : cf.events) {
        if (ef.function.empty()) throw Refused("an event of state '" + sf.name + "' names no function");
        NonNegative(ef.time, "the time of event '" + ef.function + "'");
        // An event exactly at the end is accepted, matching FireEvents, which skips just those
        // beyond the length.
        if (ef.time > cf.length) throw Refused("event '" + ef.function + "' lies past the end of '" + sf.name + "'");
        clip->AddEvent({ef.time, ef.function, ef.string, ef.int_, ef.float_});
      }
    }
    // The reference is used up within this pass of the loop, before the next AddState can move the
    // states.
    AnimatorState& s = c->AddState(sf.name, std::move(clip), NonNegative(sf.speed, "the speed of '" + sf.name + "'"));
    s.tag = sf.tag;
    for (const auto& type : sf.behaviours) {
      auto b = StateMachineBehaviours::Create(type);
      if (!b) throw Refused("state '" + sf.name + "' names the unknown behaviour type '" + type + "'");
      s.behaviours.push_back(std::move(b));
    }
  }
  // Checked after all states are in, so the default may be any of them. Left empty, the first
  // state in the file stays the default.
  if (!form.defaultState.empty()) {
    if (!c->FindState(form.defaultState)) throw Refused("the default state '" + form.defaultState + "' does not exist");
    c->SetDefaultState(form.defaultState);
  }
  // Runs after the states are complete, so a transition may name states in any order. An empty
  // from is let through, as it stands for any state.
  for (const auto& tf : form.transitions) {
    if (!tf.from.empty() && !c->FindState(tf.from))
      throw Refused("a transition leaves the unknown state '" + tf.from + "'");
    if (!c->FindState(tf.to)) throw Refused("a transition enters the unknown state '" + tf.to + "'");
    AnimatorTransition& t = c->AddTransition(tf.from, tf.to);
    if (tf.exitTime) {
      t.hasExitTime = true;
      t.exitTime = NonNegative(*tf.exitTime, "an exit time into '" + tf.to + "'");
    }
    for (const auto& cf : tf.conditions) {
      // At run time a condition on an unknown parameter just fails to hold, and the transition
      // would silently never fire, so the mistake is reported here.
      if (!parameters.count(cf.parameter))
        throw Refused("a transition into '" + tf.to + "' tests the unknown parameter '" + cf.parameter + "'");
      t.conditions.push_back({ReadMode(cf.mode), cf.parameter, cf.threshold});
    }
    // TryTransitions skips such a transition, so it could have no effect.
    if (!t.hasExitTime && t.conditions.empty())
      throw Refused("a transition into '" + tf.to + "' has neither conditions nor an exit time");
  }
  return c;
}

}  // namespace

std::shared_ptr<AnimatorController> ReadAnimatorController(std::string name, std::string_view text,
                                                           std::string* error) {
  std::string why;
  try {
    json::Json tree = json::ParseTree(text);
    if (!tree.is_object()) throw Refused("the file's top is not a JSON object");
    ControllerForm form;
    json::FromJson(tree, form);
    // The name is copied rather than moved, because the error message below still needs it if
    // Build throws.
    return Build(name, form);
  } catch (const json::ReadError& e) {
    why = e.path().empty() ? e.reason() : e.path() + ": " + e.reason();
  } catch (const std::exception& e) {
    why = e.what();
  }
  // The error pointer may be null. On success the string it points to is left as it was.
  if (error) *error = "Controller '" + name + "': " + why;
  return nullptr;
}

}  // namespace engine
