#pragma once
// Firebase Cloud Messaging: the registration token and incoming messages.
// The local stand-in has no push service behind it: it keeps the
// subscriptions and never raises them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk::vendors {

struct FirebaseMessage {
  std::string from;
  std::string notificationTitle;
  std::string notificationBody;
  std::map<std::string, std::string> data;
};

class FirebaseMessaging {
 public:
  using TokenReceived = std::function<void(const std::string& token)>;
  using MessageReceived = std::function<void(const FirebaseMessage& message)>;

  virtual ~FirebaseMessaging() = default;
  virtual void AddTokenReceived(TokenReceived handler) = 0;
  virtual void AddMessageReceived(MessageReceived handler) = 0;

  static FirebaseMessaging& Instance();
  static void SetInstance(std::unique_ptr<FirebaseMessaging> messaging);
};

class LocalFirebaseMessaging : public FirebaseMessaging {
 public:
  void AddTokenReceived(TokenReceived handler) override { tokenHandlers_.push_back(std::move(handler)); }
  void AddMessageReceived(MessageReceived handler) override { messageHandlers_.push_back(std::move(handler)); }
  size_t SubscriptionCount() const { return tokenHandlers_.size() + messageHandlers_.size(); }

 private:
  std::vector<TokenReceived> tokenHandlers_;
  std::vector<MessageReceived> messageHandlers_;
};

}  // namespace sdk::vendors
