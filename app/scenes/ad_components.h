#pragma once
// The advertising components that live beside the ad controller for the whole
// process: the Amazon bidder, which starts APS on its first update so that the
// MAX loads of the start-up are bid on, and the ad cover with its ad-break
// panel and update prompt. Both scenes' builders ask for them; the first
// call builds them (surviving scene loads), later calls find them.

namespace sdk {
class AmazonInstance;
class QuorbelAdCover;
}  // namespace sdk

namespace app {

struct AdComponents {
  sdk::AmazonInstance* bidder = nullptr;
  sdk::QuorbelAdCover* cover = nullptr;
};

AdComponents EnsureAdComponents();

}  // namespace app
