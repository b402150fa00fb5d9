/*
 * Turns script text into typed steps and a list of errors. ParseScript cuts the text at newlines
 * and gives each line its own LineParser, whose constructor splits the line into tokens and whose
 * Parse then picks a step by the first token and reads the rest as its arguments. The helpers
 * report trouble through one error string per line instead of exceptions, so a parsed value counts
 * only while that string is empty. LoadScript puts a size-limited file read in front of this, and
 * ToString goes the other way, from a condition to script text.
 */
#include "app/script/script_parser.h"

#include "app/app_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>

#include "engine/core/file_read.h"

namespace app::script {
namespace {

struct Token {
  std::string text;
  // Kept apart from the text because quotes change the meaning: a quoted word is not taken as a
  // step name, a condition kind, an operator or a number.
  bool quoted = false;
};

bool IsBare(const Token& token, std::string_view word) { return !token.quoted && token.text == word; }

// Parses one line. The first problem found is kept (later checks do nothing),
// so the code reads straight through and the line is dropped at the end.
class LineParser {
 public:
  explicit LineParser(std::string_view line) { Tokenize(line); }

  const std::string& Source() const { return source_; }
  // An error counts as content, so a line that failed while being split is reported and not
  // skipped as blank.
  bool Empty() const { return tokens_.empty() && error_.empty(); }
  const std::string& Error() const { return error_; }

  // Needs a line that is not Empty(), since the first token is read unchecked. The QuitStep
  // returned after an error is only a filler; Error() tells it from a real `quit`.
  StepAction Parse() {
    if (!error_.empty()) return QuitStep{};
    if (tokens_[0].quoted) return Fail("a line starts with a step name, not a quoted text");
    StepAction action = ParseStep(tokens_[0].text, std::span<const Token>(tokens_).subspan(1));
    // Some branches still build their step after a bad number, as for `drag 2 0 0 0 1`, so the
    // error decides here and not the step.
    return error_.empty() ? action : QuitStep{};
  }

 private:
  // Splits the line into words and quoted texts; a `#` that starts a word
  // starts a comment.
  void Tokenize(std::string_view line) {
    size_t i = 0, end = line.size();
    while (i < line.size() && error_.empty()) {
      unsigned char c = line[i];
      if (std::isspace(c)) {
        ++i;
        continue;
      }
      // Reached only between tokens, so `tap a#b` keeps the whole name and a `#` inside quotes is
      // plain text.
      if (c == '#') {
        end = i;
        break;
      }
      Token token;
      if (c == '"') {
        token.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
          char q = line[i++];
          if (q == '"') {
            closed = true;
            break;
          }
          // Only `\"` and `\\` are escapes, and the escaped character is added without ending the
          // text. A backslash before anything else stays, so `\n` remains two characters.
          if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
          token.text += q;
        }
        // Without the check after the closing quote, `"a"b` would quietly become two tokens.
        if (!closed)
          Fail("a quoted text is not closed (missing \")");
        else if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
          Fail("a quoted text must be followed by a space");
      } else {
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) token.text += line[i++];
      }
      tokens_.push_back(std::move(token));
    }
    // The source is cut from the raw line, so quotes and inner spacing stay as written. The `\r`
    // of a CRLF ending goes too, since ParseScript cuts at `\n` alone.
    std::string_view kept = line.substr(0, end);
    size_t first = kept.find_first_not_of(" \t\r");
    size_t last = kept.find_last_not_of(" \t\r");
    if (first != std::string_view::npos) source_ = std::string(kept.substr(first, last - first + 1));
  }

