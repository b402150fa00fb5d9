#include "engine/platform/clock.h"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/main_loop.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"

namespace engine {
namespace {

constexpr const char* kOffsetKey = "clock_offset_seconds";
constexpr const char* kBootIdKey = "clock_boot_id";
constexpr const char* kBootSecondsKey = "clock_boot_seconds";
constexpr const char* kReferenceKey = "clock_reference_time";
constexpr const char* kLastSeenKey = "clock_last_seen_time";

struct Reference {
  Clock::BootTime boot;
  int64_t utcTicks = 0;  // trusted time at `boot`
};

struct ClockState {
  bool started = false;
  bool hooked = false;
  bool measuring = false;
  std::function<DateTime()> deviceSource;
  std::function<Clock::BootTime()> bootSource;
  int64_t offset = 0;
  std::optional<Reference> reference;
  int64_t lastSeenTicks = 0;  // UTC; 0: none
  int64_t lastHandedOutTicks = 0;
  // Headless simulated time: wall and boot clock when first asked, and the
  // simulated seconds at that moment.
  bool anchored = false;
  int64_t anchorWallTicks = 0;
  Clock::BootTime anchorBoot;
  double anchorRealtime = 0;
};

ClockState& S() {
  static ClockState state;
  return state;
}

std::string ReadBootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string id;
  std::getline(in, id);
  return id;
}

// The boot id is read once per process, as it cannot change while the process lives. Where
// CLOCK_BOOTTIME is missing or fails, the steady clock supplies the seconds.
Clock::BootTime PlatformBootTime() {
  static const std::string bootId = ReadBootId();
#ifdef CLOCK_BOOTTIME
  timespec ts{};
  if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) return {bootId, static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9};
#endif
  using namespace std::chrono;
  return {bootId, duration<double>(steady_clock::now().time_since_epoch()).count()};
}

bool SimulatedHeadless() {
  MainLoop* loop = MainLoop::Current();
  if (!loop || !loop->IsHeadless()) return false;
  auto* headless = dynamic_cast<HeadlessPlatform*>(&loop->Platform());
  return headless && !headless->Realtime();
}

// Fixes the starting values once, on the first simulated read of either clock. Both clocks then
// advance by the same SimulatedElapsed, so simulated time alone causes no drift between them.
void Anchor() {
  auto& s = S();
  if (s.anchored) return;
  s.anchored = true;
  s.anchorWallTicks = DateTime::UtcNow().Ticks();
  s.anchorBoot = PlatformBootTime();
  s.anchorRealtime = Time::RealtimeSinceStartup();
}

double SimulatedElapsed() { return Time::RealtimeSinceStartup() - S().anchorRealtime; }

// How far the simulated clocks run ahead of the real ones (negative: behind).
// Stored readings have it taken off, so that the next start, which reads the
// real clocks, finds a reference it can trust.
int64_t SimulatedLeadTicks() {
  auto& s = S();
  if (s.deviceSource || s.bootSource || !s.anchored || !SimulatedHeadless()) return 0;
  double realElapsed = PlatformBootTime().seconds - s.anchorBoot.seconds;
  return std::llround((SimulatedElapsed() - realElapsed) * DateTime::kTicksPerSecond);
}

// The largest offset that keeps every reading inside the calendar.
constexpr int64_t kMaxOffsetSeconds = DateTime::kMaxTicks / DateTime::kTicksPerSecond;

int64_t HeldOffset(int64_t seconds) { return std::clamp(seconds, -kMaxOffsetSeconds, kMaxOffsetSeconds); }

// A boot-clock reading that can be real: finite, not negative, and not more
// than Clock::kMaxBootSeconds since boot.
bool Plausible(const Clock::BootTime& boot) {
  return std::isfinite(boot.seconds) && boot.seconds >= 0 && boot.seconds <= Clock::kMaxBootSeconds;
}

std::optional<int64_t> ParseInt64(const std::string& text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: empty text, trailing characters and overflow all count as no
  // value.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseDouble(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Reference> LoadReference() {
  auto seconds = ParseDouble(Prefs::GetString(kBootSecondsKey));
  auto ticks = ParseInt64(Prefs::GetString(kReferenceKey));
  if (!seconds || !ticks) return std::nullopt;
  Reference ref{{Prefs::GetString(kBootIdKey), *seconds}, *ticks};
  if (!Plausible(ref.boot) || ref.utcTicks < 0 || ref.utcTicks > DateTime::kMaxTicks) {
    Log::Warning("clock: the stored boot-clock reference is out of range; ignoring it");
    return std::nullopt;
  }
  return ref;
}

