#pragma once
// The banners and MRECs of every simulated network, as rectangles on the
// screen. Networks add, move, show and hide their views here; a windowed
// presenter draws the shown ones and tests read them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk::vendors {

enum class ViewAnchor { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

// Density-independent units from the safe area's top-left corner.
struct AdViewRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  // A view placed at an anchor keeps to it when the screen changes size.
  std::optional<ViewAnchor> anchor;
};

struct AdViewState {
  int id = 0;
  std::string network;   // display name of the network ("AppLovin MAX")
  std::string unit;      // the ad unit id
  std::string format;    // "banner" or "mrec"
  std::string position;  // the network's own name of the placement ("BottomCenter", "Bottom", "(x, y)")
  AdViewRect rect;
  bool visible = false;  // shown by the app
  bool hasAd = false;    // a creative is loaded
  std::string collapsible;  // "", "top" or "bottom": the edge a collapsible banner collapses to
  bool expanded = false;    // a collapsible banner that has not collapsed yet
};

class AdViewRegistry {
 public:
  // Adds a view and returns its id.
  static int Add(AdViewState view);
  static void Update(int id, const std::function<void(AdViewState&)>& change);
  static void Remove(int id);
  static std::optional<AdViewState> Find(int id);
  static std::vector<AdViewState> All();
  // The views a player sees: visible and holding an ad.
  static std::vector<AdViewState> Shown();
  static void Clear();

  // The rectangle of a `width` x `height` view at `anchor` of the safe area.
  static AdViewRect RectAt(ViewAnchor anchor, float width, float height);
  static std::string AnchorName(ViewAnchor anchor);
};

}  // namespace sdk::vendors
