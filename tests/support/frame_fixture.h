#pragma once
// The clean world of WorldTest driven frame by frame: a headless loop
// stepping 60 Hz frames of simulated time, and a probe component that
// journals its callbacks.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "support/world_fixture.h"

namespace engine::testing {

class FrameTest : public testing_support::WorldTest {
 protected:
  // Cleaned before the constructors of derived fixtures build their scene,
  // not after them in SetUp.
  FrameTest() { Clean(); }
  void SetUp() override {}
  // Runs before the members of derived fixtures go, so quit and destroy
  // callbacks can still reach them.
  void TearDown() override {
    loop_.reset();
    WorldTest::TearDown();
  }

  // The loop is made on first use, so a test can choose its options.
  MainLoop& Loop(LoopOptions options = {}) {
    if (!loop_) loop_ = std::make_unique<MainLoop>(std::make_unique<HeadlessPlatform>(false), options);
    return *loop_;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Loop().Step();
  }

  // Where probes write; it outlives the world's teardown.
  std::vector<std::string> journal;

 private:
  std::unique_ptr<MainLoop> loop_;
};

// Appends "<label>.<Callback>" to a shared journal for every lifecycle call.
class Probe : public Component {
 public:
  Probe(std::string label, std::vector<std::string>* journal) : label_(std::move(label)), journal_(journal) {}
  const std::string& Label() const { return label_; }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

  void Note(const char* callback) { journal_->push_back(label_ + "." + callback); }

 private:
  std::string label_;
  std::vector<std::string>* journal_;
};

}  // namespace engine::testing
