#pragma once
// Facts about the device, read from the machine the game runs on.

#include <functional>
#include <string>

namespace engine {

class DeviceInfo {
 public:
  // Answer of an advertising-identifier request.
  using AdvertisingIdCallback =
      std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

  // The hardware model ("ThinkPad X1 Carbon (LENOVO)"; the CPU architecture when unknown).
  static std::string DeviceModel();
  // The name the user gave the device (its host name).
  static std::string DeviceName();
  // A stable identifier of this device for this application: a keyed hash of
  // the machine id, never the machine id itself; "n/a" when the machine has none.
  static std::string DeviceUniqueIdentifier();
  // The operating system with its version ("Linux 6.1.0 Debian GNU/Linux 12 (bookworm) 64bit").
  static std::string OperatingSystem();
  static int ProcessorCount();
  // Installed memory in megabytes.
  static int SystemMemorySizeMB();
  // The user's language as its English name ("German"); "Unknown" when the
  // locale does not say (C, POSIX).
  static std::string SystemLanguageName();
  // The language name of a locale text such as "pt_BR.UTF-8" (exposed for tests).
  static std::string LanguageNameOfLocale(const std::string& locale);

  // Asks for the advertising identifier; the answer arrives on the main thread
  // at the next dispatcher pass. Returns false when the platform cannot be
  // asked (the callback then never runs).
  static bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback);
};

}  // namespace engine
