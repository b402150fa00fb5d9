#pragma once
// The banners and MRECs of a windowed run: every shown view of AdViewRegistry
// as a labelled rectangle at its place on the screen ("Test Banner — AppLovin
// MAX"), drawn over the game and under full-screen ads. Views that are hidden,
// removed or without an ad disappear.

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "sdk/vendors/adsim/ad_view_registry.h"

namespace engine {
class Text;
}  // namespace engine

namespace sdk::vendors {

class AdBannerLayer : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AdBanners";
  static constexpr int kSortingOrder = 31000;

  // The layer, built on first use; it survives scene loads.
  static AdBannerLayer& Ensure();
  static AdBannerLayer* Existing();

  // Shows exactly these views, each at its rectangle.
  void Sync(const std::vector<AdViewState>& shown);
  // The object name of a view's rectangle ("Banner 3", "Mrec 4").
  static std::string ObjectNameOf(const AdViewState& view);
  // The label drawn on a view ("Test Banner — AppLovin MAX").
  static std::string LabelOf(const AdViewState& view);

 protected:
  void OnDestroy() override;

 private:
  struct Drawn {
    engine::GameObject* object = nullptr;
    engine::Text* label = nullptr;
  };
  Drawn Create(const AdViewState& view);
  void Place(const Drawn& drawn, const AdViewState& view);

  std::map<int, Drawn> drawn_;
};

}  // namespace sdk::vendors
