// Broken bricks land on the belt and the floor at every speed the game gives
// them, and none passes through. The fastest is a brick cut from the top of
// the tallest wall the game builds: a 64 000-brick round picture stands 285
// rows (28.5 units) above the belt, and a brick from its top meets the floor
// at about 24 units a second.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bricks/brick_script.h"
#include "level_scene_fixture.h"
#include "support/wall_bricks.h"

namespace {

using game::BrickScript;

class BrickLanding : public app_testing::LevelSceneTest {};

struct Surface {
  const char* name;
  float top;     // its upper face
  float bottom;  // its lower face: a brick under it went through
  float x0, x1;  // where along x bricks are dropped onto it
};

TEST_F(BrickLanding, NoBrickPassesThroughTheBeltOrTheFloorAtAnySpeedTheGameMakes) {
  AddLevel(app_testing::SolidPicture(30, 8));
  game::GameController* controller = Load();
  ASSERT_NE(controller, nullptr);
  std::vector<BrickScript*> bricks = testsupport::StandingBricks(*controller);

  auto bounds = [](const char* name, glm::vec3& min, glm::vec3& max) {
    engine::GameObject* o = engine::GameObject::Find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* box = o->GetComponent<engine::BoxCollider>();
    glm::vec3 half = box->LocalHalfExtents() * glm::abs(o->transform().LossyScale());
    min = o->transform().Position() - half;
    max = o->transform().Position() + half;
  };
  glm::vec3 beltMin, beltMax, floorMin, floorMax;
  bounds("Roller", beltMin, beltMax);
  bounds("Ground", floorMin, floorMax);
  // The belt's upstream part (clear of the drum and the magnet at its left
  // end), and a stretch of floor in front of the machine.
  const std::vector<Surface> surfaces = {
      {"belt", beltMax.y, beltMin.y, beltMin.x + 1.2f, beltMax.x - 0.2f},
      {"floor", floorMax.y, floorMin.y, 3.0f, 9.0f},
  };
  // Speeds up to past the fastest fall, each flat, on an edge and on a corner.
  std::vector<float> speeds;
  for (float v = 1.0f; v <= 26.0f; v += 1.0f) speeds.push_back(v);
  const std::vector<glm::vec3> tilts = {{0, 0, 0}, {45, 0, 0}, {35, 45, 0}};

  size_t next = 0;
  for (const Surface& s : surfaces)
    for (size_t tilt = 0; tilt < tilts.size(); ++tilt) {
      // Two lanes across the belt, spread along it, each brick one step above.
      std::vector<BrickScript*> dropped;
      const size_t perLane = (speeds.size() + 1) / 2;
      for (size_t i = 0; i < speeds.size(); ++i) {
        ASSERT_LT(next, bricks.size());
        BrickScript* brick = bricks[next++];
        brick->Hit();
        const float x = s.x0 + (s.x1 - s.x0) * (static_cast<float>(i / 2) + 0.5f) / static_cast<float>(perLane);
        brick->transform().SetPosition({x, s.top + 0.08f + speeds[i] / 60.0f, i % 2 ? 0.25f : 0.0f});
        brick->transform().SetRotation(glm::quat(glm::radians(tilts[tilt])));
        brick->rb->SetVelocity({0, -speeds[i], 0});
        dropped.push_back(brick);
      }
      std::vector<bool> lost(dropped.size(), false);
      for (int frame = 0; frame < 30; ++frame) {
        Step();
        // The floor takes what lands on it; a brick still about under a surface went through.
        for (size_t i = 0; i < dropped.size(); ++i)
          if (dropped[i]->gameObject().ActiveInHierarchy() && dropped[i]->transform().Position().y < s.bottom)
            lost[i] = true;
      }
      std::string which;
      int count = 0;
      for (size_t i = 0; i < lost.size(); ++i)
        if (lost[i]) {
          ++count;
          which += std::to_string(static_cast<int>(speeds[i])) + " ";
        }
      EXPECT_EQ(count, 0) << "through the " << s.name << ", tilt " << tilt << ", at units/s: " << which;
      for (BrickScript* b : dropped) b->gameObject().SetActive(false);
    }
}

}  // namespace
