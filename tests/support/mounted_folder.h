#pragma once
// Folders with the faults of a real device's storage, for store tests:
//
//   SmallDisk disk(256 * 1024);      // a tmpfs of 256 KB
//   if (!disk.Ready()) GTEST_SKIP() << disk.Why();
//   disk.Fill();  ...  disk.Free();
//
//   ReadOnlyFolder ro(dir);          // the same folder, remounted read-only
//
// Both need mount rights (root, as in CI). Without them Ready() is false and
// Why() says what to do, so a test skips with a clear message instead of
// testing nothing.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

class SmallDisk {
 public:
  explicit SmallDisk(size_t bytes) {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("brickmill-disk-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
    std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      why_ = std::string("cannot mount a small tmpfs (") + std::strerror(errno) +
             "); run as root, as CI does, to test a full disk";
    }
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Ready() const { return mounted_; }
  const std::string& Why() const { return why_; }
  const std::filesystem::path& path() const { return path_; }

  // Writes a filler file until the disk is full.
  void Fill() {
    std::FILE* out = std::fopen((path_ / "filler").c_str(), "wb");
    if (!out) return;
    std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
    }
    // Whatever part of a block is left.
    while (std::fwrite(block.data(), 1, 1, out) == 1 && std::fflush(out) == 0) {
    }
    std::fclose(out);
  }
  // Removes the filler: the space is back.
  void Free() {
    std::error_code ec;
    std::filesystem::remove(path_ / "filler", ec);
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string why_;
};

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& folder) : path_(folder) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = std::string("cannot bind-mount the folder (") + std::strerror(errno) +
             "); run as root, as CI does, to test a read-only store";
      return;
    }
    mounted_ = true;
    if (::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      why_ = std::string("cannot remount the folder read-only (") + std::strerror(errno) + ")";
      return;
    }
    readOnly_ = true;
  }
  ~ReadOnlyFolder() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool Ready() const { return readOnly_; }
  const std::string& Why() const { return why_; }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  bool readOnly_ = false;
  std::string why_;
};

}  // namespace testsupport
