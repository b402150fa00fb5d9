/*
 * Turns a standing brick into a falling body the first time it is hit. Hit takes the brick out of
 * its field, clears its mask pixel when blocks are combined, registers it for drawing, and then
 * gives it a collider and a moving body before announcing the event. The pool template builds the
 * bare object, and physics parts are added only on demand.
 */
#include "game/bricks/brick_script.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/color.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/falling_bricks.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"

namespace game {

glm::vec2 BrickScript::TexCoordOf(int x, int y, int width, int height) {
  // In a 4 x 4 picture, column 0 gives 0.2, inside the first pixel's 0 to 0.25, and column 3 gives
  // 0.8, inside 0.75 to 1.
  return glm::vec2((static_cast<float>(x) + 1.0f) / (static_cast<float>(width) + 1.0f),
                   (static_cast<float>(y) + 1.0f) / (static_cast<float>(height) + 1.0f));
}

void BrickScript::SetPosition(int x, int y, int width, int height) {
  position = glm::vec2(static_cast<float>(x), static_cast<float>(y));
  texCoord_ = TexCoordOf(x, y, width, height);
}

void BrickScript::Hit() {
  // A brick breaks once; a second touch in the same step finds it broken.
  if (broken_) return;
  // Set before the calls below, so a Hit that comes back through any of them returns at once.
  broken_ = true;
  ridesBelt = false;
  beltRestSteps = 0;
  if (field_) field_->Remove(this);
  GameController* controller = GameController::Instance();
  if (GameDataManager::Instance().isUseCombineMesh) {
    transform().SetParent(nullptr);
    if (controller) controller->ClearMaskPixel(static_cast<int>(std::floor(position.x)),
                                               static_cast<int>(std::floor(position.y)));
  }
  if (controller && controller->fallingBricks) {
    Color32 pixel = controller->levelSprite.GetPicture().GetPixel(static_cast<int>(position.x),
                                                                  static_cast<int>(position.y));
    // The pixel's own alpha is replaced by 255, so the cube gets a fully opaque colour.
    controller->fallingBricks->Add(this, engine::ToColor(engine::Color32(pixel.r, pixel.g, pixel.b, 255)));
  }
  EnsureCollider();
  if (!rb) {
    rb = gameObject().AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->SetDrag(drag);
    rb->SetAngularDrag(angularDrag);
  }
  rb->SetIsKinematic(false);
  EventDispatcher::Instance()->PostEvent(EventID::HitBooster, this);
}

engine::BoxCollider* BrickScript::EnsureCollider() {
  // A brick that stood at an edge already has its box and keeps it when it breaks.
  if (!boxCollider) {
    boxCollider = gameObject().AddComponent<engine::BoxCollider>();
    boxCollider->SetSize(glm::vec3(colliderSize));
    boxCollider->SetMaterial(physicMaterial);
  }
  return boxCollider;
}

ObjectPoolPatternExample::PoolTemplate BrickTemplate(int layer) {
  return [layer](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Brick", parent);
    // Idle in the pool from the start: its components wake when it is taken.
    go->SetActive(false);
    go->SetTag(BrickScript::kTag);
    go->SetLayer(layer);
    go->AddComponent<BrickScript>();
    return go;
  };
}

}  // namespace game
