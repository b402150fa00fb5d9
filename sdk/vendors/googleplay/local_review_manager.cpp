/*
 * Plays the two-step review flow locally: a request hands out a numbered info, and a launch shows
 * the registered dialog only for a number already issued. Answers go through the main-thread
 * dispatcher, except after a dialog, where the prompt's closed callback reports directly.
 */
#include "sdk/vendors/googleplay/local_review_manager.h"

#include "engine/core/log.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "sdk/vendors/vendor_slot.h"

namespace sdk::vendors {
namespace {

// Held outside the manager, so a registered dialog stays in place when the slot replaces the
// instance.
LocalReviewManager::ReviewPrompt& Prompt() {
  static LocalReviewManager::ReviewPrompt prompt;
  return prompt;
}

}  // namespace

const char* ToString(ReviewErrorCode value) {
  switch (value) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorUnknown: return "ErrorUnknown";
    case ReviewErrorCode::ErrorPlayStoreNotFound: return "ErrorPlayStoreNotFound";
    case ReviewErrorCode::ErrorNoNetwork: return "ErrorNoNetwork";
    case ReviewErrorCode::ErrorInternal: return "ErrorInternal";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "ErrorUnknown";
}

ReviewManager& ReviewManager::Instance() { return VendorSlot<ReviewManager, LocalReviewManager>::Get(); }

void ReviewManager::SetInstance(std::unique_ptr<ReviewManager> manager) {
  VendorSlot<ReviewManager, LocalReviewManager>::Set(std::move(manager));
}

void LocalReviewManager::SetReviewPrompt(ReviewPrompt prompt) { Prompt() = std::move(prompt); }

void LocalReviewManager::RequestReviewFlow(RequestCallback done) {
  bool online = engine::Network::IsReachable();
  // Numbers start at 1 and offline requests use none up: online, offline, online gives 1, 0, 2.
  long long id = online ? nextRequest_++ : 0;
  if (online) lastIssued_ = id;
  engine::MainThreadDispatcher::Enqueue([done = std::move(done), online, id] {
    if (!done) return;
    if (!online) done(ReviewErrorCode::ErrorNoNetwork, nullptr);
    else done(ReviewErrorCode::NoError, std::make_shared<PlayReviewInfo>(PlayReviewInfo{id}));
  });
}

// After two answered requests, ids 1 and 2 pass while 3 and a default info's 0 get ErrorInternal.
// A launch does not use up its id.
void LocalReviewManager::LaunchReviewFlow(std::shared_ptr<const PlayReviewInfo> info, LaunchCallback done) {
  // A launch needs the information of a request this service answered.
  if (!info || info->requestId <= 0 || info->requestId > lastIssued_) {
    engine::MainThreadDispatcher::Enqueue([done = std::move(done)] {
      if (done) done(ReviewErrorCode::ErrorInternal);
    });
    return;
  }
  if (!Prompt()) {
    engine::MainThreadDispatcher::Enqueue([done = std::move(done)] {
      if (done) done(ReviewErrorCode::NoError);
    });
    return;
  }
  Prompt()([done = std::move(done)] {
    if (done) done(ReviewErrorCode::NoError);
  });
}

}  // namespace sdk::vendors
