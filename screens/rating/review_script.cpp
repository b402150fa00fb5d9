/*
 * Runs the two-step review flow as a coroutine. ShowReview starts CoShowReview, which asks the
 * review manager for a review info object, waits for the answer, hands that object to the launch
 * call and waits again. The manager answers through callbacks, and each callback fills a shared
 * Answer that the coroutine polls. A failure at either step logs a warning and ends the coroutine
 * early.
 */
#include "screens/rating/review_script.h"

#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "sdk/vendors/googleplay/review_manager.h"

namespace screens {

using sdk::vendors::PlayReviewInfo;
using sdk::vendors::ReviewErrorCode;
using sdk::vendors::ReviewManager;

void ReviewScript::Start() { reviewManager_ = &ReviewManager::Instance(); }

void ReviewScript::ShowReview(std::function<void()> onStart, std::function<void()> onFinish) {
  StartCoroutine(CoShowReview(std::move(onStart), std::move(onFinish)));
}

engine::Task<> ReviewScript::CoShowReview(std::function<void()> onStart, std::function<void()> onFinish) {
  engine::Log::Debug("review: start");
  // Runs before anything is requested, so a caller sees onStart even when the flow fails later and
  // onFinish never comes.
  if (onStart) onStart();
  // Covers a flow that begins before Start has set the pointer.
  if (!reviewManager_) reviewManager_ = &ReviewManager::Instance();

  struct Answer {
    std::optional<ReviewErrorCode> error;
    std::shared_ptr<const PlayReviewInfo> info;
  };
  // Shared between coroutine and callback, so the callback still has a valid place to write if the
  // coroutine is gone by then. An empty error means no answer yet; success also sets it, to
  // NoError.
  auto request = std::make_shared<Answer>();
  reviewManager_->RequestReviewFlow([request](ReviewErrorCode error, std::shared_ptr<const PlayReviewInfo> info) {
    request->error = error;
    request->info = std::move(info);
  });
  auto requested = [request] { return request->error.has_value(); };
  co_await engine::WaitUntil(requested);
  if (*request->error != ReviewErrorCode::NoError) {
    engine::Log::Warning(std::string("review: request failed ") + sdk::vendors::ToString(*request->error));
    co_return;
  }

  auto launch = std::make_shared<Answer>();
  reviewManager_->LaunchReviewFlow(request->info, [launch](ReviewErrorCode error) { launch->error = error; });
  auto launched = [launch] { return launch->error.has_value(); };
  co_await engine::WaitUntil(launched);
  if (*launch->error != ReviewErrorCode::NoError) {
    engine::Log::Warning(std::string("review: launch failed ") + sdk::vendors::ToString(*launch->error));
    co_return;
  }
  engine::Log::Debug("review: completed");
  if (onFinish) onFinish();
}

}  // namespace screens
