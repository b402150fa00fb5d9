#pragma once
// The User Messaging Platform stand-in: the consent information update and
// the consent form. Whether the device's region asks for consent, and how the
// update and the form fail, come from the ads-sim settings ("consent"). The
// player's decision is kept in the settings store, so the form is shown once
// per install; the form itself is put up by the ad overlay presenter.

#include <functional>
#include <optional>
#include <string>

namespace sdk::vendors::ump {

struct ConsentRequestParameters {
  bool TagForUnderAgeOfConsent = false;
};

struct FormError {
  int ErrorCode = 0;
  std::string Message;
};

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

class ConsentInformation {
 public:
  // Asks whether consent is needed; `onUpdated` runs in a later frame, with an
  // error when the update failed.
  static void Update(const ConsentRequestParameters& parameters,
                     std::function<void(std::optional<FormError>)> onUpdated);
  static ConsentStatus GetConsentStatus();
  // Whether ads may be requested: consent not needed, or given.
  static bool CanRequestAds();
  // Forgets the stored decision (the device SDK's reset).
  static void Reset();
  // Forgets the session state and pending answers, keeping the store (a
  // fresh service set).
  static void StartOver();

  // The store key of the player's decision (1 consent, 0 refusal).
  static constexpr const char* kDecisionKey = "ump_consent_decision";
};

class ConsentForm {
 public:
  // Shows the form when consent is required and not yet decided; `onDone` runs
  // when the player answered, at once (next frame) when no form was needed,
  // or with an error when the form failed to load.
  static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onDone);
};

}  // namespace sdk::vendors::ump
