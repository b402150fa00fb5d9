/*
 * Does nothing after a commit, as the file system keeps the file.
 */
#include "engine/platform/store_backing.h"

namespace engine {

void StoreBacking::Committed() {}

}  // namespace engine
