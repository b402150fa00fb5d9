// dev-backend: a local stand-in for the game's backend, for development runs
// (brickmill --backend-url http://127.0.0.1:PORT). See README.md.

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <csignal>
#include <cstdio>

#include "dev_backend.h"

namespace {
// A signal handler receives only the signal number, so it reaches the server through this pointer.
httplib::Server* g_server = nullptr;
void Stop(int) {
  if (g_server) g_server->stop();
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"dev-backend: the game's backend on a local port"};
  int port = 8080;
  std::string host = "127.0.0.1";
  std::string database = "dev-backend.sqlite";
  std::string dataDir = DEV_BACKEND_DATA_DIR;
  cli.add_option("--port", port, "port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
  cli.add_option("--host", host, "address to listen on");
  cli.add_option("--db", database, "SQLite file of the registered players");
  cli.add_option("--data", dataDir, "folder of eventlist.json, remoteconfig.json and audiencewelfare.json");
  CLI11_PARSE(cli, argc, argv);

  devbackend::DevBackend backend;
  std::string error;
  // The database is opened before the port is bound, so a bad path ends the run without ever
  // listening.
  if (!backend.Open(database, dataDir, error)) {
    std::fprintf(stderr, "dev-backend: cannot open %s: %s\n", database.c_str(), error.c_str());
    return 1;
  }
  httplib::Server server;
  backend.Mount(server);
  // Holds the port really in use: the system's choice for 0, the requested one when binding works,
  // or a negative number on failure.
  int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound < 0) {
    std::fprintf(stderr, "dev-backend: cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  // Set before the handlers are installed, so a signal that reaches them finds the server.
  g_server = &server;
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::printf("dev-backend: listening on http://%s:%d (players in %s)\n", host.c_str(), bound, database.c_str());
  std::fflush(stdout);
  // Blocks until a signal handler stops the server; `server` and `backend` stay alive in this
  // frame meanwhile.
  server.listen_after_bind();
  return 0;
}
