#pragma once
// What keeps the store's file beyond the running program. On the desktop the
// file system does, the moment SQLite commits. A browser page holds its
// files in memory and copies them to the browser's persistent storage
// (IndexedDB) soon after each commit and when the page is hidden.

namespace engine {

class StoreBacking {
 public:
  // The store committed writes to its file.
  static void Committed();
};

}  // namespace engine
