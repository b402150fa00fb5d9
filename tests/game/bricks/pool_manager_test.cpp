/*
 * Exercises the named object pools through their manager. A test fills `poolInfo` with
 * descriptions from Info, calls CreatePools, and then takes objects out by name and gives them
 * back. Wrong use is answered with a log line and a null result or an unchanged pool, so most
 * tests start a LogCapture right before the misuse and compare the messages. The texts are
 * therefore part of what is checked.
 */
#include "game/bricks/pool_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "support/services_world_fixture.h"

namespace {

using game::ObjectPoolPatternExample::PoolInfo;
using game::ObjectPoolPatternExample::PoolManager;
using game::ObjectPoolPatternExample::PoolObject;

class PoolManagerTest : public testing_support::ServicesWorldTest {
 protected:
  void SetUp() override {
    ServicesWorldTest::SetUp();
    // The tests provoke errors on purpose; this keeps them off the console, while LogCapture still
    // sees them. The switch is global, so TearDown turns it back on.
    engine::Log::SetConsoleEnabled(false);
    manager = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
  }
  void TearDown() override {
    engine::Log::SetConsoleEnabled(true);
    ServicesWorldTest::TearDown();
  }

  // Only describes a pool; objects appear when the pool calls the template. `made` counts those
  // calls over all pools of a test. The manager must exist already, as its transform becomes the
  // parent.
  PoolInfo Info(const std::string& name, int size, bool fixedSize) {
    PoolInfo info;
    info.poolName = name;
    info.poolSize = size;
    info.fixedSize = fixedSize;
    info.parent = &manager->transform();
    info.template_ = [this](engine::Transform* parent) {
      ++made;
      return engine::GameObject::Create("Item", parent);
    };
    return info;
  }