  // Returns a filler step so that a branch can report and leave with one `return Fail(...)`.
  StepAction Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return QuitStep{};
  }

  // True means that `args` holds exactly `count` tokens and may be indexed up to there; it is also
  // false when an earlier check has failed.
  bool Count(std::span<const Token> args, size_t count, std::string_view usage) {
    if (args.size() != count) Fail("usage: " + std::string(usage));
    return error_.empty();
  }

  // The whole token must be a finite number; on failure the result is 0, which callers may go on
  // computing with because the error is already set.
  double Number(const Token& token, std::string_view what) {
    double value = 0;
    const char* begin = token.text.data();
    const char* end = begin + token.text.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (!token.text.empty() && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character it cannot use, so `5s` would pass as 5 without the
    // `ptr` check. It also reads `inf` and `nan`, which the finite check turns away.
    if (token.quoted || ec != std::errc() || ptr != end || !std::isfinite(value)) {
      Fail(std::string(what) + " must be a number, got '" + token.text + "'");
      return 0;
    }
    return value;
  }

  // Both ends are allowed, so 0 and 1 are valid screen fractions.
  double InRange(const Token& token, double low, double high, std::string_view what) {
    double value = Number(token, what);
    if (value < low || value > high) {
      std::ostringstream out;
      out << what << " must be between " << low << " and " << high << ", got " << token.text;
      Fail(out.str());
    }
    return value;
  }

  // Zero passes; a step that needs a time above 0 has to test for it itself.
  double Seconds(const Token& token, std::string_view what = "SECONDS") {
    double value = Number(token, what);
    if (value < 0) Fail(std::string(what) + " must not be negative, got " + token.text);
    return value;
  }

  // One table serves both kinds of comparison. An operator that exists but does not fit, as in
  // `pref K contains 3`, falls through to the same message as an unknown one.
  CompareOp Operator(const Token& token, bool forText) {
    static const std::pair<std::string_view, CompareOp> kOps[] = {
        {"==", CompareOp::Equal},         {"!=", CompareOp::NotEqual}, {"<", CompareOp::Less},
        {"<=", CompareOp::LessEqual},     {">", CompareOp::Greater},   {">=", CompareOp::GreaterEqual},
        {"contains", CompareOp::Contains}};
    if (!token.quoted)
      for (auto [text, op] : kOps) {
        if (text != token.text) continue;
        bool allowed = forText ? (op == CompareOp::Equal || op == CompareOp::NotEqual || op == CompareOp::Contains)
                               : op != CompareOp::Contains;
        if (allowed) return op;
      }
    Fail(forText ? "text needs == != or contains, got '" + token.text + "'"
                 : "pref needs == != < <= > or >=, got '" + token.text + "'");
    return CompareOp::Equal;
  }

  // Reads a condition from the front of `t`; `used` tells how many tokens it took.
  Condition ParseCondition(std::span<const Token> t, size_t& used) {
    constexpr std::string_view kForms =
        "a condition is [not] active NAME, visible NAME, pref KEY OP VALUE, text NAME OP \"TEXT\", log \"TEXT\" "
        "or controls-in-view";
    Condition c;
    size_t i = 0;
    // Stays 0 on the early returns and is set once the whole form has been read, so the caller
    // looks at the error before it uses the count.
    used = 0;
    // Takes a single `not`; a second one would be read as the condition's kind and rejected as
    // unknown.
    if (i < t.size() && IsBare(t[i], "not")) {
      c.negated = true;
      ++i;
    }
    if (i >= t.size() || t[i].quoted) {
      Fail(std::string(kForms));
      return c;
    }
    const std::string kind = t[i++].text;
    // Asks for at least `n` more tokens, not exactly `n`, because a timeout may follow the
    // condition of a wait-until; ParseStep judges what is left over. `i` never passes the end, so
    // the subtraction cannot wrap.
    auto has = [&](size_t n, std::string_view usage) {
      if (t.size() - i < n) Fail("usage: " + std::string(usage));
      return error_.empty();
    };
    if (kind == "active" || kind == "visible") {
      if (!has(1, kind + " NAME")) return c;
      c.kind = kind == "active" ? Condition::Kind::Active : Condition::Kind::Visible;
      c.subject = t[i++].text;
    } else if (kind == "pref") {
      if (!has(3, "pref KEY OP VALUE")) return c;
      c.kind = Condition::Kind::Pref;
      c.subject = t[i++].text;
      c.op = Operator(t[i++], false);
      c.value = t[i++].text;
    } else if (kind == "text") {
      if (!has(3, "text NAME OP \"TEXT\"")) return c;
      c.kind = Condition::Kind::Text;
      c.subject = t[i++].text;
      c.op = Operator(t[i++], true);
      c.value = t[i++].text;
    } else if (kind == "log") {
      if (!has(1, "log \"TEXT\"")) return c;
      c.kind = Condition::Kind::Log;
      c.subject = t[i++].text;
      // Every line contains the empty text, so such a condition would tell nothing.
      if (c.subject.empty()) Fail("log needs a text to look for");
    } else if (kind == "controls-in-view") {
      c.kind = Condition::Kind::ControlsInView;
    } else {
      Fail("unknown condition '" + kind + "': " + std::string(kForms));
      return c;
    }
    // Only the subject must be filled. An empty value is allowed, so `text Title == ""` can ask
    // for an empty text.
    if (c.kind != Condition::Kind::Log && c.kind != Condition::Kind::ControlsInView && c.subject.empty())
      Fail("an empty name or key");
    // For `not pref coins >= 10 5` this is 5, which leaves the last `5` to be read as the timeout.
    used = i;
    return c;
  }

  // Step names must match exactly, including case. Each branch settles the number of arguments
  // before it indexes them, and a name without a branch ends in the error at the bottom, whose
  // list has to be kept in step with the branches.
  StepAction ParseStep(const std::string& command, std::span<const Token> args) {
    if (command == "tap") {
      if (!Count(args, 1, "tap NAME")) return QuitStep{};
      if (args[0].text.empty()) return Fail("tap needs a name");
      return TapStep{args[0].text};
    }
    if (command == "drag") {
      if (!Count(args, 5, "drag X1 Y1 X2 Y2 SECONDS (screen fractions from the top-left corner)")) return QuitStep{};
      DragStep s;
      // Braced initialisers run left to right, so with several bad numbers the message names the
      // first one on the line.
      s.from = {InRange(args[0], 0, 1, "X1"), InRange(args[1], 0, 1, "Y1")};
      s.to = {InRange(args[2], 0, 1, "X2"), InRange(args[3], 0, 1, "Y2")};
      s.seconds = Seconds(args[4]);
      return s;
    }
    if (command == "joystick") {
      if (!Count(args, 3, "joystick H V SECONDS (H and V between -1 and 1)")) return QuitStep{};
      JoystickStep s;
      s.direction = {InRange(args[0], -1, 1, "H"), InRange(args[1], -1, 1, "V")};
      s.seconds = Seconds(args[2]);
      if (error_.empty() && s.seconds <= 0) return Fail("joystick needs a hold time above 0 seconds");
      return s;
    }
    if (command == "key") {
      if (args.empty() || args.size() > 2) return Fail("usage: key NAME [SECONDS]");
      KeyStep s;
      // The step carries the translated name, so `key Enter` stores "return"; an empty result is
      // how KeyNameFor says that it does not know the key.
      s.key = KeyNameFor(args[0].text);
      if (s.key.empty())
        return Fail("unknown key '" + args[0].text +
                    "' (Enter, Space, Escape, Tab, Backspace, Left, Right, Up, Down, a letter or a digit)");
      if (args.size() == 2) s.holdSeconds = Seconds(args[1]);
      return s;
    }
    if (command == "wait") {
      if (!Count(args, 1, "wait SECONDS")) return QuitStep{};
      return WaitStep{Seconds(args[0])};
    }
    if (command == "leave-app") {
      if (!Count(args, 1, "leave-app SECONDS")) return QuitStep{};
      return LeaveAppStep{Seconds(args[0])};
    }
    if (command == "wait-until" || command == "expect") {
      size_t used = 0;
      Condition condition = ParseCondition(args, used);
      // Must come before the leftovers are judged: after an early return `used` is 0, and the
      // condition's own tokens would look like extra ones.
      if (!error_.empty()) return QuitStep{};
      std::span<const Token> rest = args.subspan(used);
      if (command == "expect") {
        if (!rest.empty()) return Fail("unexpected '" + rest[0].text + "' after the condition");
        return ExpectStep{condition};
      }
      WaitUntilStep s{condition};
      if (rest.size() > 1) return Fail("unexpected '" + rest[1].text + "' after the timeout");
      // With nothing left the step keeps its default timeout; `wait-until active Menu 5` leaves
      // one token and sets it to 5.
      if (rest.size() == 1) {
        s.timeoutSeconds = Number(rest[0], "TIMEOUT");
        if (error_.empty() && s.timeoutSeconds <= 0) return Fail("TIMEOUT must be above 0 seconds");
      }
      return s;
    }
    if (command == "screenshot" || command == "dump-tree") {
      if (!Count(args, 1, command + " FILE")) return QuitStep{};
      if (args[0].text.empty()) return Fail(command + " needs a file name");
      if (command == "screenshot") return ScreenshotStep{args[0].text};
      return DumpTreeStep{args[0].text};
    }
    if (command == "drop") {
      if (!Count(args, 1, "drop FILE")) return QuitStep{};
      if (args[0].text.empty()) return Fail("drop needs a file name");
      return DropStep{args[0].text};
    }
    if (command == "print-pref") {
      if (!Count(args, 1, "print-pref KEY")) return QuitStep{};
      return PrintPrefStep{args[0].text};
    }
    if (command == "reload-scene") {
      if (args.empty()) return ReloadSceneStep{false};
      if (args.size() == 1 && IsBare(args[0], "fade")) return ReloadSceneStep{true};
      return Fail("usage: reload-scene [fade]");
    }
    if (command == "set-pref") {
      if (!Count(args, 1, "set-pref KEY=int:V, KEY=float:V or KEY=string:V")) return QuitStep{};
      std::string error;
      // ParsePref splits the token into key, slot and value, and its message becomes the line's
      // error.
      std::optional<PrefOverride> pref = ParsePref(args[0].text, error);
      if (!pref) return Fail(error);
      return SetPrefStep{pref->key, pref->slot, pref->value};
    }
    if (command == "clear-store" || command == "print-clock") {
      if (!Count(args, 0, command)) return QuitStep{};
      if (command == "clear-store") return ClearStoreStep{};
      return PrintClockStep{};
    }
    if (command == "device-clock") {
      if (!Count(args, 1, "device-clock SECONDS (negative: back)")) return QuitStep{};
      // Uses Number and not Seconds, because a negative value is valid here.
      return DeviceClockStep{Number(args[0], "SECONDS")};
    }
    if (command == "quit") {
      if (!Count(args, 0, "quit")) return QuitStep{};
      return QuitStep{};
    }
    return Fail("unknown step '" + command +
                "' (tap, drag, joystick, key, wait, leave-app, wait-until, expect, screenshot, dump-tree, print-pref, "
                "reload-scene, set-pref, clear-store, device-clock, print-clock, drop, quit)");
  }

  std::vector<Token> tokens_;
  std::string source_;
  std::string error_;
};

}  // namespace

