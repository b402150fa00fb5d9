/*
 * Draws simulated banner and MREC ads as UI objects on one canvas that survives scene loads. Sync
 * takes the full list of views to show, creates an object for each new id, positions it again on
 * every call and destroys objects whose id is no longer listed. Ensure keeps the layer in a
 * file-wide pointer, which OnDestroy clears so that a later Ensure can build another.
 */
#include "sdk/vendors/adsim/ad_banner_layer.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "sdk/vendors/adsim/sim_device.h"

namespace sdk::vendors {
namespace {

AdBannerLayer* g_layer = nullptr;

const glm::vec4 kFace{0.97f, 0.97f, 1.0f, 1};
const glm::vec4 kFrame{0.55f, 0.6f, 0.75f, 1};
const glm::vec4 kInk{0.16f, 0.18f, 0.3f, 1};
const glm::vec4 kBadge{1.0f, 0.78f, 0.2f, 1};

bool IsMrec(const AdViewState& view) { return view.format == "mrec"; }

}  // namespace

AdBannerLayer& AdBannerLayer::Ensure() {
  if (g_layer) return *g_layer;
  engine::Canvas* canvas = engine::UiFactory::CreateCanvas(kObjectName, kSortingOrder);
  engine::GameObject::DontDestroyOnLoad(&canvas->gameObject());
  g_layer = canvas->gameObject().AddComponent<AdBannerLayer>();
  return *g_layer;
}

AdBannerLayer* AdBannerLayer::Existing() { return g_layer; }

void AdBannerLayer::OnDestroy() {
  // Another instance being destroyed must not clear the pointer to the registered layer.
  if (g_layer == this) g_layer = nullptr;
}

std::string AdBannerLayer::ObjectNameOf(const AdViewState& view) {
  return (IsMrec(view) ? "Mrec " : "Banner ") + std::to_string(view.id);
}

std::string AdBannerLayer::LabelOf(const AdViewState& view) {
  return std::string(IsMrec(view) ? "Test MREC" : "Test Banner") + " \u2014 " + view.network;
}

void AdBannerLayer::Sync(const std::vector<AdViewState>& shown) {
  std::set<int> keep;
  for (const AdViewState& view : shown) {
    keep.insert(view.id);
    auto it = drawn_.find(view.id);
    if (it == drawn_.end()) it = drawn_.emplace(view.id, Create(view)).first;
    Place(it->second, view);
  }
  // Advanced by hand because erase already returns the next entry; an empty list removes every
  // drawn ad.
  for (auto it = drawn_.begin(); it != drawn_.end();) {
    if (keep.count(it->first)) {
      ++it;
      continue;
    }
    engine::GameObject::Destroy(it->second.object);
    it = drawn_.erase(it);
  }
}

AdBannerLayer::Drawn AdBannerLayer::Create(const AdViewState& view) {
  engine::UiImage* face = engine::UiFactory::CreateImage(ObjectNameOf(view), &transform(), nullptr, kFace);
  engine::Transform* t = &face->transform();
  engine::UiImage* frame =
      engine::UiFactory::CreateImage("Frame", t, engine::UiSprites::RoundedFrame(6, 4), kFrame);
  frame->SetType(engine::UiImage::Type::Sliced);
  frame->Rect()->Stretch();
  frame->SetRaycastTarget(false);

  engine::UiImage* badge = engine::UiFactory::CreatePanel("Badge", t, kBadge, 12);
  badge->Rect()->Place({0, 1}, {10, -10}, {64, 40});
  badge->SetRaycastTarget(false);
  engine::Text* ad = engine::UiFactory::CreateText("Label", &badge->transform(), "Ad", 28, kInk);
  ad->Rect()->Stretch();
  ad->SetRaycastTarget(false);

  // Starts empty because Place fills in the text, and Sync calls Place right after Create.
  engine::Text* label = engine::UiFactory::CreateText("Label", t, "", IsMrec(view) ? 52 : 44, kInk);
  label->Rect()->Stretch(84, 6, 84, 6);
  label->SetBestFit(true, 16, IsMrec(view) ? 52 : 44);
  label->SetRaycastTarget(false);
  return {&face->gameObject(), label};
}

void AdBannerLayer::Place(const Drawn& drawn, const AdViewState& view) {
  // Registry rectangles are dp from the game view's top-left corner; as
  // fractions of the view (which the canvas fills) they land on the same
  // pixels at any canvas scale.
  const float density = SimDevice::ScreenDensity();
  // At least one pixel, so the divisions below stay finite when the view reports zero size.
  const float viewWidth = std::max(1.0f, SimDevice::ViewWidthPixels());
  const float viewHeight = std::max(1.0f, SimDevice::ViewHeightPixels());
  const AdViewRect& r = view.rect;
  const float x0 = r.x * density / viewWidth;
  const float x1 = (r.x + r.width) * density / viewWidth;
  // Anchors count up from the bottom while the registry's y counts down from the top, so the lower
  // edge gives y0. With density 2, a view 800 pixels high, y 350 and height 50, y0 is 1 - 800/800
  // = 0 and y1 is 1 - 700/800 = 0.125.
  const float y0 = 1 - (r.y + r.height) * density / viewHeight;
  const float y1 = 1 - r.y * density / viewHeight;
  engine::RectTransform* rect = engine::RectTransform::Of(*drawn.object);
  rect->SetAnchors({x0, y0}, {x1, y1});
  // With no extra size or offset, the rectangle is exactly the area between its anchors.
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  std::string text = LabelOf(view);
  if (IsMrec(view)) text += "\n300 \u00d7 250";
  if (drawn.label->GetText() != text) drawn.label->SetText(text);
}

}  // namespace sdk::vendors
