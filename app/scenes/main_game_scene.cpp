#include "app/scenes/main_game_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/scenes/ad_components.h"
#include "app/scenes/machine_art.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ik/fabrik.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/boosters/booster_controller.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/bricks/falling_bricks.h"
#include "game/bricks/pool_manager.h"
#include "game/camera/camera_controller.h"
#include "game/economy/upgrape_info.h"
#include "game/hud/gameplay_canvas_builder.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/played_level.h"
#include "game/levels/wall_layout.h"
#include "game/line/add_rotation_force.h"
#include "game/line/crusher_script.h"
#include "game/line/destroyer_script.h"
#include "game/line/magnet.h"
#include "game/line/money_text.h"
#include "game/line/roller.h"
#include "game/saw/arm_script.h"
#include "game/saw/freeze_rotation.h"
#include "game/saw/loop_sound.h"
#include "game/saw/loop_vibrate.h"
#include "game/saw/saw_mesh_controller.h"
#include "game/saw/saw_movement.h"
#include "game/saw/saw_script.h"
#include "game/saw/steering_input.h"
#include "screens/build/screens_builder.h"
#include "game/state/playerprefs_manager.h"
#include "screens/play/play_loop_screens.h"
#include "screens/skins/unlock_controller.h"

namespace app {
namespace {

using engine::GameObject;
using engine::MeshBuilder;
using engine::Transform;
using game::ObjectPoolPatternExample::PoolInfo;

// Heights of the line, world units (brick row 0 stands at y = 0).
constexpr float kBeltTop = -0.3f;
constexpr float kFloorY = -1.7f;
// Passes of the arm's solver per frame, and how close is close enough (world units).
constexpr int kArmSolverIterations = 48;
constexpr float kArmSolverTolerance = 0.001f;
// The belt's depth range: the wall stands at z = 0, the arm comes up in front.
constexpr float kBeltFront = -0.24f;
constexpr float kBeltBack = 0.48f;
// Where the line ends on the left: the magnet, then the crusher.
constexpr float kBeltLeft = -0.75f;
constexpr float kMagnetX = -0.98f;
// The arm's second bone leans this far (about z) in its rest pose, degrees.
constexpr float kArmRestBendDegrees = -40.0f;
// Room left between the resting blade and the nearest brick, world units.
constexpr float kRestGap = 0.05f;
// Lower heights, one brick apart, the resting blade may take to need less room.
constexpr int kRestHeightSteps = 4;
constexpr float kCrusherX = -1.75f;
// The segment mesh runs from a bone to the next one, SawScript's spacing apart.
constexpr float kSegment = game::SawScript::kSegmentSpacing;

GameObject* Object(const std::string& name, const glm::vec3& position, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(position);
  return o;
}

// A static box collider with its look.
GameObject* SolidBox(const std::string& name, const glm::vec3& centre, const glm::vec3& size,
                     const std::shared_ptr<engine::Material>& material, int layer, Transform* parent = nullptr) {
  GameObject* box = Object(name, centre, parent);
  box->SetLayer(layer);
  box->AddComponent<engine::BoxCollider>()->SetSize(size);
  if (material) engine::MeshRenderer::AddTo(box, MeshBuilder::BeveledBox(size, std::min(0.03f, size.y * 0.2f)), material);
  return box;
}

struct Level {
  int width = 0;
  int height = 0;
  int bricks = 0;
  // Holds the pixels.
  game::LevelSprite sprite;
};

Level CurrentLevel() {
  game::LevelSprite sprite = game::PlayedLevel::Sprite();
  const game::Picture& picture = sprite.GetPicture();
  return {picture.Width(), picture.Height(), picture.OpaqueCount(), sprite};
}

// Where the saw waits for play: above the arm's root, or, where the
// picture's bricks stand there, just right of them at the nearby height that
// needs the least room (blade at its stored size), so it cuts nothing while
// the menu is up.
glm::vec3 SawRestPoint(const Level& level, const game::WallLayout& layout, glm::vec3 root) {
  const game::Picture& picture = level.sprite.GetPicture();
  // The blade's trigger grows with the blade: by the size.
  const float size = game::UpgrapeInfo::Instance().GetCurrentSize(game::PlayerprefsManager::SawSizeLevel());
  const float blade = layout.sawRadius * size;
  const float clearance = blade + layout.size * 0.5f + kRestGap;
  const float preferredY = std::min(root.y + layout.baseSegmentCount * layout.segmentLength * 0.6f, 1.0f);
  // Only each row's rightmost brick can push the blade further right.
  std::vector<int> rightmost(static_cast<size_t>(std::max(picture.Height(), 0)), -1);
  for (int column = 0; column < picture.Width(); ++column)
    for (int row = 0; row < picture.Height(); ++row)
      if (picture.IsOpaque(column, row)) rightmost[static_cast<size_t>(row)] = column;
  glm::vec3 best(0.0f);
  bool found = false;
  for (int step = 0; step <= kRestHeightSteps; ++step) {
    // The preferred height first, then lower ones down to just above the belt.
    float y = std::max(preferredY - static_cast<float>(step) * layout.size, blade);
    glm::vec3 rest(root.x, y, 0.0f);
    for (int row = 0; row < picture.Height(); ++row) {
      if (rightmost[static_cast<size_t>(row)] < 0) continue;
      glm::vec3 brick = layout.BrickCentre(rightmost[static_cast<size_t>(row)], row);
      if (std::abs(brick.y - rest.y) < clearance) rest.x = std::max(rest.x, brick.x + clearance);
    }
    if (!found || rest.x < best.x - 1e-4f) best = rest;
    found = true;
  }
  return best;
}

// The arm segment the pool "MidJoint" hands out: one bone with its link.
GameObject* MakeSegment(Transform* parent, const std::shared_ptr<engine::Mesh>& link,
                        const std::shared_ptr<engine::Material>& material) {
  GameObject* segment = GameObject::Create("MidJoint", parent);
  segment->SetActive(false);
  engine::MeshRenderer::AddTo(segment, link, material->Clone());
  segment->AddComponent<game::ArmScript>();
  return segment;
}

void AddLight() {
  engine::RenderSettings& look = engine::RenderSettings::Current();
  look = engine::RenderSettings{};
  look.skyTop = engine::ColorFromHex("#7fb4ea");
  look.skyHorizon = engine::ColorFromHex("#dfeaf5");
  look.skyBottom = engine::ColorFromHex("#c9bba9");
  look.shadowDistance = 24.0f;
  GameObject* sun = Object("Directional Light", {0, 10, -6});
  sun->transform().SetLocalEulerAngles({50, 25, 0});
  sun->AddComponent<engine::Light>()->SetIntensity(1.05f);
}

struct Arm {
  engine::FABRIK* fabrik = nullptr;
  game::SawScript* saw = nullptr;
  engine::SphereCollider* blade = nullptr;
  // Where the bucket skins sit round the blade, and the blade they tint.
  Transform* bucketMount = nullptr;
  engine::MeshRenderer* bladeRenderer = nullptr;
};

// The machine at the arm's root: a base on the floor, the arm's chain and
// the blade at its tip.
Arm BuildArm(const game::WallLayout& layout, const glm::vec3& root, const MachineArt& art) {
  GameObject* base = Object("Machine", {root.x, kFloorY, root.z});
  float baseHeight = root.y - kFloorY;
  AddPart("Base", &base->transform(), {0, 0.18f, 0}, MeshBuilder::BeveledBox({1.1f, 0.36f, 0.9f}, 0.05f), art.frame);
  AddPart("Column", &base->transform(), {0, baseHeight * 0.5f, 0},
          MeshBuilder::Cylinder(0.2f, baseHeight, 28), art.frame);
  AddPart("Stripe", &base->transform(), {0, 0.37f, 0}, MeshBuilder::Box({1.12f, 0.04f, 0.92f}), art.trim);
  AddPart("Pivot", &base->transform(), {0, baseHeight, 0}, MeshBuilder::Sphere(0.2f), art.trim);

  Arm arm;
  GameObject* armRoot = Object("Arm", root);
  const float scale = layout.segmentLength / kSegment;
  armRoot->transform().SetLocalScale(glm::vec3(scale));
  arm.fabrik = armRoot->AddComponent<engine::FABRIK>();
  // Every solve starts from the rest pose below. A long arm folded towards a
  // point near its root needs more passes than the solver's default four:
  // with four the blade stopped a third of a unit short of such points, and
  // a brick there could never be cut.
  arm.fabrik->solver.SetMaxIterations(kArmSolverIterations);
  arm.fabrik->solver.SetTolerance(kArmSolverTolerance);
  auto link = MeshBuilder::RoundedSegment({0, 0, 0}, {0, kSegment, 0}, 0.07f, 20);
  std::vector<Transform*> bones;
  Transform* parent = &armRoot->transform();
  for (int i = 0; i <= layout.baseSegmentCount; ++i) {
    bool tip = i == layout.baseSegmentCount;
    GameObject* bone = Object(tip ? "BladeMount" : "Joint", i == 0 ? glm::vec3(0) : glm::vec3(0, kSegment, 0), parent);
    // Every solve starts from this pose: bent away from the wall, the arm
    // holds the blade from the side instead of folding across its face.
    if (i == 1) bone->transform().SetLocalEulerAngles({0, 0, kArmRestBendDegrees});
    if (!tip) {
      engine::MeshRenderer::AddTo(bone, link, i < 2 ? art.frame : art.arm->Clone());
      if (i >= 2) bone->AddComponent<game::ArmScript>();
    }
    bones.push_back(&bone->transform());
    parent = &bone->transform();
  }
  arm.fabrik->solver.SetChain(bones);

  // The blade sits on a mount at the arm's tip: a booster's close-up flies to
  // the blade's parent, which is then the blade's own place and not the last
  // joint a segment away, out of the narrowed view.
  GameObject* blade = Object("Blade", {0, 0, 0}, bones.back());
  blade->SetLayer(kSawLayer);
  arm.blade = blade->AddComponent<engine::SphereCollider>();
  arm.blade->SetIsTrigger(true);
  arm.blade->SetRadius(layout.sawRadius / scale);
  blade->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);

