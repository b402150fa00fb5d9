#pragma once
// Files the user drops on the window (SDL's drop event). The window platform
// delivers each dropped path here; the game listens.

#include <functional>
#include <string>

namespace engine {

class FileDrop {
 public:
  using Listener = std::function<void(const std::string& path)>;

  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Hands a dropped file's path to every listener, in the order they were added.
  static void Deliver(const std::string& path);
};

}  // namespace engine
