#pragma once
// The options a script asks for in its "# args: ..." lines, as the test
// suite passes them: words split as a shell would (double or single quotes
// keep spaces), and a word naming a file that lies beside the script
// ("--ads-sim no_fill.json") becomes that file's full path.

#include <filesystem>
#include <string>
#include <vector>

namespace app::script {

std::vector<std::string> ScriptArgs(const std::filesystem::path& script);

}  // namespace app::script