// The stored offset: text since offsets outgrew an int; older stores hold an int.
int64_t LoadOffset() {
  if (auto text = ParseInt64(Prefs::GetString(kOffsetKey))) return HeldOffset(*text);
  return Prefs::GetInt(kOffsetKey, 0);
}

void StoreState() {
  auto& s = S();
  int64_t lead = SimulatedLeadTicks();
  char seconds[48];
  std::snprintf(seconds, sizeof seconds, "%.6f",
                s.reference->boot.seconds - static_cast<double>(lead) / DateTime::kTicksPerSecond);
  Prefs::SetString(kOffsetKey, std::to_string(s.offset));
  Prefs::SetString(kBootIdKey, s.reference->boot.bootId);
  Prefs::SetString(kBootSecondsKey, seconds);
  Prefs::SetString(kReferenceKey, std::to_string(s.reference->utcTicks - lead));
  Prefs::SetString(kLastSeenKey, std::to_string(s.lastSeenTicks - lead));
}

// Whether `now` continues the boot of `ref`, with no more boot-clock time
// since it than the clock trusts. The stored reading is rounded to the
// microsecond, so a start right after a quit may read a hair below it.
bool SameBootSince(const Clock::BootTime& now, const Reference& ref) {
  constexpr double kRoundingSeconds = 1e-3;
  return now.bootId == ref.boot.bootId && Plausible(now) && now.seconds + kRoundingSeconds >= ref.boot.seconds &&
         now.seconds - ref.boot.seconds <= Clock::kMaxTrustedBootSeconds;
}

// Trusted time if nobody touched the device clock. A reference taken at boot second 100 and read
// at 160 gives its ticks plus 600,000,000.
int64_t ExpectedTicks(const Clock::BootTime& now, const Reference& ref) {
  return ref.utcTicks + std::llround((now.seconds - ref.boot.seconds) * DateTime::kTicksPerSecond);
}

int64_t CeilSeconds(int64_t ticks) {
  return HeldOffset(static_cast<int64_t>(std::ceil(static_cast<double>(ticks) / DateTime::kTicksPerSecond)));
}

// Re-measures the offset from the stored reference and stores a fresh one.
void Measure(const char* reason) {
  auto& s = S();
  if (s.measuring) return;
  s.measuring = true;
  int64_t device = Clock::DeviceUtcNow().Ticks();
  Clock::BootTime boot = Clock::BootNow();
  int64_t stored = LoadOffset();
  std::optional<Reference> ref = LoadReference();
  auto lastSeen = ParseInt64(Prefs::GetString(kLastSeenKey));
  int64_t floor = std::max<int64_t>(lastSeen.value_or(0), s.lastHandedOutTicks);
  int64_t offset = stored;

  if (ref && SameBootSince(boot, *ref)) {
    int64_t expected = ExpectedTicks(boot, *ref);
    int64_t drift = device + stored * DateTime::kTicksPerSecond - expected;
    if (std::llabs(drift) > std::llround(Clock::kJumpToleranceSeconds * DateTime::kTicksPerSecond)) {
      offset = HeldOffset(std::llround(static_cast<double>(expected - device) / DateTime::kTicksPerSecond));
      Log::Debug(Format("clock: device clock moved by {0} s ({1}); offset now {2} s",
                        std::llround(static_cast<double>(drift) / DateTime::kTicksPerSecond), reason, offset));
    }
  } else {
    // Rebooted (or first start): how long the device was off is unknown.
    offset = std::min<int64_t>(stored, 0);
    if (floor > 0 && device + offset * DateTime::kTicksPerSecond < floor) offset = CeilSeconds(floor - device);
    if (offset != stored)
      Log::Debug(Format("clock: no boot-clock reference ({0}); offset {1} s -> {2} s", reason, stored, offset));
  }
  // Never hand out a time below what was already seen.
  if (floor > 0 && device + offset * DateTime::kTicksPerSecond < floor) offset = CeilSeconds(floor - device);

  // Trusted time stays inside the calendar, whatever the device claims.
  offset = std::clamp(offset, -device / DateTime::kTicksPerSecond,
                      (DateTime::kMaxTicks - device) / DateTime::kTicksPerSecond);
  s.offset = offset;
  int64_t trusted = device + offset * DateTime::kTicksPerSecond;
  s.reference = Reference{boot, trusted};
  s.lastSeenTicks = std::max(floor, trusted);
  StoreState();
  s.measuring = false;
}

