/*
 * Runs the consent request as a chain of callbacks: update the information, load and show the form
 * if required, then read the status. An error at either of the first two steps is logged, ends the
 * chain and calls the error action. Otherwise the final status picks one of the other two actions,
 * which is queued on the main thread dispatcher.
 */
#include "screens/startup/admob_ump_wrapper.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "sdk/vendors/googleads/user_messaging_platform.h"

namespace screens {
namespace {

namespace ump = sdk::vendors::ump;

const char* StatusName(ump::ConsentStatus status) {
  switch (status) {
    case ump::ConsentStatus::Unknown: return "Unknown";
    case ump::ConsentStatus::NotRequired: return "NotRequired";
    case ump::ConsentStatus::Required: return "Required";
    case ump::ConsentStatus::Obtained: return "Obtained";
  }
  return "Unknown";
}

// Calling an empty std::function throws, so an action the caller left out is skipped.
void Call(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

void AdmobUMPWrapper::SetAndCheckCMP(std::function<void()> onError, std::function<void()> onObtained,
                                     std::function<void()> onNotObtained) {
  onConsentError = std::move(onError);
  onConsentObtained = std::move(onObtained);
  onConsentNotObtained = std::move(onNotObtained);
  // The flow outlives this call; it carries its own copies of the actions.
  auto error = onConsentError;
  // A second call overwrites the members, but a flow already under way still reports to the
  // actions it started with.
  auto obtained = onConsentObtained;
  auto notObtained = onConsentNotObtained;
  ump::ConsentRequestParameters parameters;
  parameters.TagForUnderAgeOfConsent = false;
  ump::ConsentInformation::Update(parameters, [error, obtained, notObtained](std::optional<ump::FormError> updateError) {
    if (updateError) {
      engine::Log::Error(engine::Format("consent: {0} ({1})", updateError->Message, updateError->ErrorCode));
      Call(error);
      return;
    }
    // The callback also comes when no form was needed, so both cases continue below.
    ump::ConsentForm::LoadAndShowConsentFormIfRequired([error, obtained, notObtained](std::optional<ump::FormError> formError) {
      if (formError) {
        engine::Log::Error(engine::Format("consent: {0} ({1})", formError->Message, formError->ErrorCode));
        Call(error);
        return;
      }
      ump::ConsentStatus status = ump::ConsentInformation::GetConsentStatus();
      engine::Log::Debug(engine::Format("Consent has been gathered {0}, status {1}",
                                        ump::ConsentInformation::CanRequestAds(), StatusName(status)));
      engine::MainThreadDispatcher::Enqueue([status, obtained, notObtained] {
        // Only Obtained counts as consent. NotRequired, where no form is due, takes the
        // not-obtained action just like Required and Unknown.
        Call(status == ump::ConsentStatus::Obtained ? obtained : notObtained);
      });
    });
  });
}

}  // namespace screens
