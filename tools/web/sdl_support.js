// Page helpers that SDL's browser audio and timers call but that only
// emscripten's own SDL port would pull in; main_web.cpp references this
// function so that they are linked.
mergeInto(LibraryManager.library, {
  brickmill_sdl_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  brickmill_sdl_support: function () {},
});
