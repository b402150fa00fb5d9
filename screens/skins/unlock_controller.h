#pragma once
// Owns the skins the player has and wears: the working copies of the stored
// ownership arrays, the bucket and crusher models in the scene, and the
// operations every reward, the shop and the try-out offers use to unlock a
// skin and put it on. The worn skins are rebuilt from the store at every
// scene start (CheckSkinUsing at first update).

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/skins/skin_type.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {
class SawScript;
struct ListSkinData;
}  // namespace game

namespace screens {

class UnlockController : public engine::Component {
 public:
  // The live controller; when none is known, the one in the loaded scene (or null).
  static UnlockController* instance();

  // Scene data.
  // Where bucket models sit (the saw head) and where crusher models sit.
  engine::Transform* bucketMount = nullptr;
  engine::Transform* crusherMount = nullptr;
  // The saw blade, tinted by the worn bucket; the blade takes the bucket's arm pool and texture.
  engine::MeshRenderer* bladeRenderer = nullptr;
  game::SawScript* sawScript = nullptr;

  // Run-time state.
  std::vector<int> dataSkinBucket;
  std::vector<int> dataSkinCrusher;
  // The current bucket and crusher objects (built from skin 0 when the scene gives none).
  engine::Transform* sawTrans = nullptr;
  engine::Transform* crusherTrans = nullptr;
  // The shop is open.
  bool isShowShop = false;

  void Init();
  // Refresh the shop's tiles of one machine.
  void ShowSkinBucket();
  void ShowSkinCrusher();
  // Seeds the store from the data on the first run and takes the working copies.
  void SetDataFirst();
  // Marks a skin owned and stores the whole array.
  void UpdatePlayerSkinBucket(int index);
  void UpdatePlayerSkinCrusher(int index);
  // Unlocks every level skin (index 1 on) whose amount the stored level has reached.
  void UnlockSkinLevel();
  // Puts an owned skin on; a locked video skin asks for its video first.
  void UsingSkinBucket(int index);
  void UsingSkinCrusher(int index);
  // Puts a skin on without any ownership test, and stores it as worn.
  void UseSkinBucket(int index);
  void UseSkinCrusher(int index);
  // Rebuilds the worn skins from the store.
  void CheckSkinUsing();
  // Puts a skin on for this scene only (nothing stored).
  void TrySkinBucket(int index);
  void TrySkinCrusher(int index);

  bool OwnsBucket(int index) const;
  bool OwnsCrusher(int index) const;
  // Whether the store says skin `index` of `type` is owned (skin 0 always is).
  static bool IsOwned(game::SkinType type, int index);
  // The skin being shown on each machine now (tried ones included).
  int ShownBucket() const { return shownBucket_; }
  int ShownCrusher() const { return shownCrusher_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ReplaceBucket(int index);
  void ReplaceCrusher(int index);
  // Puts on an owned skin, or unlocks a video skin once its video is watched.
  void UsingSkin(game::SkinType type, int index);
  void PutOnBucket(int index);
  void PutOnCrusher(int index);
  void RecordLevelBucket(int index);

  static inline UnlockController* instance_ = nullptr;
  engine::Transform* sceneBucket_ = nullptr;
  engine::Transform* sceneCrusher_ = nullptr;
  int shownBucket_ = 0;
  int shownCrusher_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace screens
