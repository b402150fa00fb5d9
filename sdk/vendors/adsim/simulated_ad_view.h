#pragma once
// A simulated banner or MREC: a rectangle in AdViewRegistry that loads
// creatives from its network, reloads them while shown with auto-refresh on,
// and counts one paid impression for each creative the player gets to see.

#include <functional>
#include <memory>
#include <string>

#include "sdk/vendors/adsim/ad_view_registry.h"
#include "sdk/vendors/adsim/simulated_ad_network.h"

namespace sdk::vendors {

class SimulatedAdView {
 public:
  struct Callbacks {
    std::function<void()> onLoaded;
    std::function<void(const SimulatedAdNetwork::LoadOutcome&)> onLoadFailed;
    std::function<void(double revenueUsd)> onImpression;
  };

  SimulatedAdView(SimulatedAdNetwork& network, std::string format, std::string unit, AdViewRect rect,
                  std::string positionName, Callbacks callbacks);
  ~SimulatedAdView();
  SimulatedAdView(const SimulatedAdView&) = delete;
  SimulatedAdView& operator=(const SimulatedAdView&) = delete;

  // Requests a creative (nothing while a request is in flight).
  void Load();
  void Show();
  void Hide();
  // Reloads every refresh period while shown; on from creation.
  void SetAutoRefresh(bool on);
  void Move(AdViewRect rect, std::string positionName);
  // Marks the view as a collapsible banner that collapses towards `edge` ("top"/"bottom").
  void SetCollapsible(std::string edge);

  bool HasAd() const { return hasAd_; }
  bool Visible() const { return visible_; }
  bool Loading() const { return loading_; }
  int RegistryId() const { return id_; }
  const std::string& Unit() const { return unit_; }

 private:
  void CountImpression();
  engine::Task<> RefreshLoop();
  void Sync();

  SimulatedAdNetwork& network_;
  std::string format_;
  std::string unit_;
  Callbacks callbacks_;
  int id_ = 0;
  bool visible_ = false;
  bool hasAd_ = false;
  bool loading_ = false;
  bool impressionCounted_ = false;
  bool autoRefresh_ = true;
  double revenueUsd_ = 0;
  double loadedAt_ = 0;  // real seconds since start-up
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk::vendors
