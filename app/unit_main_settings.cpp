// The settings file: window placement, editor font and history, read once
// at start and written in one replacement at close, into a folder made for it
// when it lives in the user's configuration folder.
#include "app/unit_main.h"
#include "platform/core/app_error.h"
#include "platform/core/ini/ini_file.h"
#include "platform/core/ini/settings_location.h"
#include "platform/ui/desktop/widget_placement.h"
#include "settings/func1.h"

void TForm_Main::LoadSettings() {
  const TIniFile ini(IniPath_);
  // A file that is there but cannot be read gives the defaults; the close
  // leaves it alone rather than write the defaults over what it holds.
  settingsReadable_ = !ini.ReadFailed();
  LoadFormPlacement(ini, "Screen", *Placement_);
  Placement_->KeepReachable();
  try {
    LoadFontSettings(ini, "Font", FontDialogFont_);
  } catch (...) {
    // A bad font value is reported, but the history is still read, so the
    // close never writes away a history the file holds.
    History_.LoadHistory(ini);
    throw;
  }
  History_.LoadHistory(ini);
  if (!settingsReadable_) throw AppError(FormatMessageWithPath("%s を読み込めません", IniPath_));
}

void TForm_Main::SaveSettings() {
  if (!settingsReadable_) return;
  MakeSettingsFolder(IniPath_);
  TIniFile ini(IniPath_);
  SaveFormPlacement(ini, "Screen", *Placement_);
  SaveFontSettings(ini, "Font", FontDialogFont_);
  History_.SaveHistory(ini);
  ini.UpdateFile();
}
