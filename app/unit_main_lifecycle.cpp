// Creation, first show and close of the main window, and files dropped on it.
#include "app/unit_main.h"
#include "platform/core/ini/settings_location.h"
#include "platform/core/paths/path_bytes.h"
#include "platform/core/recovery/recovery_store.h"
#include "platform/ui/desktop/path_qstring.h"
#include "platform/ui/editor/rich_edit.h"
#include "platform/ui/recovery/recovery_keeper.h"

void TForm_Main::FormCreate() {
  setAcceptDrops(true);
  connect(REdit_Main, &TRichEdit::Clicked, this, [this] { Guard([this] { EditorClick(); }); });
  const SettingsEnvironment environment = ProcessSettingsEnvironment();
  IniPath_ = SettingsLocation(executablePath_, environment);
  Recovery_ = new RecoveryKeeper(
      RecoveryFolderPaths(IniPath_, environment), [this] { return RecoverySnapshot(); }, this);
  connect(Recovery_, &RecoveryKeeper::ProtectionChanged, this,
          [this] { TellRecoveryProtection(); });
  SetFileName({});
  openDialogFolder_ = ExtractFilePath(executablePath_);
  saveDialogFolder_ = ExtractFilePath(executablePath_);
  LoadSettings();
}

void TForm_Main::FormShow() {
  BuildHistoryMenus();
  ApplyEditorFont();  // also sets the tab stops
  SetModified(false);
  // A restored copy is the document the user was last working on: a file
  // named on the command line does not replace it.
  if (OfferRecoveryCopies()) return;
  if (arguments_.size() > 1) {
    // A relative path is taken against the folder the program started in.
    OpenFile(AbsolutePath(arguments_.at(1)));
  }
}

bool TForm_Main::FormClose() {
  if (Modified_) {
    // A save that fails, or is cancelled or declined, keeps the window open.
    try {
      if (!SaveOrDiscardChanges(Leaving::kClosing)) return false;
    } catch (const std::exception& error) {
      ShowError(error);
      return false;
    }
  } else {
    Guard([this] { StoreHistoryPosition(); });
  }
  Recovery_->Discard();
  // A settings file that cannot be written is reported; the window still closes.
  Guard([this] { SaveSettings(); });
  return true;
}

void TForm_Main::TBtn_ExitClick() {
  close();
}

void TForm_Main::WMDropFiles(const QList<QUrl>& urls) {
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  Guard([&] { OpenFile(PathFromUrl(urls.first())); });
}
