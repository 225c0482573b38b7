// The settings file: window placement, editor font and history.
#include "app/unit_main.h"
#include "settings/func1.h"

void TForm_Main::LoadSettings() {
  LoadFormPlacement(IniPath_, "Screen", *Placement_);
  try {
    LoadFontSettings(IniPath_, "Font", FontDialogFont_);
  } catch (...) {
    // A bad font value is reported, but the history is still read, so the
    // close never writes away a history the file holds.
    History_.LoadHistory(IniPath_);
    throw;
  }
  History_.LoadHistory(IniPath_);
}

void TForm_Main::SaveSettings() {
  SaveFormPlacement(IniPath_, "Screen", *Placement_);
  SaveFontSettings(IniPath_, "Font", FontDialogFont_);
  History_.SaveHistory(IniPath_);
}
