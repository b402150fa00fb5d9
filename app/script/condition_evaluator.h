#pragma once
// Judges a script condition against the running game: objects, the store,
// shown texts and the log. A store key is compared by the slot it holds (an
// int key with integers, a float key with floats, a string key as text).

#include <string>

#include "app/script/script_step.h"

namespace app::script {

class LogWatch;

struct Evaluation {
  enum class Outcome {
    Holds,
    DoesNotHold,
    // The condition cannot be judged and waiting will not change that (a
    // name several objects share, a number compared with a text key).
    Error,
  };
  Outcome outcome = Outcome::DoesNotHold;
  // What was found, for messages: "\"dollar\" is 40", "no object named …".
  std::string detail;

  bool Holds() const { return outcome == Outcome::Holds; }
  bool IsError() const { return outcome == Outcome::Error; }
};

class ConditionEvaluator {
 public:
  // `log` answers log conditions; without one they never hold.
  explicit ConditionEvaluator(const LogWatch* log = nullptr) : log_(log) {}

  Evaluation Evaluate(const Condition& condition) const;

 private:
  Evaluation Judge(const Condition& condition) const;
  Evaluation Pref(const Condition& condition) const;
  Evaluation ShownText(const Condition& condition) const;

  const LogWatch* log_;
};

}  // namespace app::script
