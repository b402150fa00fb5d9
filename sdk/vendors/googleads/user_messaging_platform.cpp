/*
 * Simulates a consent service whose answers arrive through callbacks, with one session state
 * shared by both classes. Update settles the status, the form call acts on it, and CanRequestAds
 * combines it with the stored decision, so Update has to answer before the form can appear.
 * Delayed answers run as routines owned by that state. Each callback that outlives its call
 * carries the epoch it began in, and a restart makes older epochs stale.
 */
#include "sdk/vendors/googleads/user_messaging_platform.h"

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/platform/prefs.h"
#include "sdk/vendors/adsim/ad_overlay_presenter.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"
#include "sdk/vendors/adsim/sim_device.h"

namespace sdk::vendors::ump {
namespace {

constexpr double kAnswerSeconds = 0.3;

struct UmpState {
  ConsentStatus status = ConsentStatus::Unknown;
  int epoch = 0;
};

UmpState& State() {
  static UmpState state;
  return state;
}

engine::Task<> Answer(double seconds, int epoch, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime(seconds);
  if (epoch == State().epoch) action();
}

void Later(double seconds, std::function<void()> action) {
  engine::Routines::Start(&State(), Answer(seconds, State().epoch, std::move(action)));
}

bool HasDecision() { return engine::Prefs::HasKey(ConsentInformation::kDecisionKey); }

bool Consented() { return engine::Prefs::GetInt(ConsentInformation::kDecisionKey, 0) == 1; }

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onUpdated) {
  Later(kAnswerSeconds, [onUpdated = std::move(onUpdated)] {
    const ConsentSimSettings& settings = AdSimSettings::Current().consent;
    std::optional<FormError> error;
    // Settings and reachability are read when the answer is due, not when Update was called. Being
    // offline outranks a configured error, and either one leaves the previous status untouched.
    if (!SimDevice::NetworkReachable()) error = FormError{2, "Error making request: no network connection."};
    else if (settings.updateError) error = FormError{1, "Internal error: the consent information could not be updated."};
    if (!error) {
      if (!settings.required) State().status = ConsentStatus::NotRequired;
      else State().status = HasDecision() ? ConsentStatus::Obtained : ConsentStatus::Required;
    }
    if (onUpdated) onUpdated(error);
  });
}

ConsentStatus ConsentInformation::GetConsentStatus() { return State().status; }

bool ConsentInformation::CanRequestAds() {
  switch (State().status) {
    case ConsentStatus::NotRequired: return true;
    // Obtained only means the player answered: a stored 0 gives Obtained after an update, yet ads
    // stay refused here.
    case ConsentStatus::Obtained: return Consented();
    default: return false;
  }
}

void ConsentInformation::Reset() {
  engine::Prefs::DeleteKey(kDecisionKey);
  State().status = ConsentStatus::Unknown;
}

void ConsentInformation::StartOver() {
  engine::Routines::StopOwner(&State());
  // The assignment below would put the epoch back to 0, so the next number is saved first: 3
  // becomes 4, never a reused value.
  int epoch = State().epoch + 1;
  State() = UmpState{};
  State().epoch = epoch;
}

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onDone) {
  if (State().status != ConsentStatus::Required) {
    Later(0, [onDone = std::move(onDone)] {
      if (onDone) onDone(std::nullopt);
    });
    return;
  }
  if (AdSimSettings::Current().consent.formError) {
    Later(kAnswerSeconds, [onDone = std::move(onDone)] {
      if (onDone) onDone(FormError{5, "The consent form could not be loaded."});
    });
    return;
  }
  int epoch = State().epoch;
  AdOverlayPresenter::Current().ShowConsentForm([epoch, onDone = std::move(onDone)](bool consented) {
    // The presenter's callback is not a routine, so StopOwner cannot cancel it; this check drops
    // an answer from an earlier session.
    if (epoch != State().epoch) return;
    engine::Prefs::SetInt(ConsentInformation::kDecisionKey, consented ? 1 : 0);
    State().status = ConsentStatus::Obtained;
    if (onDone) onDone(std::nullopt);
  });
}

}  // namespace sdk::vendors::ump
