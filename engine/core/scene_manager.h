#pragma once
// Scenes are made by builder functions registered by name ("Startup",
// "MainGame"). Loading replaces the active scene; objects marked to survive
// loads stay. An asynchronous load reaches 0.9 over a few frames and then
// waits until its activation is allowed.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

class AsyncOperation {
 public:
  explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  const std::string& SceneName() const { return sceneName_; }
  // 0 to 0.9 while loading, 1 once the scene is active.
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void RegisterBuilder(const std::string& name, Builder builder);
  static bool HasBuilder(const std::string& name);
  // Replaces the active scene now. Not for use inside a component pass.
  static void LoadSceneNow(const std::string& name);
  // Replaces the active scene at the start of the next frame.
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Called once per scene activation, after the scene's components woke.
  static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  static void RemoveSceneLoadedListener(int id);
  // Advances pending loads; the main loop calls it at the start of a frame.
  static void Tick();
  // Forgets builders, listeners and pending loads (tests).
  static void Reset();

  // Frames an asynchronous load takes to reach 0.9.
  static constexpr int kLoadFrames = 6;
};

}  // namespace engine
