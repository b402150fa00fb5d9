#pragma once
// Firebase Crashlytics: crash reports carry the user id and custom keys. The
// local stand-in has no crash reporter behind it and only keeps the values.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sdk::vendors {

class FirebaseCrashlytics {
 public:
  virtual ~FirebaseCrashlytics() = default;
  virtual void SetUserId(std::string_view id) = 0;
  virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
  // A breadcrumb line attached to the next report.
  virtual void Log(std::string_view message) = 0;

  static FirebaseCrashlytics& Instance();
  static void SetInstance(std::unique_ptr<FirebaseCrashlytics> crashlytics);
};

class LocalFirebaseCrashlytics : public FirebaseCrashlytics {
 public:
  void SetUserId(std::string_view id) override { userId_ = id; }
  void SetCustomKey(std::string_view key, std::string_view value) override { keys_[std::string(key)] = value; }
  void Log(std::string_view) override {}
  const std::string& UserId() const { return userId_; }

 private:
  std::string userId_;
  std::map<std::string, std::string> keys_;
};

}  // namespace sdk::vendors
