/*
 * Takes one player picture at a time from request to loaded level, a stage per frame, through
 * three optional slots in one shared state: pending, import and ready. The Open calls fill pending
 * and install the frame hook; Update then serves ready first, import second and pending last, so a
 * newer request waits behind the picture being made. File bytes go through the import's steps,
 * while a shelved picture jumps from pending straight to ready. Each stage overwrites the status
 * line, which is how progress and refusals reach the screens.
 */
#include "game/pictures/picture_level_maker.h"

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/played_level.h"
#include "game/levels/wall_layout.h"
#include "game/pictures/custom_level.h"
#include "game/pictures/picture_import.h"
#include "game/pictures/picture_shelf.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

using Kind = PictureLevelMaker::Status::Kind;

// Begin looks at refused first, then at a non-empty shelfId, and otherwise imports the bytes.
struct Request {
  std::vector<std::uint8_t> bytes;
  std::string name;
  // Set for a picture kept on the shelf (then the bytes are empty).
  std::string shelfId;
  // Set when the request failed before any step (a file that can't be read).
  std::optional<PictureImport> refused;
};

// Between frames at most one of import and ready is set: Continue clears import before filling
// ready, and Begin runs when both are empty. A pending request can sit beside either.
struct State {
  std::optional<Request> pending;
  std::optional<PictureImport> import;
  std::optional<CustomLevel> ready;
  PictureLevelMaker::Status status;
  // Reset carries this over, so a later request doesn't add a second hook and run two steps a
  // frame.
  bool hooked = false;
};

State& S() {
  static State state;
  return state;
}

// The import's steps and the level's own step after them.
int TotalSteps() { return PictureImport::StepCount() + 1; }

void SetStatus(Kind kind, std::string text) {
  PictureLevelMaker::Status& status = S().status;
  status.kind = kind;
  status.text = std::move(text);
  status.sinceSeconds = engine::Time::RealtimeSinceStartup();
}

void Progress(const std::string& name, int step, const char* what) {
  std::string line = engine::Format("Building a wall of {0}: {1} ({2}/{3})", name, what, step, TotalSteps());
  engine::Log::Debug("picture: " + line);
  SetStatus(Kind::Working, std::move(line));
}

// Leaves the slots alone: a caller that refuses a running import has to clear it itself.
void Refuse(const std::string& message) {
  engine::Log::Warning("picture: " + message);
  SetStatus(Kind::Failed, message);
}

void InstallHook() {
  if (S().hooked) return;
  S().hooked = true;
  engine::MainLoop::AddHook(engine::LoopPhase::Update, [] { PictureLevelMaker::Update(); });
}

// Overwrites a request that is still waiting, but doesn't touch a picture already in import or
// ready.
void Queue(Request request) {
  InstallHook();
  if (S().pending) engine::Log::Debug("picture: " + S().pending->name + " replaced by " + request.name);
  S().pending = std::move(request);
}

// The level scene is up and can be reloaded with another wall.
GameController* LevelScene() {
  // Null means "not now": Update leaves the request or the finished level in its slot and asks
  // again next frame.
  if (engine::World::ActiveScene().Name() != GameController::kSceneName) return nullptr;
  GameController* controller = GameController::Instance();
  return controller && controller->isActiveAndEnabled() ? controller : nullptr;
}

// Ends in a refusal, a ready level or a fresh import. No import step runs here, so the line for
// step 1 can be shown before that step does its work.
void Begin(Request request) {
  if (request.refused) {
    Refuse(request.refused->Message());
    return;
  }
  if (!request.shelfId.empty()) {
    std::optional<Picture> picture = PictureShelf::Load(request.shelfId);
    if (!picture) {
      Refuse(request.name + " is no longer kept: make it again from its file.");
      return;
    }
    // Looked up now rather than at the request, since the index may have changed while the request
    // waited; a missing entry counts as 0 stars.
    const int stars = [&] {
      for (const ShelvedPicture& e : PictureShelf::List())
        if (e.id == request.shelfId) return e.stars;
      return 0;
    }();
    // Comes after the load, so a picture that can't be read keeps its place in the list.
    PictureShelf::Touch(request.shelfId);
    CustomLevel level = MakeCustomLevel(request.name, "pictures/" + request.name, std::move(*picture),
                                        WallLayout::Instance(), PlayerprefsManager::Level());
    level.shelfId = request.shelfId;
    level.stars = stars;
    S().ready = std::move(level);
    return;
  }
  const GameDataManager& catalogue = GameDataManager::Instance();
  PictureImportLimits limits;
  limits.minBricks = CustomMinBricks(catalogue);
  const std::string name = request.name;
  S().import.emplace(std::move(request.bytes), name, CustomPictureStyle(catalogue, PlayerprefsManager::Level()),
                     limits);
  Progress(name, 1, PictureImport::StepName(PictureImport::Step::Check));
}

