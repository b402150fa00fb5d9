#pragma once
// Network reachability: whether the device has a connection it could use.
//
// By default the machine is asked (an interface that is up, running and not
// the loopback, with an address). `--offline` and tests force the answer.

namespace engine {

class Network {
 public:
  // True when the device reports a network connection. Thread-safe.
  static bool IsReachable();
  // Forces the answer until ClearOverride() (--offline, tests).
  static void SetReachable(bool reachable);
  // Goes back to asking the machine.
  static void ClearOverride();
};

}  // namespace engine
