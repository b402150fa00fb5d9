#include <emscripten.h>

#include "engine/platform/prefs.h"
#include "engine/platform/store_backing.h"

namespace engine {
namespace {

// The page (brickmill-page.js) copies the data folder to IndexedDB a moment
// after the last change, so a burst of commits costs one copy.
EM_JS(void, PageStoreChanged, (), {
  if (Module.brickmillStorage) Module.brickmillStorage.changed();
});

}  // namespace

void StoreBacking::Committed() { PageStoreChanged(); }

}  // namespace engine

// The page is being hidden or closed: this frame's writes are committed now,
// and the page copies the folder at once.
extern "C" EMSCRIPTEN_KEEPALIVE void brickmill_store_flush() { engine::Prefs::Save(); }
