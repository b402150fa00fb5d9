#pragma once
// Changes the game's language: to the second locale of the table (the
// settings' language button goes on through the list instead).

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace screens {

class LocaleSelector : public engine::Component {
 public:
  // A change is running.
  bool active = false;

  // Selects the second available locale once the table is ready.
  void ChangeLocale();
  // Selects the next locale of the list.
  void NextLocale();

 private:
  engine::Task<> Change(bool next);
};

}  // namespace screens
