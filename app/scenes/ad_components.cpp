/*
 * Builds the loading cover, the ad-break panel and the update prompt in code, and the object that
 * carries the bidder. EnsureAdComponents looks in the world first and builds just what it does not
 * find. The three panels are children of one canvas, whose QuorbelAdCover component receives their
 * objects, countdown texts and button through its fields. Each panel starts switched off, and
 * nothing here switches one on; the canvas and the bidder's object are both kept across scene
 * loads.
 */
#include "app/scenes/ad_components.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "sdk/ads/amazon_instance.h"
#include "sdk/ads/quorbel_ad_cover.h"

namespace app {
namespace {

using engine::Text;
using engine::Transform;
using engine::UiFactory;
using engine::UiImage;

// Over every screen of the game, under the simulated banners and full-screen ads.
constexpr int kCoverSortingOrder = 30000;

const glm::vec4 kNight{0.09f, 0.10f, 0.18f, 1};
const glm::vec4 kCard{0.16f, 0.18f, 0.30f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kSoft{0.72f, 0.78f, 0.95f, 1};
const glm::vec4 kOrange{1.00f, 0.62f, 0.16f, 1};

// Text is taken out of raycasting so that a pointer over the letters reaches what lies behind
// them.
Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, glm::vec4 color) {
  Text* label = UiFactory::CreateText(name, parent, text, size, color);
  label->SetRaycastTarget(false);
  return label;
}

// The cover hides the game entirely while an ad is fetched or between two ads.
engine::GameObject* BuildCover(Transform* root, Text** countText) {
  UiImage* cover = UiFactory::CreateImage("AdCover", root, nullptr, kNight);
  cover->Rect()->Stretch(-400, -400, -400, -400);
  Transform* body = &cover->transform();
  Label("CoverTitle", body, "Loading ad", 84, kWhite)->Rect()->Place({0.5f, 0.5f}, {0, 120}, {900, 120});
  *countText = Label("CoverCountdown", body, "", 150, kOrange);
  (*countText)->Rect()->Place({0.5f, 0.5f}, {0, -60}, {400, 200});
  (*countText)->gameObject().SetActive(false);
  // Cover and countdown have separate flags: switching the cover on shows the title, while the
  // countdown stays hidden until its own object is switched on.
  cover->gameObject().SetActive(false);
  return &cover->gameObject();
}

// The ad break announces an in-game ad a few seconds ahead; it holds the
// game's pointers so nothing is started that the ad would cut short.
engine::GameObject* BuildAdBreak(Transform* root, Text** countText) {
  UiImage* dim = UiFactory::CreateDim("AdBreak", root, 0.55f);
  UiImage* card = UiFactory::CreatePanel("AdBreakCard", &dim->transform(), kCard, 48);
  card->Rect()->Place({0.5f, 0.5f}, {0, 0}, {640, 420});
  // Like its labels, the card lets pointers through, so they reach the dim behind it.
  card->SetRaycastTarget(false);
  Label("AdBreakTitle", &card->transform(), "Ad break", 88, kWhite)->Rect()->Place({0.5f, 1}, {0, -50}, {560, 110});
  // The title's offset of 50 and height of 110 add up to this 160; change them together.
  Label("AdBreakMessage", &card->transform(), "An ad starts in", 46, kSoft)->Rect()->Place({0.5f, 1}, {0, -160}, {560, 70});
  *countText = Label("AdBreakCountdown", &card->transform(), "", 120, kOrange);
  (*countText)->Rect()->Place({0.5f, 0}, {0, 40}, {300, 150});
  (*countText)->gameObject().SetActive(false);
  dim->gameObject().SetActive(false);
  return &dim->gameObject();
}

// The button goes back through `button` with no click action attached here; BuildAdCover stores it
// in the component's updateBtn.
engine::GameObject* BuildUpdatePrompt(Transform* root, engine::Button** button) {
  UiImage* dim = UiFactory::CreateDim("UpdatePrompt", root, 0.7f);
  UiImage* card = UiFactory::CreatePanel("UpdatePromptCard", &dim->transform(), kCard, 48);
  card->Rect()->Place({0.5f, 0.5f}, {0, 0}, {820, 560});
  Label("UpdatePromptTitle", &card->transform(), "Update required", 72, kWhite)
      ->Rect()->Place({0.5f, 1}, {0, -60}, {760, 100});
  Label("UpdatePromptMessage", &card->transform(), "Get the latest version to keep playing.", 44, kSoft)
      ->Rect()->Place({0.5f, 1}, {0, -170}, {740, 120});
  *button = UiFactory::CreateButton("UpdatePromptButton", &card->transform(), "Update", kOrange, {420, 130});
  engine::RectTransform::Of((*button)->gameObject())->Place({0.5f, 0}, {0, 60}, {420, 130});
  dim->gameObject().SetActive(false);
  return &dim->gameObject();
}

sdk::QuorbelAdCover* BuildAdCover() {
  engine::Canvas* canvas = UiFactory::CreateCanvas("AdCoverCanvas", kCoverSortingOrder);
  // The panels are added below this canvas, so keeping it across scene loads keeps them too.
  engine::GameObject::DontDestroyOnLoad(&canvas->gameObject());
  Transform* root = &canvas->transform();
  // The fields are filled after AddComponent returns, so code run during that call cannot count on
  // them.
  auto* cover = canvas->gameObject().AddComponent<sdk::QuorbelAdCover>();
  cover->adCover = BuildCover(root, &cover->coverTxt);
  cover->adBreak = BuildAdBreak(root, &cover->adBreakTxt);
  cover->updatePopup = BuildUpdatePrompt(root, &cover->updateBtn);
  return cover;
}

sdk::AmazonInstance* BuildBidder() {
  engine::GameObject* object = engine::GameObject::Create("AmazonInstance");
  engine::GameObject::DontDestroyOnLoad(object);
  return object->AddComponent<sdk::AmazonInstance>();
}

}  // namespace

// The two parts are checked separately: with a bidder present and no cover, only the cover is
// built.
AdComponents EnsureAdComponents() {
  AdComponents parts;
  parts.bidder = engine::World::FindObjectOfType<sdk::AmazonInstance>(true);
  if (!parts.bidder) parts.bidder = BuildBidder();
  parts.cover = engine::World::FindObjectOfType<sdk::QuorbelAdCover>(true);
  if (!parts.cover) parts.cover = BuildAdCover();
  return parts;
}

}  // namespace app
