/*
 * Answers questions about the machine from system files, environment variables and system calls,
 * falling back to another source or a fixed answer when one gives nothing. The model and the
 * machine id are read through FirstLineOf, whose empty result tells the caller to try the next
 * source. Both identifiers take the same path from machine id to keyed hash to hex digits, under
 * different labels so that one does not reveal the other. The only state kept between calls is the
 * constant language table.
 */
#include "engine/platform/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/core/digest.h"
#include "engine/platform/application.h"
#include "engine/platform/main_thread_dispatcher.h"

namespace engine {
namespace {

std::string Trim(std::string text) {
  size_t end = text.find_last_not_of(" \t\r\n");
  // Text of nothing but whitespace ends here, so the search for the beginning below always finds a
  // character.
  if (end == std::string::npos) return {};
  size_t begin = text.find_first_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

std::string FirstLineOf(const char* path) {
  std::ifstream in(path);
  std::string line;
  // A file that cannot be opened leaves the line empty, the same result as a blank first line.
  if (in) std::getline(in, line);
  // Device-tree strings end in a NUL.
  if (size_t nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
  return Trim(line);
}

// The machine id identifies the host to every program on it; it is only ever
// used as the message of a keyed hash, so that what leaves the device cannot
// be matched with other applications' identifiers.
std::string MachineId() {
  std::string id = FirstLineOf("/etc/machine-id");
  if (id.empty()) id = FirstLineOf("/var/lib/dbus/machine-id");
  return id;
}

// HMAC-SHA-256 of the machine id under an application-specific label.
std::string KeyedMachineHash(const std::string& label) {
  std::string machine = MachineId();
  // Hashing an empty id would give every machine without one the same identifier, so the empty
  // result is passed on for callers to report.
  if (machine.empty()) return {};
  Sha256Digest digest = HmacSha256(Application::Identifier() + "/" + label, machine);
  // These are the 32 raw digest bytes, which may include NULs; callers shorten them and turn them
  // into hex.
  return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

// The count is in input bytes, so 16 gives 32 digits; shorter input simply ends early.
std::string Hex(const std::string& bytes, size_t count) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < count && i < bytes.size(); ++i) {
    // Unsigned, because a negative char would shift to a negative index into the digits.
    auto b = static_cast<unsigned char>(bytes[i]);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string OsReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // 12 is the length of "PRETTY_NAME=".
    std::string value = line.substr(12);
    // The size check keeps a lone quote from making the length below wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

}  // namespace

std::string DeviceInfo::DeviceModel() {
  std::string product = FirstLineOf("/sys/class/dmi/id/product_name");
  std::string vendor = FirstLineOf("/sys/class/dmi/id/sys_vendor");
  if (!product.empty()) return vendor.empty() ? product : product + " (" + vendor + ")";
  std::string board = FirstLineOf("/proc/device-tree/model");
  if (!board.empty()) return board;
  utsname names{};
  if (uname(&names) == 0) return names.machine;
  return "Unknown";
}

std::string DeviceInfo::DeviceName() {
  // Zero-filled and passed one byte short, so the name stays terminated even if gethostname
  // truncates it.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
  return "Unknown";
}

std::string DeviceInfo::DeviceUniqueIdentifier() {
  std::string hash = KeyedMachineHash("device");
  return hash.empty() ? "n/a" : Hex(hash, 16);
}

std::string DeviceInfo::OperatingSystem() {
  utsname names{};
  if (uname(&names) != 0) return "Unknown";
  std::string text = std::string(names.sysname) + " " + names.release;
  if (std::string distribution = OsReleaseName(); !distribution.empty()) text += " " + distribution;
  std::string machine = names.machine;
  // Names such as x86_64 and aarch64 contain "64"; s390x is a 64-bit machine whose name does not.
  bool wide = machine.find("64") != std::string::npos || machine == "s390x";
  text += wide ? " 64bit" : " 32bit";
  return text;
}

int DeviceInfo::ProcessorCount() {
  // The standard library returns 0 when it cannot tell; callers get at least 1.
  unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : static_cast<int>(count);
}

int DeviceInfo::SystemMemorySizeMB() {
  std::ifstream in("/proc/meminfo");
  std::string name;
  long long kilobytes = 0;
  std::string unit;
  // Each row is read as name, number, unit: "MemTotal: 16384000 kB" gives 16000.
  while (in >> name >> kilobytes >> unit)
    if (name == "MemTotal:") return static_cast<int>(kilobytes / 1024);
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  // Widened before multiplying, since the byte count can exceed a 32-bit long.
  if (pages > 0 && pageSize > 0) return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  return 0;
}

std::string DeviceInfo::SystemLanguageName() {
  // The order gettext uses to choose the language of messages.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string text = value;
    // LANGUAGE may list several choices; "de:en" is cut to "de". An empty first choice falls
    // through to the next variable.
    if (std::string_view(variable) == "LANGUAGE") text = text.substr(0, text.find(':'));
    // The first variable with text decides, even if its locale is unknown: LC_ALL=C gives
    // "Unknown" without a look at LANG.
    if (!text.empty()) return LanguageNameOfLocale(text);
  }
  return "Unknown";
}

std::string DeviceInfo::LanguageNameOfLocale(const std::string& locale) {
  static const std::map<std::string, std::string> names = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},      {"be", "Belarusian"},
      {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},       {"da", "Danish"},
      {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},    {"fo", "Faroese"},
      {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},      {"el", "Greek"},
      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},       {"hu", "Hungarian"},
      {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"},  {"it", "Italian"},
      {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},     {"lt", "Lithuanian"},
      {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},   {"pl", "Polish"},
      {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},     {"sh", "SerboCroatian"},
      {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
      {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},     {"th", "Thai"},
      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
  };
  std::string code;
  for (char c : locale) {
    // Stops at territory, encoding or modifier, so "pt_BR.UTF-8" is looked up as "pt".
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code == "zh") {
    // "zh_TW" yields "TW". The size check keeps substr from throwing on a bare "zh", which counts
    // as simplified; "zh-Hant" is caught by the script search below.
    std::string region = locale.size() > 3 ? locale.substr(3, 2) : "";
    bool traditional = region == "TW" || region == "HK" || region == "MO" ||
                       locale.find("Hant") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  auto it = names.find(code);
  return it == names.end() ? "Unknown" : it->second;
}

// The hash is computed on the calling thread and only the answer is queued, so the callback never
// runs inside this call. A missing machine id is reported through the callback too, and the return
// value is still true.
bool DeviceInfo::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
  std::string hash = KeyedMachineHash("advertising");
  MainThreadDispatcher::Enqueue([callback = std::move(callback), hash] {
    if (hash.empty()) {
      callback("", false, "advertising id unavailable: the device has no machine id");
      return;
    }
    // A version-4 style UUID, as phone platforms hand out.
    std::string bytes = hash.substr(0, 16);
    // Sets the version digit to 4 and, in byte 8, the top two bits to binary 10: 0xff becomes 0x4f
    // and 0xbf.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    std::string hex = Hex(bytes, 16);
    std::string id = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
                     hex.substr(16, 4) + "-" + hex.substr(20, 12);
    callback(id, true, "");
  });
  return true;
}

}  // namespace engine