// There is no default case, so compilers can warn when a new operator lacks its text; the throw is
// left for a value outside the enum.
const char* CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
    case CompareOp::Contains: return "contains";
  }
  throw std::out_of_range("CompareOp");
}

// A negated Text condition with subject Title, operator Equal and value Go gives `not text Title
// == "Go"`.
std::string ToString(const Condition& c) {
  // Mirrors the escapes that Tokenize undoes: `a"b` is written as `"a\"b"` and reads back as the
  // same text.
  auto quoted = [](const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
      if (ch == '"' || ch == '\\') out += '\\';
      out += ch;
    }
    return out + "\"";
  };
  std::string out = c.negated ? "not " : "";
  switch (c.kind) {
    case Condition::Kind::Active: return out + "active " + c.subject;
    case Condition::Kind::Visible: return out + "visible " + c.subject;
    case Condition::Kind::Pref: return out + "pref " + c.subject + " " + CompareOpText(c.op) + " " + c.value;
    case Condition::Kind::Text: return out + "text " + c.subject + " " + CompareOpText(c.op) + " " + quoted(c.value);
    case Condition::Kind::Log: return out + "log " + quoted(c.subject);
    case Condition::Kind::ControlsInView: return out + "controls-in-view";
  }
  throw std::out_of_range("Condition::Kind");
}

