/*
 * Reads the script line by line, splits what follows the args prefix into words, and swaps a word
 * for a path when a regular file of that name lies beside the script. Words from several such
 * lines are joined in file order; a script that cannot be opened gives an empty list.
 */
#include "app/script/script_args.h"

#include <fstream>

namespace app::script {
namespace {

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from the word's text so that an empty pair of quotes still yields an empty word.
  bool inWord = false;
  char quote = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote) quote = 0;
      else word += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace

std::vector<std::string> ScriptArgs(const std::filesystem::path& script) {
  std::vector<std::string> args;
  std::ifstream in(script);
  std::string line;
  const std::string prefix = "# args: ";
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(prefix, 0) != 0) continue;
    for (std::string& word : SplitWords(line.substr(prefix.size()))) {
      // Taking an error code keeps a failed file lookup from throwing; the word then stays as
      // written.
      std::error_code ec;
      std::filesystem::path beside = script.parent_path() / word;
      if (!word.empty() && word[0] != '-' && word.find('/') == std::string::npos &&
          std::filesystem::is_regular_file(beside, ec))
        word = beside.string();
      args.push_back(word);
    }
  }
  return args;
}

}  // namespace app::script
