#pragma once
// The Amazon Publisher Services stand-in: header bids requested before a MAX
// load. A bid answers after the bid latency, filled at the bid fill rate of
// the ads-sim settings ("amazon"); answers arrive on the main thread.
//
//   ApsAdRequest request = ApsAdRequest::Interstitial(slotId);
//   request.PutCustomTarget("us_privacy", "1YNN");
//   request.LoadAd([](const ApsAdResponse& r) { … }, [](const ApsAdError& e) { … });

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace sdk::vendors {

struct ApsAdResponse {
  std::string SlotId;
  std::string BidInfo;  // the opaque bid the mediation passes on
  std::string ToString() const { return BidInfo; }
};

struct ApsAdError {
  int Code = 0;
  std::string Message;
  std::string ToString() const { return std::to_string(Code) + ": " + Message; }
};

enum class ApsMediationNetwork { None, MAX };
enum class ApsAdKind { Banner, Interstitial, Video };

class ApsAdRequest {
 public:
  static ApsAdRequest Banner(int width, int height, std::string slotId);
  static ApsAdRequest Interstitial(std::string slotId);
  static ApsAdRequest Video(int width, int height, std::string slotId);

  void PutCustomTarget(const std::string& key, const std::string& value) { targets_[key] = value; }
  // Requests a bid; exactly one of the callbacks runs, in a later frame.
  void LoadAd(std::function<void(const ApsAdResponse&)> onSuccess, std::function<void(const ApsAdError&)> onFailure);

  ApsAdKind Kind() const { return kind_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& SlotId() const { return slotId_; }
  const std::map<std::string, std::string>& CustomTargets() const { return targets_; }

 private:
  ApsAdRequest(ApsAdKind kind, int width, int height, std::string slotId)
      : kind_(kind), width_(width), height_(height), slotId_(std::move(slotId)) {}
  ApsAdKind kind_;
  int width_;
  int height_;
  std::string slotId_;
  std::map<std::string, std::string> targets_;
};

class Aps {
 public:
  static void Initialize(const std::string& appId);
  static bool IsInitialized();
  static void EnableLogging(bool enabled);
  static void EnableTesting(bool enabled);
  static bool IsTesting();
  static void SetMediationNetwork(ApsMediationNetwork network);
  static ApsMediationNetwork MediationNetwork();

  // Every bid request made since the last reset, in order (tests, diagnostics).
  static const std::vector<ApsAdRequest>& Requests();
  // Forgets the start-up, pending bids and the request list (a fresh service set).
  static void StartOver();

 private:
  friend class ApsAdRequest;
  static void Load(const ApsAdRequest& request, std::function<void(const ApsAdResponse&)> onSuccess,
                   std::function<void(const ApsAdError&)> onFailure);
};

}  // namespace sdk::vendors