// Case does not matter. A single letter or digit stands for itself, and the table covers the named
// keys, where `Enter` and `Return` share one result, as do `Esc` and `Escape`.
std::string KeyNameFor(std::string_view scriptName) {
  std::string lower(scriptName);
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) return lower;
  static const std::pair<std::string_view, std::string_view> kNames[] = {
      {"enter", "return"}, {"return", "return"},       {"space", "space"}, {"escape", "escape"}, {"esc", "escape"},
      {"tab", "tab"},      {"backspace", "backspace"}, {"left", "left"},   {"right", "right"},   {"up", "up"},
      {"down", "down"}};
  for (auto [script, input] : kNames)
    if (script == lower) return std::string(input);
  return {};
}

// Goes on after a bad line, so one pass collects an error for each malformed line. Good lines are
// still added to `steps`, so look at Valid() before running them.
Script ParseScript(std::string_view text, std::string name) {
  Script script;
  script.name = std::move(name);
  int lineNumber = 0;
  size_t start = 0;
  // `start` may equal the size: after the newline of "quit\n" it is 5, substr gives an empty line,
  // and the loop ends at the `break`.
  while (start <= text.size()) {
    size_t newline = text.find('\n', start);
    std::string_view line =
        text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    // Blank and comment lines count too, so the numbers match the file as an editor shows it.
    ++lineNumber;
    LineParser parser(line);
    if (!parser.Empty()) {
      // Parse() can still set the error, so Error() is read only after the step has been built.
      Step step{lineNumber, parser.Source(), parser.Parse()};
      if (parser.Error().empty())
        script.steps.push_back(std::move(step));
      else
        script.errors.push_back({lineNumber, parser.Error()});
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return script;
}

// A failed read comes back as a script without steps and with one error, so callers can use the
// same Valid() check as for a malformed one.
Script LoadScript(const std::filesystem::path& file) {
  // Far above any script a person writes; a file past it is not one.
  constexpr size_t kMaxScriptBytes = 4u << 20;
  std::string error;
  std::optional<std::string> text = engine::ReadFileUpTo(file, kMaxScriptBytes, error);
  if (!text) {
    Script script;
    script.name = file.string();
    // A file that cannot be opened is reported in the script's own words; one too large as the reader says.
    const bool tooLarge = error.rfind("cannot read", 0) != 0;
    script.errors.push_back({0, tooLarge ? error : "cannot read the script file " + file.string()});
    return script;
  }
  return ParseScript(*text, file.string());
}

}  // namespace app::script
