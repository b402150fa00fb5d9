/*
 * Pulls nearby pieces towards the magnet every frame and turns each broken brick that touches it
 * into money. A contact deactivates the brick, pays upMoney into the wallet, shows the sum and
 * reports the running count to GameController. Upgrade events set upMoney and the text colour
 * beforehand, so a payment only reads them. The end of the level stops the paying but not the
 * pulling.
 */
#include "game/line/magnet.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "game/audio/audio_manager.h"
#include "game/bricks/brick_script.h"
#include "game/bricks/pool_manager.h"
#include "game/camera/camera_controller.h"
#include "game/economy/cash_data.h"
#include "game/economy/wallet.h"
#include "game/line/crusher_script.h"
#include "game/economy/upgrape_info.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_controller.h"
#include "game/levels/level_complete_flow.h"
#include "game/line/money_text.h"
#include "game/boosters/booster_update_param.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

// The collect sound plays at most this often, seconds.
constexpr double kCollectSoundGap = 0.06;

}  // namespace

void Magnet::Awake() {
  crashedCount = 0;
  auto* events = EventDispatcher::Instance();
  events->RegisterListener(EventID::WinLevel, EventCallback::Of<&Magnet::OnLevelEnd>(this));
  events->RegisterListener(EventID::LoseLevel, EventCallback::Of<&Magnet::OnLevelEnd>(this));
  events->RegisterListener(EventID::UpgrapeMultiplier, EventCallback::Of<&Magnet::UpgrapeMultiplier>(this));
}

// Removes the same three event and handler pairs that Awake registers, so the two lists must
// change together. Without a dispatcher there is nothing left to remove from.
void Magnet::OnDestroy() {
  auto* events = EventDispatcher::Existing();
  if (!events) return;
  events->RemoveListener(EventID::WinLevel, EventCallback::Of<&Magnet::OnLevelEnd>(this));
  events->RemoveListener(EventID::LoseLevel, EventCallback::Of<&Magnet::OnLevelEnd>(this));
  events->RemoveListener(EventID::UpgrapeMultiplier, EventCallback::Of<&Magnet::UpgrapeMultiplier>(this));
}

void Magnet::OnLevelEnd(const EventParam&) { isActive = false; }

// Sets the price of a brick from its block value and the current multiplier, then announces the
// change. With a block value of 2 and a multiplier of 1.5 a brick pays 3, or 6 while the temporary
// boost runs.
void Magnet::UpgrapeMultiplier(const EventParam& param) {
  if (!gameObject().ActiveInHierarchy()) return;
  auto type = UpdateTypeOf(param);
  if (!type) return;
  const float blockValue = CashData::Instance().blockValue;
  switch (*type) {
    case BoosterUpdateType::CheckLevel:
    case BoosterUpdateType::DeactiveTemp:
      // Computed afresh instead of halved, so a repeated event, or one without a boost before it,
      // gives the same price.
      upMoney = blockValue * UpgrapeInfo::Instance().GetCurrentMultiplier();
      textColor = glm::vec4(0.2f, 0.85f, 0.25f, 1.0f);
      break;
    case BoosterUpdateType::IncreaseLevel:
      PlayerprefsManager::SetMultiplierLevel(PlayerprefsManager::MultiplierLevel() + 1);
      upMoney = blockValue * UpgrapeInfo::Instance().GetCurrentMultiplier();
      break;
    case BoosterUpdateType::ActiveTemp:
      upMoney = 2.0f * blockValue * UpgrapeInfo::Instance().GetCurrentMultiplier();
      textColor = orangeColor;
      break;
  }
  const BoosterUpdateType posted = *type;
  // Captures the type by value, because the camera may call this after the handler has returned
  // and param is gone.
  auto announce = [posted] { EventDispatcher::Instance()->PostEvent(EventID::UpgrapeMultiplierEffect, posted); };
  CameraController* camera = cameraController ? cameraController : CameraController::Instance();
  // Only the start of the temporary boost moves the camera; if the camera or the focus point is
  // missing, the effect is announced at once.
  if (posted == BoosterUpdateType::ActiveTemp && camera && crusherScript && crusherScript->crusherTrans)
    camera->FocusOn(crusherScript->crusherTrans, announce);
  else
    announce();
}

void Magnet::Update() { MagnetRadius(1); }

void Magnet::MagnetRadius(float radius) {
  const glm::vec3 centre = transform().Position();
  const float step = 5.0f * engine::Time::DeltaTime();
  for (engine::Collider* c : engine::PhysicsWorld::Get().OverlapSphere(centre, radius * 0.1f, cubeLayer)) {
    engine::Transform& t = c->transform();
    glm::vec3 to = centre - t.Position();
    float distance = glm::length(to);
    // Snapping within one step prevents overshooting and also avoids dividing by zero when the
    // piece is already at the centre.
    t.SetPosition(distance <= step ? centre : t.Position() + to / distance * step);
  }
}

void Magnet::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject& brick = collision.gameObject();
  if (!isActive || !brick.CompareTag(BrickScript::kBrokenTag)) return;
  // Deactivated before it is paid for, so that the brick is out of play by the time the count is
  // reported.
  brick.SetActive(false);
  Wallet::Earn(upMoney, DollarReason::Bricks);
  CoinEffect();
  crashedCount += 1;
  // Limits only the sound, to roughly 16 a second; every brick is still paid and counted. A
  // negative time means none has played yet.
  if (engine::Time::GameTime() - lastCollectSound_ >= kCollectSoundGap || lastCollectSound_ < 0) {
    lastCollectSound_ = engine::Time::GameTime();
    AudioManager::Instance()->PlaySfx("sfx_brick_collect", 0.6f);
  }
  if (GameController* controller = GameController::Instance()) controller->CollectBrick(crashedCount);
}

// Display only: the money is already in the wallet, so the early returns below lose a text but no
// income.
void Magnet::CoinEffect() {
  const double now = engine::Time::GameTime();
  // Age is measured from the text's creation, as merging does not renew lastTextTime_, so steady
  // cutting still starts a new text after 0.3 seconds. Three bricks at 1.5 within that time read
  // "+4.5$". A colour change also starts a new text, keeping boosted and normal sums apart.
  if (lastText_ && lastText_->gameObject().ActiveInHierarchy() && now - lastTextTime_ < kMergeSeconds &&
      lastText_->color() == textColor) {
    lastTextAmount_ += upMoney;
    lastText_->SetText("+" + engine::ShortestText(lastTextAmount_) + "$", textColor);
    return;
  }
  // Forgotten first, so that a failure below cannot leave an outdated text to merge into.
  lastText_ = nullptr;
  auto* pools = ObjectPoolPatternExample::PoolManager::Instance();
  if (!pools) return;
  glm::vec3 at = coinEffectPos ? coinEffectPos->Position() : transform().Position();
  auto* po = pools->GetObjectFromPool("TextMoney", at, glm::quat(1, 0, 0, 0));
  if (!po) return;
  auto* text = po->gameObject().GetComponent<MoneyText>();
  if (!text) return;
  text->SetText("+" + engine::ShortestText(upMoney) + "$", textColor);
  po->transform().SetLocalScale(glm::vec3(0.0f));
  glm::vec3 target(engine::Random::Range(textTargetMin.x, textTargetMax.x),
                   engine::Random::Range(textTargetMin.y, textTargetMax.y), 0.0f);
  // Never so small that the sum cannot be read.
  text->Fly(engine::Random::Range(0.6f, 1.0f), 0.5f, target, 0.8f);
  lastText_ = text;
  lastTextTime_ = now;
  lastTextAmount_ = upMoney;
}

}  // namespace game
