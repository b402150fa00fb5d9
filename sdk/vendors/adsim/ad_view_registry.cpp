/*
 * Keeps the list of ad views that the simulated networks create and that whatever draws them
 * reads. Add() hands out the id by which Update(), Remove() and Find() address a view. Readers get
 * copies, and a view with an anchor has its position worked out anew on each read, so it follows a
 * change of the safe area without being updated.
 */
#include "sdk/vendors/adsim/ad_view_registry.h"

#include <algorithm>

#include "sdk/vendors/adsim/sim_device.h"

namespace sdk::vendors {
namespace {

struct Registry {
  std::vector<AdViewState> views;
  int nextId = 1;
};

// Never destroyed: the networks' static SDK objects remove their views when
// they go at exit, which may be after a static registry would have gone.
Registry& Views() {
  // The vector and the id counter live together in this one heap object, created on first use.
  static Registry* registry = new Registry;
  return *registry;
}

// An anchored view's rectangle on the screen as it is now.
AdViewState Placed(AdViewState view) {
  // Only the copy is changed. The stored x and y of an anchored view are ignored, while its width
  // and height are kept.
  if (view.rect.anchor) view.rect = AdViewRegistry::RectAt(*view.rect.anchor, view.rect.width, view.rect.height);
  return view;
}

}  // namespace

int AdViewRegistry::Add(AdViewState view) {
  // Replaces any id the caller filled in. Ids start at 1 and are not reused, even after Clear(),
  // which empties the list but leaves the counter.
  view.id = Views().nextId++;
  Views().views.push_back(view);
  return view.id;
}

// `change` works on the stored view itself, during the loop over the vector, so it must not add or
// remove views. An unknown id does nothing.
void AdViewRegistry::Update(int id, const std::function<void(AdViewState&)>& change) {
  for (auto& view : Views().views)
    if (view.id == id) change(view);
}

void AdViewRegistry::Remove(int id) {
  std::erase_if(Views().views, [id](const AdViewState& view) { return view.id == id; });
}

std::optional<AdViewState> AdViewRegistry::Find(int id) {
  for (const auto& view : Views().views)
    if (view.id == id) return Placed(view);
  return std::nullopt;
}

std::vector<AdViewState> AdViewRegistry::All() {
  std::vector<AdViewState> all;
  for (const auto& view : Views().views) all.push_back(Placed(view));
  return all;
}

std::vector<AdViewState> AdViewRegistry::Shown() {
  std::vector<AdViewState> shown;
  for (const auto& view : Views().views)
    if (view.visible && view.hasAd) shown.push_back(Placed(view));
  return shown;
}

void AdViewRegistry::Clear() { Views().views.clear(); }

// Works in density-independent units with y growing downwards from the top of the safe area. A 320
// by 50 view at BottomCenter in a 400 by 800 area gets x = (400 - 320) / 2 = 40 and y = 800 - 50 =
// 750.
AdViewRect AdViewRegistry::RectAt(ViewAnchor anchor, float width, float height) {
  float w = SimDevice::SafeAreaWidthDp();
  float h = SimDevice::SafeAreaHeightDp();
  float left = 0, centerX = (w - width) / 2, right = w - width;
  float top = 0, centerY = (h - height) / 2, bottom = h - height;
  // Starts centred, so each case sets only the axes on which it differs. The anchor stays in the
  // result, which lets the rectangle be placed again later.
  AdViewRect rect{centerX, centerY, width, height, anchor};
  switch (anchor) {
    case ViewAnchor::TopLeft: rect.x = left, rect.y = top; break;
    case ViewAnchor::TopCenter: rect.y = top; break;
    case ViewAnchor::TopRight: rect.x = right, rect.y = top; break;
    case ViewAnchor::Centered: break;
    case ViewAnchor::CenterLeft: rect.x = left; break;
    case ViewAnchor::CenterRight: rect.x = right; break;
    case ViewAnchor::BottomLeft: rect.x = left, rect.y = bottom; break;
    case ViewAnchor::BottomCenter: rect.y = bottom; break;
    case ViewAnchor::BottomRight: rect.x = right, rect.y = bottom; break;
  }
  return rect;
}

std::string AdViewRegistry::AnchorName(ViewAnchor anchor) {
  switch (anchor) {
    case ViewAnchor::TopLeft: return "TopLeft";
    case ViewAnchor::TopCenter: return "TopCenter";
    case ViewAnchor::TopRight: return "TopRight";
    case ViewAnchor::Centered: return "Centered";
    case ViewAnchor::CenterLeft: return "CenterLeft";
    case ViewAnchor::CenterRight: return "CenterRight";
    case ViewAnchor::BottomLeft: return "BottomLeft";
    case ViewAnchor::BottomCenter: return "BottomCenter";
    case ViewAnchor::BottomRight: return "BottomRight";
  }
  // Reached only by a value outside the enumerators; the switch has no default.
  return "Centered";
}

}  // namespace sdk::vendors
