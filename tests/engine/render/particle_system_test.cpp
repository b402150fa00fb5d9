/*
 * Drives a ParticleSystem through fixed time steps and checks the particles it leaves, with no
 * drawing involved. The tests take a stopped, seeded system from Make, set its modules, then begin
 * emission with Play or with a direct Emit. Time passes through Run, which calls Simulate on the
 * one system, or, in one test, through a whole MainLoop. The expected counts follow from rates,
 * burst times and lifetimes, so changing a duration in a test usually means working out its counts
 * again.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "render_fixture.h"

using engine::GameObject;
using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public RenderTest {
 protected:
  // The flag is set after AddComponent, so it has no say in the start that has just happened; it
  // counts from the next activation on. The fixed seed makes random start values repeat from run
  // to run.
  ParticleSystem* Make(bool playOnAwake = false) {
    GameObject* o = GameObject::Create("Effect");
    auto* ps = o->AddComponent<ParticleSystem>();
    // Added to an active object, it woke and started at once; start clean.
    ps->Main().playOnAwake = playOnAwake;
    ps->Stop(true, true);
    ps->SetRandomSeed(7);
    return ps;
  }
  // Steps in 1/60 s frames.
  static void Run(ParticleSystem* ps, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.1 s gives 6 frames even if the
    // float product lands just below 6.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) ps->Simulate(1.0f / 60);
  }
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirMomentEachCycle) {
  ParticleSystem* ps = Make();
  ps->Main().duration = 1;
  // Lifetime 10 outlasts the test and the cap is far off, so the particle count equals the total
  // emitted.
  ps->Main().startLifetime = 10;
  ps->Main().maxParticles = 10000;
  ps->Emission().rateOverTime = 0;
  // The second burst gives 5 particles in 2 cycles 0.1 s apart, at 0.5 s and 0.6 s. The counts are
  // read at frames 1, 31, 37 and 67, about 0.02, 0.52, 0.62 and 1.12 s: 30, then 35, 40 and 70.
  ps->Emission().bursts = {{0.0f, 30}, {0.5f, 5, 2, 0.1f}};
  ps->Play();
  ps->Simulate(1.0f / 60);
  EXPECT_EQ(ps->ParticleCount(), 30);
  Run(ps, 0.5f);
  EXPECT_EQ(ps->ParticleCount(), 35);
  Run(ps, 0.1f);
  EXPECT_EQ(ps->ParticleCount(), 40) << "the second cycle of the half-second burst";
  Run(ps, 0.5f);  // into the next loop: the first burst fires again
  EXPECT_EQ(ps->ParticleCount(), 70);
}

TEST_F(ParticleSystemTest, TheRateEmitsParticlesPerSecondAndLifetimeEndsThem) {
  ParticleSystem* ps = Make();
  ps->Main().startLifetime = 0.5f;
  ps->Emission().rateOverTime = 20;
  ps->Play();
  Run(ps, 0.25f);
  EXPECT_NEAR(ps->ParticleCount(), 5, 1);
  // At 2.25 s births and deaths balance: 20 per second times 0.5 s is 10. The margin of 1 allows
  // for where a birth falls within a frame.
  Run(ps, 2.0f);
  // Steady state: rate x lifetime.
  EXPECT_NEAR(ps->ParticleCount(), 10, 1);
  for (const engine::Particle& p : ps->Particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSystemTest, StoppingEndsEmissionButLetsLivingParticlesFinish) {
  ParticleSystem* ps = Make();
  ps->Main().startLifetime = 1;
  ps->Emission().rateOverTime = 30;
  ps->Play();
  Run(ps, 0.5f);
  int alive = ps->ParticleCount();
  ASSERT_GT(alive, 0);
  ps->Stop();
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsAlive());
  Run(ps, 0.1f);
  EXPECT_LE(ps->ParticleCount(), alive);
  // 1.1 s have now passed since Stop, more than the lifetime of 1, so the last particle is gone
  // and the system has ended its own playback.
  Run(ps, 1.0f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  Run(ps, 0.1f);
  ps->Stop(true, true);
  EXPECT_EQ(ps->ParticleCount(), 0) << "stop with clear";
}

TEST_F(ParticleSystemTest, AOneShotSystemStopsEmittingAfterItsDuration) {
  ParticleSystem* ps = Make();
  ps->Main().looping = false;
  ps->Main().duration = 0.5f;
  ps->Main().startLifetime = 0.2f;
  ps->Emission().rateOverTime = 50;
  ps->Play();
  // Emission ends at 0.5 s, and a particle born then lives until 0.7 s, so the system is dead well
  // before the second check at 0.9 s.
  Run(ps, 0.6f);
  EXPECT_FALSE(ps->IsEmitting());
  Run(ps, 0.3f);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, GravityPullsDownAndStartValuesStayInTheirRanges) {
  ParticleSystem* ps = Make();
  ps->Main().startSpeed = 0;
  ps->Main().gravityModifier = 1;
  ps->Main().startSize = {0.2f, 0.4f};
  ps->Main().startLifetime = {1, 2};
  ps->Main().simulationSpace = engine::ParticleSpace::World;
  ps->Shape().enabled = false;
  ps->Emit(50);
  // After half a second the speed is 9.81 x 0.5 = 4.9 and the fall about 1.2 units. The shortest
  // lifetime is 1 s, so none of the 50 has expired before the checks.
  Run(ps, 0.5f);
  for (const engine::Particle& p : ps->Particles()) {
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 0.2f);
    EXPECT_LT(p.position.y, -1.0f);
    EXPECT_GE(p.startSize, 0.2f);
    EXPECT_LE(p.startSize, 0.4f);
    EXPECT_GE(p.lifetime, 1.0f);
    EXPECT_LE(p.lifetime, 2.0f);
  }
}

TEST_F(ParticleSystemTest, EmittedParticlesMoveEachFrameWithoutPlay) {
  ParticleSystem* ps = Make();
  ps->Main().startSpeed = 2;
  ps->Main().startLifetime = 1;
  ps->Shape().enabled = false;  // from the origin along +z
  ps->Emit(3);
  engine::LoopOptions options;
  options.maxFrames = 30;
  engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), options);
  // Half a second of frames at speed 2 carries each particle about 1 unit. The loop does the
  // stepping here, which shows that emitted particles advance without Play or a direct Simulate.
  for (int i = 0; i < 30; ++i) loop.Step();
  ASSERT_EQ(ps->ParticleCount(), 3);
  for (const engine::Particle& p : ps->Particles()) EXPECT_NEAR(glm::length(p.position), 1.0f, 0.2f);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, EmissionNeverPassesMaxParticles) {
  ParticleSystem* ps = Make();
  ps->Main().maxParticles = 12;
  ps->Emit(100);
  EXPECT_EQ(ps->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
  engine::ColorGradient g{{{0.0f, engine::Color(1, 0, 0, 1)}, {1.0f, engine::Color(0, 0, 1, 0)}}};
  engine::Color mid = g.Evaluate(0.5f);
  EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
  // Outside 0 to 1 the gradient holds its end colours instead of extrapolating.
  EXPECT_EQ(g.Evaluate(-1.0f), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(2.0f), engine::Color(0, 0, 1, 0));
  EXPECT_FLOAT_EQ(engine::Curve::Linear(1.0f, 0.0f).Evaluate(0.25f), 0.75f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  ParticleSystem* ps = Make(true);
  // Make set the flag after the component had woken and then stopped it, so only the off and on
  // below can start it.
  EXPECT_FALSE(ps->IsPlaying());
  ps->gameObject().SetActive(false);
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->IsPlaying());
  ps->Emit(4);
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->ParticleCount(), 0) << "a deactivated effect forgets its particles";
  ParticleSystem* manual = Make(false);
  manual->gameObject().SetActive(false);
  manual->gameObject().SetActive(true);
  EXPECT_FALSE(manual->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayingAParentPlaysItsChildSystems) {
  ParticleSystem* parent = Make();
  GameObject* child = GameObject::Create("Child", &parent->transform());
  auto* inner = child->AddComponent<ParticleSystem>();
  inner->Main().playOnAwake = false;
  // The child woke on an active object and may be playing already; stopping it makes the parent's
  // Play the only cause of what is checked next.
  inner->Stop();
  parent->Play();
  EXPECT_TRUE(inner->IsPlaying());
  parent->Stop();
  EXPECT_FALSE(inner->IsEmitting());
}

}  // namespace
