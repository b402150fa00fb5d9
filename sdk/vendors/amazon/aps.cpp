/*
 * Simulates a header-bidding service whose state sits in one process-wide ApsState. A request's
 * LoadAd passes to Aps::Load, which records it, decides the outcome at once and starts a routine
 * that delivers the answer after the bid latency. Initialize has to come first, or requests are
 * answered with an error. StartOver stops pending routines and raises the epoch, so an answer from
 * before the reset cannot reach its callback.
 */
#include "sdk/vendors/amazon/aps.h"

#include "engine/core/log.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"
#include "sdk/vendors/adsim/sim_device.h"
#include "sdk/vendors/adsim/simulated_ad_network.h"

namespace sdk::vendors {
namespace {

struct ApsState {
  bool initialized = false;
  bool logging = false;
  bool testing = false;
  ApsMediationNetwork mediation = ApsMediationNetwork::None;
  std::string appId;
  std::vector<ApsAdRequest> requests;
  int bids = 0;
  // Generation number, raised by StartOver; a pending answer runs only if it still carries the
  // current one.
  int epoch = 0;
};

// Never destroyed: adapters held by other statics release their bids at exit.
ApsState& State() {
  static ApsState* state = new ApsState;
  return *state;
}

// The parameters are taken by value because the coroutine outlives the call that started it, and
// references could dangle across the wait.
engine::Task<> Answer(double seconds, int epoch, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime(seconds);
  if (epoch == State().epoch) action();
}

}  // namespace

ApsAdRequest ApsAdRequest::Banner(int width, int height, std::string slotId) {
  return ApsAdRequest(ApsAdKind::Banner, width, height, std::move(slotId));
}

ApsAdRequest ApsAdRequest::Interstitial(std::string slotId) {
  return ApsAdRequest(ApsAdKind::Interstitial, 0, 0, std::move(slotId));
}

ApsAdRequest ApsAdRequest::Video(int width, int height, std::string slotId) {
  return ApsAdRequest(ApsAdKind::Video, width, height, std::move(slotId));
}

void ApsAdRequest::LoadAd(std::function<void(const ApsAdResponse&)> onSuccess,
                          std::function<void(const ApsAdError&)> onFailure) {
  Aps::Load(*this, std::move(onSuccess), std::move(onFailure));
}

void Aps::Initialize(const std::string& appId) {
  State().appId = appId;
  // An empty id leaves the service uninitialised, and also switches off one that was running.
  State().initialized = !appId.empty();
}

bool Aps::IsInitialized() { return State().initialized; }
void Aps::EnableLogging(bool enabled) { State().logging = enabled; }
void Aps::EnableTesting(bool enabled) { State().testing = enabled; }
bool Aps::IsTesting() { return State().testing; }
void Aps::SetMediationNetwork(ApsMediationNetwork network) { State().mediation = network; }
ApsMediationNetwork Aps::MediationNetwork() { return State().mediation; }
const std::vector<ApsAdRequest>& Aps::Requests() { return State().requests; }

void Aps::StartOver() {
  auto& s = State();
  engine::Routines::StopOwner(&s);
  // The epoch must survive the reset. If it fell back to 0 with the other fields, an answer
  // started under epoch 0 would match again.
  int epoch = s.epoch + 1;
  // Assigning in place keeps the address of the state, which serves as the owner key of the
  // routines.
  s = ApsState{};
  s.epoch = epoch;
}

void Aps::Load(const ApsAdRequest& request, std::function<void(const ApsAdResponse&)> onSuccess,
               std::function<void(const ApsAdError&)> onFailure) {
  auto& s = State();
  // Recorded before the checks, so requests that fail are listed too.
  s.requests.push_back(request);
  const BidSimSettings& settings = AdSimSettings::Current().amazon;
  ApsAdError error;
  // The first matching condition wins, and the fill rate is drawn only for an initialised service
  // with a connection. The result is fixed here, so losing the connection during the latency does
  // not change it.
  if (!s.initialized) error = {1, "APS is not initialised"};
  else if (!SimDevice::NetworkReachable()) error = {2, "no network connection"};
  else if (!SimulatedAdNetwork::Chance(settings.bidFillRate)) error = {3, "no bid for slot " + request.SlotId()};
  std::function<void()> answer;
  if (error.Code != 0) {
    answer = [onFailure = std::move(onFailure), error] {
      if (onFailure) onFailure(error);
    };
  } else {
    // Only filled bids advance the counter: the first one, for slot "abc", yields "aps-bid-1-abc".
    ApsAdResponse response{request.SlotId(), "aps-bid-" + std::to_string(++s.bids) + "-" + request.SlotId()};
    answer = [onSuccess = std::move(onSuccess), response] {
      if (onSuccess) onSuccess(response);
    };
  }
  if (s.logging) engine::Log::Debug("ads-sim: APS bid requested for slot " + request.SlotId());
  // Failures wait out the same latency as bids.
  engine::Routines::Start(&s, Answer(settings.bidLatencySeconds, s.epoch, std::move(answer)));
}

}  // namespace sdk::vendors
