#pragma once
// Reads an automation script: one step per line, `#` starts a comment, blank
// lines are skipped, names and texts with spaces go in double quotes (with
// \" and \\ inside). Every malformed line is reported with its number; a
// script with errors does not run.
//
//   tap NAME                        wait SECONDS
//   drag X1 Y1 X2 Y2 SECONDS        wait-until CONDITION [TIMEOUT]
//   joystick H V SECONDS            expect CONDITION
//   key NAME [SECONDS]              screenshot FILE
//   dump-tree FILE                  print-pref KEY
//   quit
//
// CONDITION: [not] active NAME | [not] visible NAME | [not] pref KEY OP VALUE
// (OP: == != < <= > >=) | [not] text NAME OP "TEXT" (OP: == != contains)
// | [not] log "TEXT"

#include <filesystem>
#include <string>
#include <string_view>

#include "app/script/script_step.h"

namespace app::script {

// Parses the text of a script; `name` labels its messages.
Script ParseScript(std::string_view text, std::string name = "script");

// Reads and parses a file; a file that cannot be read gives one error (line 0).
Script LoadScript(const std::filesystem::path& file);

// The input system's name for a key as scripts write it ("Enter" -> "return",
// "Left" -> "left", "A" -> "a"), or empty when it is not a key scripts know.
std::string KeyNameFor(std::string_view scriptName);

}  // namespace app::script