// Catches device-clock changes since the last measure and refreshes the
// stored reference now and then.
void Check() {
  auto& s = S();
  if (!s.reference) {
    Measure("no reference");
    return;
  }
  Clock::BootTime boot = Clock::BootNow();
  if (!SameBootSince(boot, *s.reference)) {
    Measure("boot clock changed");
    return;
  }
  int64_t device = Clock::DeviceUtcNow().Ticks();
  // The same drift test as in Measure, but on in-memory values, so a quiet frame does not touch
  // the settings store.
  int64_t drift = device + s.offset * DateTime::kTicksPerSecond - ExpectedTicks(boot, *s.reference);
  if (std::llabs(drift) > std::llround(Clock::kJumpToleranceSeconds * DateTime::kTicksPerSecond))
    Measure("while running");
  else if (boot.seconds - s.reference->boot.seconds >= Clock::kReferenceRefreshSeconds)
    Measure("refresh");
}

void EnsureStarted() {
  if (!S().started) Clock::Start();
}

}  // namespace

DateTime Clock::DeviceUtcNow() {
  auto& s = S();
  if (s.deviceSource) {
    DateTime t = s.deviceSource();
    // Only local values are shifted; an unspecified reading is taken as UTC already and just
    // relabelled.
    return t.Kind() == DateTimeKind::Local ? t.ToUniversalTime() : t.WithKind(DateTimeKind::Utc);
  }
  if (SimulatedHeadless()) {
    Anchor();
    return DateTime(s.anchorWallTicks, DateTimeKind::Utc).AddSeconds(SimulatedElapsed());
  }
  return DateTime::UtcNow();
}

Clock::BootTime Clock::BootNow() {
  auto& s = S();
  if (s.bootSource) return s.bootSource();
  if (SimulatedHeadless()) {
    Anchor();
    return {s.anchorBoot.bootId, s.anchorBoot.seconds + SimulatedElapsed()};
  }
  return PlatformBootTime();
}

void Clock::Start() {
  auto& s = S();
  s.started = true;
  if (!s.hooked) {
    s.hooked = true;
    MainLoop::AddHook(LoopPhase::FrameStart, [] {
      if (S().started) Check();
    });
    MainLoop::AddHook(LoopPhase::Quit, [] {
      if (S().started) Clock::OnApplicationQuit();
    });
    // Measured on the way out too: a phone may end the app in the background
    // without a quit, and the next start reads the reference stored here.
    World::AddApplicationPauseListener([](bool paused) {
      if (S().started) Clock::OnApplicationPause(paused);
    });
  }
  Measure("start");
}

DateTime Clock::UtcNow() {
  EnsureStarted();
  Check();
  auto& s = S();
  // Read after Check, which may just have changed the offset; an offset fetched earlier could
  // belong to the clock before a jump.
  int64_t ticks = DeviceUtcNow().Ticks() + s.offset * DateTime::kTicksPerSecond;
  // Within a session the clock only moves forward, even across a sub-second
  // re-measure.
  ticks = std::max(ticks, s.lastHandedOutTicks);
  s.lastHandedOutTicks = ticks;
  return DateTime(ticks, DateTimeKind::Utc);
}

DateTime Clock::Now() { return UtcNow().ToLocalTime(); }

int64_t Clock::OffsetSeconds() {
  EnsureStarted();
  Check();
  return S().offset;
}

void Clock::OnApplicationPause(bool paused) {
  EnsureStarted();
  Measure(paused ? "to background" : "to foreground");
}

void Clock::OnApplicationQuit() {
  EnsureStarted();
  Measure("quit");
}

void Clock::SetDeviceTimeSourceForTests(std::function<DateTime()> source) { S().deviceSource = std::move(source); }

void Clock::SetBootClockSourceForTests(std::function<BootTime()> source) { S().bootSource = std::move(source); }

void Clock::ResetForTests() {
  auto& s = S();
  // The registered hooks stay in the main loop, so the flag must survive the reset; otherwise the
  // next Start would add a second pair.
  bool hooked = s.hooked;
  s = ClockState{};
  s.hooked = hooked;
}

}  // namespace engine
