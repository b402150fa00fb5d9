#pragma once
// Google Play's in-app review: first ask for a review flow (the answer holds
// the information the launch needs), then launch it. Play decides whether the
// dialog shows and never tells the game what the player rated.

#include <functional>
#include <memory>

namespace sdk::vendors {

enum class ReviewErrorCode { NoError, ErrorUnknown, ErrorPlayStoreNotFound, ErrorNoNetwork, ErrorInternal };

// The members' names ("NoError", …).
const char* ToString(ReviewErrorCode value);

// What a requested flow hands to the launch.
struct PlayReviewInfo {
  long long requestId = 0;
};

class ReviewManager {
 public:
  using RequestCallback = std::function<void(ReviewErrorCode error, std::shared_ptr<const PlayReviewInfo> info)>;
  using LaunchCallback = std::function<void(ReviewErrorCode error)>;

  virtual ~ReviewManager() = default;
  // Asks Play for a review flow; the answer comes on the main thread in a later frame.
  virtual void RequestReviewFlow(RequestCallback done) = 0;
  // Shows the review dialog; `done` runs once the player has left it.
  virtual void LaunchReviewFlow(std::shared_ptr<const PlayReviewInfo> info, LaunchCallback done) = 0;

  static ReviewManager& Instance();
  static void SetInstance(std::unique_ptr<ReviewManager> manager);
};

}  // namespace sdk::vendors
