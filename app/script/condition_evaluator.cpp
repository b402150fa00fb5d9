/*
 * Judges one scripted condition against the running application and answers with an outcome and a
 * sentence explaining it. Evaluate lets Judge pick the check by the condition's kind, then applies
 * negation to the answer. The checks read the object tree, the screen, the preference store or the
 * log at the moment of the call and keep nothing between calls. An outcome can also be an error,
 * meaning the question itself was unclear, and negation leaves that as it is.
 */
#include "app/script/condition_evaluator.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/object_tree.h"
#include "app/script/log_watch.h"
#include "app/script/screen_probe.h"
#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"

namespace app::script {
namespace {

using Outcome = Evaluation::Outcome;

Evaluation Result(bool holds, std::string detail) {
  return {holds ? Outcome::Holds : Outcome::DoesNotHold, std::move(detail)};
}

// Contains has no meaning for ordered values and ends in the throw, which is why ShownText does
// its substring search itself. Strings are ordered character by character, so "10" is less than
// "9".
template <class T>
bool Compare(const T& a, CompareOp op, const T& b) {
  switch (op) {
    case CompareOp::Equal: return a == b;
    case CompareOp::NotEqual: return a != b;
    case CompareOp::Less: return a < b;
    case CompareOp::LessEqual: return a <= b;
    case CompareOp::Greater: return a > b;
    case CompareOp::GreaterEqual: return a >= b;
    case CompareOp::Contains: break;
  }
  throw std::out_of_range("CompareOp for a value");
}

// Accepts the text only if all of it is a number: "5" parses, while "5x", " 5" and an empty string
// give nullopt, as does a value too large for T.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  T value{};
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars does not accept a leading plus sign, so it is skipped to let "+5" read as 5.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  // from_chars also reads "inf" and "nan" as floating-point values; they are refused here because
  // a script compares against real numbers.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<engine::PrefSlot> SlotOf(const std::string& key) {
  for (const engine::Prefs::Entry& e : engine::Prefs::All())
    if (e.key == key) return e.slot;
  return std::nullopt;
}

// The element a condition names, or why there is none. Several objects by
// one name is an error: the script must say which it means.
engine::GameObject* Subject(const Condition& c, std::optional<Evaluation>& failure) {
  // A null return means `failure` has been filled, and callers dereference it on that basis. No
  // match counts as DoesNotHold rather than an error, so a negated condition on an absent object
  // holds.
  std::vector<engine::GameObject*> found = ObjectTree::FindAll(c.subject);
  if (found.size() == 1) return found.front();
  failure =
      Evaluation{found.empty() ? Outcome::DoesNotHold : Outcome::Error, ObjectTree::MatchProblem(c.subject, found)};
  return nullptr;
}

// A float as the store's text form would show it: 0.7, not 0.700000.
std::string FloatText(float value) {
  // Streams print six significant digits by default, so 0.1234567 is shown as 0.123457. Only the
  // message is rounded; the comparison uses the stored value.
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

Evaluation ConditionEvaluator::Evaluate(const Condition& condition) const {
  Evaluation e = Judge(condition);
  // Only the outcome is flipped. The detail still describes what was found, so a negated Active
  // that fails reads "... is active".
  if (condition.negated && !e.IsError()) e.outcome = e.Holds() ? Outcome::DoesNotHold : Outcome::Holds;
  return e;
}

Evaluation ConditionEvaluator::Judge(const Condition& c) const {
  std::optional<Evaluation> failure;
  switch (c.kind) {
    case Condition::Kind::Active: {
      engine::GameObject* object = Subject(c, failure);
      if (!object) return *failure;
      // The object tree and screen probe report problems as text, and an empty string means there
      // is none.
      std::string inactive = ObjectTree::InactiveReason(*object);
      if (inactive.empty()) return Result(true, ObjectTree::Quote(c.subject) + " is active");
      return Result(false, ObjectTree::Quote(c.subject) + " is not active: " + inactive);
    }
    case Condition::Kind::Visible: {
      engine::GameObject* object = Subject(c, failure);
      if (!object) return *failure;
      std::string hidden = ScreenProbe::WhyNotVisible(*object);
      if (hidden.empty()) return Result(true, ObjectTree::Quote(c.subject) + " is visible");
      return Result(false, hidden);
    }
    case Condition::Kind::Pref: return Pref(c);
    case Condition::Kind::Text: return ShownText(c);
    case Condition::Kind::ControlsInView: {
      std::string problem = ScreenProbe::ControlsProblem();
      if (problem.empty()) return Result(true, "every control is inside the view and uncovered");
      return Result(false, problem);
    }
    case Condition::Kind::Log: {
      // Without a log watch the line counts as not seen, so the condition does not hold but is no
      // error.
      bool seen = log_ && log_->Seen(c.subject);
      return Result(seen, seen ? "a log line contained " + ObjectTree::Quote(c.subject)
                               : "no log line has contained " + ObjectTree::Quote(c.subject));
    }
  }
  // Each case above returns, so this is reached only by a value outside the enumeration.
  throw std::out_of_range("Condition::Kind");
}

// The type under which the key is stored, not the look of the script's value, decides how the two
// are compared. A missing key does not hold, whatever the operator.
Evaluation ConditionEvaluator::Pref(const Condition& c) const {
  const std::string key = ObjectTree::Quote(c.subject);
  std::optional<engine::PrefSlot> slot = SlotOf(c.subject);
  if (!slot) return Result(false, "the store has no key " + key);
  auto notANumber = [&](const char* slotName) {
    return Evaluation{Outcome::Error,
                      key + " holds " + slotName + " but " + ObjectTree::Quote(c.value) + " is not a number"};
  };
  switch (*slot) {
    case engine::PrefSlot::Int: {
      int stored = engine::Prefs::GetInt(c.subject);
      std::string detail = key + " is " + std::to_string(stored) + " (int)";
      // Whole numbers are tried first, in long long, so a stored 5 compares correctly with
      // 3000000000, which would not fit an int. Anything else falls back to double: a stored 3 is
      // greater than "2.5", and "1e3" counts as 1000.
      if (auto whole = ParseWhole<long long>(c.value)) return Result(Compare<long long>(stored, c.op, *whole), detail);
      if (auto real = ParseWhole<double>(c.value)) return Result(Compare<double>(stored, c.op, *real), detail);
      return notANumber("an int");
    }
    case engine::PrefSlot::Float: {
      float stored = engine::Prefs::GetFloat(c.subject);
      auto real = ParseWhole<double>(c.value);
      if (!real) return notANumber("a float");
      // Compared in the store's own precision, so 0.7 equals a stored 0.7f.
      return Result(Compare<float>(stored, c.op, static_cast<float>(*real)),
                    key + " is " + FloatText(stored) + " (float)");
    }
    case engine::PrefSlot::String: {
      std::string stored = engine::Prefs::GetString(c.subject);
      // Stored strings are compared as text even when both sides look like numbers, so "1.0" does
      // not equal "1".
      return Result(Compare<std::string>(stored, c.op, c.value),
                    key + " is " + ObjectTree::Quote(stored) + " (string)");
    }
  }
  throw std::out_of_range("PrefSlot");
}

Evaluation ConditionEvaluator::ShownText(const Condition& c) const {
  std::optional<Evaluation> failure;
  engine::GameObject* object = Subject(c, failure);
  if (!object) return *failure;
  const std::string name = ObjectTree::Quote(c.subject);
  // Checked before the texts are gathered, so that an inactive element is reported with its reason
  // and not merely as showing no text.
  if (std::string inactive = ObjectTree::InactiveReason(*object); !inactive.empty())
    return Result(false, name + " is not active: " + inactive);
  std::vector<engine::Text*> texts = ScreenProbe::ShownTexts(*object);
  if (texts.empty()) return Result(false, name + " shows no text");
  // More than one text is an error, since picking one would be a guess. The message lists at most
  // three paths: with five texts it names the first three and ends in an ellipsis.
  if (texts.size() > 1) {
    std::string which;
    for (size_t i = 0; i < texts.size() && i < 3; ++i)
      which += (i ? ", " : "") + ObjectTree::Quote(texts[i]->gameObject().Path());
    return {Outcome::Error, name + " shows " + std::to_string(texts.size()) + " texts (" + which +
                                (texts.size() > 3 ? ", …" : "") + "); name the one you mean"};
  }
  const std::string& shown = texts.front()->GetText();
  // An empty value is found in whatever is shown, so Contains with it holds for any single text.
  bool holds = c.op == CompareOp::Contains ? shown.find(c.value) != std::string::npos
                                           : Compare<std::string>(shown, c.op, c.value);
  return Result(holds, name + " shows " + ObjectTree::Quote(shown));
}

}  // namespace app::script