// Runs one import step per call; the call after the last step builds the level instead.
void Continue() {
  PictureImport& import = *S().import;
  if (!import.Finished()) {
    import.RunStep();
    if (import.Failed()) {
      // The message is passed by reference from inside the import, so the reset has to come after
      // it.
      Refuse(import.Message());
      S().import.reset();
      return;
    }
    // The line names the stage that runs next. After the palette step NextStep is Done, so it
    // shows 6/6 for the level building below.
    const bool last = import.NextStep() == PictureImport::Step::Done;
    Progress(import.Name(), last ? TotalSteps() : import.StepNumber(),
             last ? "placing the boosters" : PictureImport::StepName(import.NextStep()));
    return;
  }
  CustomLevel level = MakeCustomLevel(import.Name(), "pictures/" + import.Name(), import.Result(),
                                      WallLayout::Instance(), PlayerprefsManager::Level());
  // When the shelf can't keep the wall the level is still played, without a shelf id or earlier
  // stars.
  if (std::optional<ShelvedPicture> kept = PictureShelf::Add(import.Name(), import.Result())) {
    level.shelfId = kept->id;
    level.stars = kept->stars;
  }
  // `import` refers into this slot and must not be used past here.
  S().import.reset();
  S().ready = std::move(level);
}

// The slot is emptied so the next Update doesn't load the same level again, and the text is built
// before the level is moved away.
void Load(GameController& controller) {
  CustomLevel level = std::move(*S().ready);
  S().ready.reset();
  std::string line = engine::Format("{0} is ready: {1} bricks. Press Play!", level.name, level.info.totalBlock);
  engine::Log::Debug("picture: " + line);
  PlayedLevel::PlayCustom(std::move(level));
  SetStatus(Kind::Ready, std::move(line));
  controller.Restart();
}

}  // namespace

void PictureLevelMaker::Open(std::vector<std::uint8_t> bytes, std::string name) {
  name = PictureShelf::DisplayName(name);
  engine::Log::Debug(engine::Format("picture: received {0} ({1} bytes)", name, bytes.size()));
  Queue({std::move(bytes), std::move(name), "", std::nullopt});
}

void PictureLevelMaker::OpenFile(const std::filesystem::path& file) {
  const std::string name = PictureShelf::DisplayName(file.filename().string());
  // Queued instead of shown at once, so the refusal waits its turn and appears when the level
  // scene is up.
  auto refuse = [&](PictureProblem problem, std::string message) {
    Queue({{}, name, "", PictureImport::Refused(name, problem, std::move(message))});
  };
  std::error_code ec;
  // Also false for a folder or when the lookup itself fails, so those get the same message.
  if (!std::filesystem::is_regular_file(file, ec)) {
    return refuse(PictureProblem::Unreadable, engine::Format("{0} can't be opened: there is no such file.", name));
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  const PictureImportLimits limits;
  if (!ec && size > limits.maxFileBytes) {
    return refuse(PictureProblem::TooLarge, PictureImport::FileTooLargeMessage(name, size, limits));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that couldn't be opened has left the stream failed and the bytes empty.
  if (!in.eof() && in.fail()) {
    return refuse(PictureProblem::Unreadable, engine::Format("{0} can't be read.", name));
  }
  Open(std::move(bytes), file.filename().string());
}

void PictureLevelMaker::OpenShelved(const std::string& id) {
  for (const ShelvedPicture& entry : PictureShelf::List()) {
    if (entry.id != id) continue;
    Queue({{}, entry.name, id, std::nullopt});
    return;
  }
  // Goes straight to the status; a request already waiting stays queued.
  Refuse("That picture is no longer kept.");
}

// A ready level holds back everything behind it until the level scene can take it. A running
// import goes on in whatever scene is active.
void PictureLevelMaker::Update() {
  State& s = S();
  if (s.ready) {
    if (GameController* controller = LevelScene()) Load(*controller);
    return;
  }
  if (s.import) return Continue();
  // A request waits for the level scene, whose screens show its progress and outcome.
  if (s.pending && LevelScene()) {
    // Moving out of an optional leaves it set, so the slot is reset explicitly; otherwise the
    // emptied request would begin again.
    Request request = std::move(*s.pending);
    s.pending.reset();
    Begin(std::move(request));
  }
}

const PictureLevelMaker::Status& PictureLevelMaker::CurrentStatus() { return S().status; }

bool PictureLevelMaker::Busy() { return S().pending || S().import || S().ready; }

void PictureLevelMaker::Reset() {
  const bool hooked = S().hooked;
  S() = State{};
  S().hooked = hooked;
}

}  // namespace game