  GameObject* holder = Object("BladeHolder", {0, 0, 0}, &blade->transform());
  holder->AddComponent<game::FreezeRotation>();
  GameObject* disc = Object("BladeMesh", {0, 0, 0}, &holder->transform());
  auto* discFilter = disc->AddComponent<engine::MeshFilter>();
  arm.bladeRenderer =
      engine::MeshRenderer::AddTo(disc, MeshBuilder::SawDisc(layout.sawRadius / scale, 14, 0.035f, 0.03f), art.steel);
  // Bucket models are made for a blade of radius 0.5.
  GameObject* bucket = Object("BucketMount", {0, 0, 0}, &holder->transform());
  bucket->transform().SetLocalScale(glm::vec3(layout.sawRadius / scale / 0.5f));
  arm.bucketMount = &bucket->transform();

  arm.saw = blade->AddComponent<game::SawScript>();
  arm.saw->fabrik = arm.fabrik;
  arm.saw->headCollder = arm.blade;
  arm.saw->spinTransform = &disc->transform();
  arm.saw->spinSpeed = -900.0f;
  arm.saw->midJointPoolName = "MidJoint";
  auto* cutSound = blade->AddComponent<engine::AudioSource>();
  cutSound->SetLoop(true);
  arm.saw->loopSound = blade->AddComponent<game::LoopSound>();
  arm.saw->loopSound->source = cutSound;
  arm.saw->loopVibrate = blade->AddComponent<game::LoopVibrate>();
  arm.saw->sawMeshController = blade->AddComponent<game::SawMeshController>();
  arm.saw->sawMeshController->meshFilter = discFilter;
  const float r = layout.sawRadius / scale;
  arm.saw->sawMeshController->meshDic = {{0, MeshBuilder::SawDisc(r, 14, 0.035f, 0.03f)},
                                         {10, MeshBuilder::SawDisc(r, 18, 0.03f, 0.03f)},
                                         {20, MeshBuilder::SawDisc(r, 24, 0.025f, 0.03f)}};
  arm.saw->upgrapeSawEffect = AddSparks("SawBoostEffect", &holder->transform(), {0, 0, -0.1f},
                                        engine::ColorFromHex("#9fe8ff"), engine::ColorFromHex("#ffffff"), art.glow);
  return arm;
}

struct Line {
  game::Roller* roller = nullptr;
  game::Magnet* magnet = nullptr;
  game::CrusherScript* crusher = nullptr;
  // Where the crusher's skin model stands.
  Transform* crusherMount = nullptr;
};

// The roller under the wall, the spill tray, the magnet and the crusher.
Line BuildLine(float right, const MachineArt& art) {
  Line line;
  const float length = right - kBeltLeft;
  const float centreX = (right + kBeltLeft) * 0.5f;
  const float depth = kBeltBack - kBeltFront;
  const float centreZ = (kBeltBack + kBeltFront) * 0.5f;

  GameObject* belt = Object("Roller", {centreX, kBeltTop - 0.08f, centreZ});
  belt->SetTag(game::SawScript::kGroundTag);
  belt->SetLayer(kLineLayer);
  belt->AddComponent<engine::BoxCollider>()->SetSize({length, 0.16f, depth});
  auto* beltBody = belt->AddComponent<engine::Rigidbody>();
  beltBody->SetIsKinematic(true);
  auto beltMaterial = art.belt->Clone();
  beltMaterial->SetMainTextureScale({length, 1});
  auto* beltRenderer = engine::MeshRenderer::AddTo(belt, MeshBuilder::Box({length, 0.16f, depth}), beltMaterial);
  line.roller = belt->AddComponent<game::Roller>();
  line.roller->rbRoller = beltBody;
  line.roller->myRend = beltRenderer;

  GameObject* frame = Object("RollerFrame", {centreX, kBeltTop - 0.26f, centreZ});
  AddPart("Girder", &frame->transform(), {0, 0, 0}, MeshBuilder::BeveledBox({length + 0.2f, 0.2f, depth + 0.1f}, 0.03f),
          art.frame);
  for (float x : {-length * 0.5f, length * 0.5f})
    AddPart("EndRoller", &frame->transform(), {x, 0.18f, 0}, MeshBuilder::Cylinder(0.1f, depth + 0.02f, 24, {0, 0, 1}),
            art.trim);
  const int legs = std::max(2, static_cast<int>(length / 2.5f) + 1);
  const float legHeight = kBeltTop - 0.36f - kFloorY;
  for (int i = 0; i < legs; ++i) {
    float x = -length * 0.5f + 0.3f + (length - 0.6f) * static_cast<float>(i) / static_cast<float>(legs - 1);
    for (float z : {-depth * 0.4f, depth * 0.4f})
      AddPart("Leg", &frame->transform(), {x, -0.1f - legHeight * 0.5f, z},
              MeshBuilder::Cylinder(0.04f, legHeight, 12), art.steel);
  }
  // Rails keep bricks on the belt. The low front one is a thin lip: on a top
  // as wide as half a brick, bricks that bounced there came to rest and
  // never reached the magnet.
  SolidBox("BackRail", {centreX, kBeltTop + 0.07f, kBeltBack + 0.03f}, {length, 0.14f, 0.06f}, art.rubber, kLineLayer);
  SolidBox("FrontRail", {centreX, kBeltTop + 0.04f, kBeltFront - 0.01f}, {length, 0.08f, 0.02f}, art.rubber,
           kLineLayer);

  // The spill tray behind the belt catches what bounces over the back rail;
  // it is dragged towards the magnet while the speed booster runs.
  const float trayDepth = 0.45f;
  const float trayFront = kBeltBack + 0.06f;
  GameObject* tray = Object("SpillTray", {centreX, kBeltTop - 0.15f, trayFront + trayDepth * 0.5f});
  tray->SetLayer(kLineLayer);
  tray->AddComponent<engine::BoxCollider>()->SetSize({length, 0.06f, trayDepth});
  auto* trayBody = tray->AddComponent<engine::Rigidbody>();
  trayBody->SetIsKinematic(true);
  engine::MeshRenderer::AddTo(tray, MeshBuilder::Box({length, 0.06f, trayDepth}), art.steel);
  line.roller->rbGround = trayBody;

  // A drum over the belt's end pushes piled bricks on into the magnet. Its
  // collider is the square inside the drum's circle stood on a corner: as
  // low as the drum, and with a ridge on top, where a flat top held the
  // bricks that fell on it.
  GameObject* drum = Object("Unjammer", {kBeltLeft + 0.55f, kBeltTop + 0.28f, centreZ});
  drum->SetLayer(kLineLayer);
  drum->transform().SetLocalEulerAngles({0, 0, 45});
  drum->AddComponent<engine::BoxCollider>()->SetSize({0.1414f, 0.1414f, depth});
  drum->AddComponent<game::AddRotationForce>();
  engine::MeshRenderer::AddTo(drum, MeshBuilder::Cylinder(0.1f, depth, 24, {0, 0, 1}), art.rubber);
  for (float z : {kBeltFront - 0.02f, kBeltBack + 0.02f})
    AddPart("DrumPost", nullptr, {kBeltLeft + 0.55f, kBeltTop + 0.14f, z}, MeshBuilder::Cylinder(0.03f, 0.3f, 12),
            art.steel);

  // The magnet at the end of the line: what touches it is paid for.
  const float magnetBottom = kBeltTop - 0.24f;
  const float magnetHeight = 0.75f;
  const float magnetFront = kBeltFront - 0.08f;
  const float magnetBack = trayFront + trayDepth + 0.05f;
  const float magnetDepth = magnetBack - magnetFront;
  const float magnetZ = (magnetBack + magnetFront) * 0.5f;
  GameObject* magnetObject = Object("Magnet", {kMagnetX, magnetBottom + magnetHeight * 0.5f, magnetZ});
  magnetObject->SetLayer(kMagnetLayer);
  magnetObject->AddComponent<engine::BoxCollider>()->SetSize({0.3f, magnetHeight, magnetDepth});
  line.magnet = magnetObject->AddComponent<game::Magnet>();
  line.magnet->cubeLayer = engine::LayerBit(kBrickLayer);
  AddPart("MagnetCore", &magnetObject->transform(), {0, 0, 0},
          MeshBuilder::BeveledBox({0.3f, magnetHeight, magnetDepth}, 0.05f), art.frame);
  AddPart("MagnetPole", &magnetObject->transform(), {0.16f, 0, 0},
          MeshBuilder::BeveledBox({0.04f, magnetHeight * 0.8f, magnetDepth * 0.9f}, 0.015f), art.steel);
  GameObject* horseshoe = AddPart("Horseshoe", &magnetObject->transform(), {0, magnetHeight * 0.5f + 0.22f, 0},
                                  MeshBuilder::Torus(0.2f, 0.07f, 36, 14, {0, 0, 1}), art.magnet);
  for (float x : {-0.2f, 0.2f})
    AddPart("Tip", &horseshoe->transform(), {x, -0.08f, 0}, MeshBuilder::Cylinder(0.075f, 0.12f, 20), art.steel);
  GameObject* coinPoint = Object("CoinEffectPos", {kMagnetX + 0.3f, magnetBottom + magnetHeight + 0.5f, -0.3f});
  line.magnet->coinEffectPos = &coinPoint->transform();
  // The money texts rise from there up and to the right, over the wall's
  // near side, clear of the side slots and the HUD.
  const glm::vec3 coinAt = coinPoint->transform().Position();
  line.magnet->textTargetMin = {coinAt.x + 0.3f, coinAt.y + 0.7f};
  line.magnet->textTargetMax = {coinAt.x + 1.2f, coinAt.y + 1.7f};

  // The crusher behind the magnet.
  // Its look is the worn crusher skin (the model's origin is its hopper's mouth).
  GameObject* crusherObject = Object("Crusher", {kCrusherX, kFloorY, magnetZ});
  GameObject* crusherMount = Object("CrusherMount", {-0.25f, 1.25f, 0}, &crusherObject->transform());
  crusherMount->transform().SetLocalScale(glm::vec3(0.9f));
  line.crusherMount = &crusherMount->transform();
  line.crusher = crusherObject->AddComponent<game::CrusherScript>();
  line.crusher->crusherTrans = &Object("CrusherFocus", {0.3f, 1.4f, -0.6f}, &crusherObject->transform())->transform();
  line.crusher->conveyorTrans = &Object("ConveyorFocus", {centreX, kBeltTop + 0.4f, 0})->transform();
  line.crusher->upgrapeCrusherEffect = AddSparks("CrusherEffect", &crusherObject->transform(), {0.1f, 1.7f, -0.2f},
                                                 engine::ColorFromHex("#ffb347"), engine::ColorFromHex("#ffe08a"),
                                                 art.glow);
  line.crusher->upgrapeConveyorEffect =
      AddSparks("ConveyorEffect", &line.crusher->conveyorTrans->gameObject().transform(), {0, -0.2f, -0.3f},
                engine::ColorFromHex("#7ee8a1"), engine::ColorFromHex("#d2ffe1"), art.glow);
  line.roller->crusherScript = line.crusher;
  line.magnet->crusherScript = line.crusher;
  return line;
}

// The floor: whatever falls off the line lands here and is gone.
void BuildFloor(const MachineArt& art) {
  GameObject* floor = Object("Ground", {2, kFloorY - 0.1f, 2});
  floor->AddComponent<engine::BoxCollider>()->SetSize({80, 0.2f, 40});
  floor->AddComponent<game::DestroyerScript>();
  AddPart("FloorPlane", &floor->transform(), {0, 0.1f, 0}, MeshBuilder::Plane(80, 40, 1), art.ground);
}

// The 3D reward box beside the machine; hidden once play starts.
GameObject* BuildRewardBox(const glm::vec3& at, const MachineArt& art) {
  GameObject* box = Object("RewardBox", at);
  AddPart("Chest", &box->transform(), {0, 0.25f, 0}, MeshBuilder::BeveledBox({0.7f, 0.5f, 0.5f}, 0.05f), art.magnet);
  AddPart("Lid", &box->transform(), {0, 0.55f, 0}, MeshBuilder::BeveledBox({0.76f, 0.12f, 0.56f}, 0.04f), art.trim);
  AddPart("Ribbon", &box->transform(), {0, 0.33f, -0.26f}, MeshBuilder::Box({0.12f, 0.6f, 0.02f}), art.trim);
  return box;
}

}  // namespace

