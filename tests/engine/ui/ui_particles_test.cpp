/*
 * A particle emitter is driven by hand through Play and Simulate, without running frames, so the
 * elapsed time is exact. Settings are changed before Play, and setting a minimum equal to its
 * maximum removes the randomness. The tests then check particle counts, the emitting state and the
 * mesh.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_particles.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class UiParticlesTest : public testing_ui::UiFixture {
 protected:
  UiParticles* particles = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
    RectTransform* rt = UiFactory::CreateRect("Burst", &canvas->transform());
    rt->Place({0, 0}, {540, 960}, {10, 10});
    particles = rt->gameObject().AddComponent<UiParticles>();
    // The emitter needs its place on the screen before Play, since world-space particles remember
    // where they were born.
    UiSystem::UpdateLayout();
  }
};

TEST_F(UiParticlesTest, ABurstLivesItsLifetimeAndThenIsGone) {
  auto& s = particles->GetSettings();
  s.burstCount = 12;
  s.lifetimeMin = s.lifetimeMax = 0.5f;
  // The burst appears within Play itself, before any time passes. At 0.4 s the particles are still
  // under their 0.5 s, and at 0.6 s they are past it.
  particles->Play();
  EXPECT_EQ(particles->ParticleCount(), 12);
  EXPECT_FALSE(particles->IsEmitting());
  UiMesh mesh;
  particles->BuildMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 12u * 4);
  particles->Simulate(0.4f);
  EXPECT_EQ(particles->ParticleCount(), 12);
  particles->Simulate(0.2f);
  EXPECT_FALSE(particles->IsAlive());
}

TEST_F(UiParticlesTest, AStreamEmitsAtItsRateUntilItsDurationEnds) {
  auto& s = particles->GetSettings();
  s.burstCount = 0;
  s.ratePerSecond = 50;
  s.durationSeconds = 1;
  s.lifetimeMin = s.lifetimeMax = 5;
  particles->Play();
  // Thirty steps of 0.05 make 1.5 s, past the duration of 1 s, so 50 particles are due. None has
  // died, since they live 5 s, and the tolerance of 1 allows for rounding at the step edges.
  for (int i = 0; i < 30; ++i) particles->Simulate(0.05f);
  EXPECT_FALSE(particles->IsEmitting());
  EXPECT_NEAR(particles->ParticleCount(), 50, 1);
}

TEST_F(UiParticlesTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
  auto& s = particles->GetSettings();
  s.burstCount = 1;
  s.speedMin = s.speedMax = 0;
  s.gravity = 0;
  s.worldSpace = true;
  particles->Play();
  // Speed and gravity are zero, so only the emitter moves. Mesh positions are relative to it, so
  // the particle is found at 540 - 740 = -200.
  RectTransform::Of(particles->gameObject())->SetAnchoredPosition({740, 960});
  UiMesh mesh;
  particles->BuildMesh(mesh);
  glm::vec2 centre(0.0f);
  for (auto& v : mesh.vertices) centre += v.position / 4.0f;
  // Emitted at x 540 on the screen, drawn there although the emitter is now at 740.
  EXPECT_NEAR(centre.x, -200, 1e-3f);
}

}  // namespace
}  // namespace engine