  PoolManager* manager = nullptr;
  int made = 0;
};

// No pool has been created and no step taken, so the instance is set by adding the component
// alone.
TEST_F(PoolManagerTest, IsTheInstanceFromConstruction) { EXPECT_EQ(PoolManager::Instance(), manager); }

TEST_F(PoolManagerTest, ReportsUnnamedAndDuplicatePoolNames) {
  // The three pools named A give the pairs 0 & 2, 0 & 3 and 2 & 3. With the line for the unnamed
  // pool 1 that makes four, so the empty name is not paired with anything.
  manager->poolInfo = {Info("A", 1, false), Info("", 1, false), Info("A", 1, false), Info("A", 1, false)};
  engine::LogCapture log;
  manager->CheckForDuplicatePoolNames();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pool 1 does not have a name!"));
  EXPECT_TRUE(log.Contains("Pool 0 & 2 have the same name. Assign different names."));
  EXPECT_TRUE(log.Contains("Pool 0 & 3 have the same name. Assign different names."));
  EXPECT_TRUE(log.Contains("Pool 2 & 3 have the same name. Assign different names."));
  EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(PoolManagerTest, CreatesEveryPoolUpFrontAndALaterDuplicateReplacesTheEarlier) {
  manager->poolInfo = {Info("A", 2, false), Info("B", 3, true), Info("A", 4, false)};
  engine::LogCapture log;
  manager->CreatePools();
  EXPECT_EQ(log.Count("Creating Pool: A"), 2);
  EXPECT_TRUE(log.Contains("Creating Pool: B"));
  // All three descriptions are carried out, 2 + 3 + 4 = 9 objects, even though the first A is
  // replaced afterwards.
  EXPECT_EQ(made, 9);
  ASSERT_NE(manager->FindPool("A"), nullptr);
  // The later pool takes over the name with its own 4 objects; the 2 of the earlier one are not
  // added to make 6.
  EXPECT_EQ(manager->FindPool("A")->AvailableCount(), 4);
  EXPECT_EQ(manager->FindPool("B")->AvailableCount(), 3);
}

TEST_F(PoolManagerTest, HandsOutAnIdleObjectActiveAtThePose) {
  manager->poolInfo = {Info("A", 1, true)};
  manager->CreatePools();
  glm::quat rotation(glm::radians(glm::vec3(0, 90, 0)));
  PoolObject* po = manager->GetObjectFromPool("A", {1, 2, 3}, rotation);
  ASSERT_NE(po, nullptr);
  EXPECT_TRUE(po->gameObject().ActiveSelf());
  EXPECT_FALSE(po->IsPooled);
  EXPECT_EQ(po->PoolName, "A");
  EXPECT_NEAR(glm::distance(po->transform().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-6f);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; hence
  // the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(po->transform().Rotation(), rotation)), 1.0f, 1e-5f);
}

TEST_F(PoolManagerTest, AnUnknownPoolNameIsLoggedAndGivesNothing) {
  engine::LogCapture log;
  EXPECT_EQ(manager->GetObjectFromPool("Nope", {}, {}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid pool name specified : Nope"));
}

TEST_F(PoolManagerTest, AnEmptyFixedPoolLogsBothWarningsWhileAGrowablePoolGrows) {
  manager->poolInfo = {Info("Fixed", 1, true), Info("Grows", 1, false)};
  manager->CreatePools();
  // Takes the only object before the capture starts, so that the log holds just the failed
  // request.
  ASSERT_NE(manager->GetObjectFromPool("Fixed", {}, {}), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(manager->GetObjectFromPool("Fixed", {}, {}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No object available & cannot grow pool: Fixed"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "No object available in pool. Consider setting fixedSize to false.: Fixed"));

  ASSERT_NE(manager->GetObjectFromPool("Grows", {}, {}), nullptr);
  // The first request used up the single object; this one makes the pool create another, and its
  // size goes from 1 to 2.
  EXPECT_NE(manager->GetObjectFromPool("Grows", {}, {}), nullptr);
  EXPECT_EQ(manager->FindPool("Grows")->poolSize(), 2);
}

TEST_F(PoolManagerTest, ReturningTwiceIsLoggedAndLeavesTheStackAlone) {
  manager->poolInfo = {Info("A", 2, true)};
  manager->CreatePools();
  PoolObject* po = manager->GetObjectFromPool("A", {}, {});
  manager->ReturnObjectToPool(po);
  EXPECT_FALSE(po->gameObject().ActiveSelf());
  EXPECT_TRUE(po->IsPooled);
  EXPECT_EQ(manager->FindPool("A")->AvailableCount(), 2);
  // Starts after the proper return, so the warning can only come from the second one.
  engine::LogCapture log;
  manager->ReturnObjectToPool(po);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Item is already in pool. Why are you trying to return it again? Check usage."));
  // A count of 3 would mean the same object lay in the pool twice and could be handed to two
  // users.
  EXPECT_EQ(manager->FindPool("A")->AvailableCount(), 2);
}

TEST_F(PoolManagerTest, RefusesObjectsOfAnotherOrAMissingPool) {
  manager->poolInfo = {Info("A", 1, true), Info("B", 1, true)};
  manager->CreatePools();
  PoolObject* po = manager->GetObjectFromPool("A", {}, {});
  engine::LogCapture log;
  // Goes straight to pool B, past the manager, which would have picked the pool by the object's
  // own PoolName.
  manager->FindPool("B")->ReturnObjectToPool(po);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to add object to incorrect pool A B"));
  // The manager finds the pool through this name, so changing it is enough to make the lookup
  // fail.
  po->PoolName = "Gone";
  manager->ReturnObjectToPool(po);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No pool available with name: Gone"));
  // A bare nullptr has no pointer type, so the cast names the one meant. Null must be logged and
  // not dereferenced.
  manager->ReturnObjectToPool(static_cast<PoolObject*>(nullptr));
  EXPECT_TRUE(log.Contains("Specified object is not a pooled instance: "));
}

}  // namespace
