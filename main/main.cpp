// brickmill: the game's executable.

#include "app/app_options.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  // An exitCode of zero or more ends the program here; negative means run.
  if (parsed.exitCode >= 0) return parsed.exitCode;
  return app::RunGame(parsed.options);
}