void BuildMainGameScene(engine::Scene& scene) {
  const game::WallLayout& layout = game::WallLayout::Instance();
  const MachineArt art = MachineArt::Make();
  const Level level = CurrentLevel();
  const float wallRight = static_cast<float>(std::max(level.width - 1, 1)) * layout.size;
  const glm::vec3 start(0.0f);
  const glm::vec3 root = start + layout.armRoot;

  engine::PhysicsWorld::Get().IgnoreLayerCollision(kSawLayer, kMagnetLayer);
  AddLight();
  BuildFloor(art);

  // Labels of the money texts are drawn over the 3D view.
  auto* labels = engine::UiFactory::CreateCanvas("WorldLabels", -10);

  // The pools: bricks sized for this level's picture, money texts, arm segments.
  GameObject* poolObject = Object("PoolManager", {0, 0, 0});
  auto* pools = poolObject->AddComponent<game::ObjectPoolPatternExample::PoolManager>();
  PoolInfo bricks;
  bricks.poolName = "Brick";
  bricks.template_ = game::BrickTemplate(kBrickLayer);
  // Standing bricks get their objects only along the wall's edges and where
  // they break: about a compact wall's outline and a sweep of the saw. The
  // pool grows past that for pictures with more edge.
  bricks.poolSize = std::min(level.bricks, 8 * static_cast<int>(std::sqrt(static_cast<double>(level.bricks))) + 256);
  bricks.parent = &poolObject->transform();
  PoolInfo texts;
  texts.poolName = "TextMoney";
  texts.poolSize = 24;
  texts.parent = &poolObject->transform();
  Transform* labelParent = &labels->gameObject().transform();
  texts.template_ = [labelParent](Transform* parent) {
    GameObject* go = GameObject::Create("TextMoney", parent);
    go->SetActive(false);
    go->AddComponent<game::MoneyText>()->labelParent = labelParent;
    return go;
  };
  PoolInfo segments;
  segments.poolName = "MidJoint";
  segments.poolSize = 4;
  segments.parent = &poolObject->transform();
  auto link = MeshBuilder::RoundedSegment({0, 0, 0}, {0, kSegment, 0}, 0.07f, 20);
  segments.template_ = [link, material = art.arm](Transform* parent) { return MakeSegment(parent, link, material); };
  pools->poolInfo = {bricks, texts, segments};

  // The wall.
  GameObject* startPoint = Object("StartPoint", start);
  GameObject* wall = Object("Wall", {0, 0, 0});
  Arm arm = BuildArm(layout, root, art);
  Line line = BuildLine(wallRight + 0.8f, art);
  GameObject* rewardBox = BuildRewardBox(root + glm::vec3(1.3f, kFloorY - root.y, -0.3f), art);

  // Steering: the keyboard and gamepad in a window; bots and scripts hold a direction.
  GameObject* joystick = Object("Joystick", {0, 0, 0});
  auto* steering = joystick->AddComponent<game::SteeringInput>();
  steering->AddSource([] { return engine::Input::Installed() ? engine::Input::SteeringVector() : glm::vec2(0); });
  // The menu shows the level still: nothing steers the saw before Play.
  steering->SetGate([] {
    game::GameController* controller = game::GameController::Instance();
    return controller && controller->IsPlaying();
  });

  GameObject* floorBound = Object("SawFloor", {-100.0f, -0.05f, 0});
  GameObject* target = Object("SawTarget", SawRestPoint(level, layout, root));
  auto* runSound = target->AddComponent<engine::AudioSource>();
  auto* movement = target->AddComponent<game::SawMovement>();
  movement->joystick = steering;
  movement->audioSource = runSound;
  movement->lowerHardBound = &floorBound->transform();
  movement->fabrik = arm.fabrik;
  movement->movementSpeed = 1.0f;
  movement->friction = 0.5f;
  arm.saw->movement = movement;

  // The camera trails the steering point.
  // At rest it sits 0.6 below its floor, framing the line's end and the wall's foot.
  const float restY = 1.3f;
  // It starts with the wall in the middle of the view; it follows the saw from there.
  const float startX = std::max(wallRight * 0.5f, 0.3f);
  GameObject* cameraObject = Object("Main Camera", {startX, restY, -7.0f});
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetLocalEulerAngles({4, 0, 0});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetFieldOfView(52.0f);
  // Taller phones see more sky and floor, never less of the line and the wall.
  camera->SetKeepWidthBelowAspect(9.0f / 16.0f);
  camera->SetFarClipPlane(120.0f);
  auto* cameraController = cameraObject->AddComponent<game::CameraController>();
  cameraController->target = &target->transform();
  cameraController->lowerHardBound = {0.3f, restY + 0.6f};
  // The whole blade stays in the view, whatever the window's shape.
  cameraController->viewMargin = 0.5f;
  cameraController->joystick = joystick;
  movement->cameraController = cameraController;
  line.roller->cameraController = cameraController;
  line.magnet->cameraController = cameraController;

  // Boosters in play.
  GameObject* boosterObject = Object("BoosterController", {0, 0, 0});
  auto* boosters = boosterObject->AddComponent<game::BoosterController>();
  boosters->sawMovement = movement;
  boosters->cameraController = cameraController;

  // The level itself.
  GameObject* controllerObject = Object("GameController", {0, 0, 0});
  auto* falling = controllerObject->AddComponent<game::FallingBricks>();
  falling->material = art.looseBricks;
  auto* controller = controllerObject->AddComponent<game::GameController>();
  controller->startPoint = &startPoint->transform();
  controller->simpleMeshCombine = &wall->transform();
  controller->size = layout.size;
  controller->minOffsetRotation = {-4, -4, -6};
  controller->maxOffsetRotation = {4, 4, 6};
  controller->ZOffsetPosition = 0.012f;
  controller->sizeOffset = 0.04f;
  controller->RewardBox = rewardBox;
  controller->cubeShareMat = art.wallBlocks;
  controller->wholePicMat = art.picture;
  controller->fallingBricks = falling;
  controller->cameraController = cameraController;
  controller->sawMovement = movement;
  controller->boosterController = boosters;

  // The skins: the worn bucket round the blade, the worn crusher at the line's end.
  auto* skins = Object("Skins", {0, 0, 0})->AddComponent<screens::UnlockController>();
  skins->bucketMount = arm.bucketMount;
  skins->bladeRenderer = arm.bladeRenderer;
  skins->sawScript = arm.saw;
  skins->crusherMount = line.crusherMount;

  // The screens: main menu, gameplay screen, popups and overlays; then the
  // play loop's screens in them: the HUD, the upgrade panel and the level-end popups.
  screens::BuildScreens(scene, steering);
  // Found here when the level scene is loaded without the start-up scene before it.
  EnsureAdComponents();
  screens::PlayLoopScreens play = screens::BuildPlayLoopScreens();
  game::ConnectHudToPlayLoop(*play.hud, pools, boosters, cameraController);
}

void RegisterMainGameScene() {
  engine::SceneManager::RegisterBuilder(game::GameController::kSceneName, BuildMainGameScene);
}

}  // namespace app
