// Creation, first show and close of the main window, and files dropped on it.
#include <QFileInfo>

#include "app/unit_main.h"
#include "platform/core/local_path.h"
#include "platform/core/local_text.h"
#include "platform/ui/rich_edit.h"
#include "platform/ui/system_path_qt.h"
#include "text/utf8_file.h"

namespace {

// A dropped path holds at most this many bytes, as the shell hands it over.
constexpr std::size_t kDroppedPathBytes = 259;

}  // namespace

void TForm_Main::FormCreate() {
  setAcceptDrops(true);
  connect(REdit_Main, &TRichEdit::Clicked, this, [this] { Guard([this] { EditorClick(); }); });
  const std::string executable = LocalPathFromDesktop(executablePath_, kCannotOpenFileMessage);
  IniPath_ = SettingsPathFor(executable);
  SetFileName({});
  openDialogFolder_ = ExtractFilePath(executable);
  saveDialogFolder_ = ExtractFilePath(executable);
  LoadSettings();
}

void TForm_Main::FormShow() {
  BuildHistoryMenus();
  ApplyEditorFont();  // also sets the tab stops
  SetModified(false);
  if (arguments_.size() > 1) {
    // A relative path is taken against the folder the program started in.
    const QString path = QFileInfo(arguments_.at(1)).absoluteFilePath();
    OpenFile(LocalPathFromDesktop(path, kCannotOpenFileMessage));
  }
}

bool TForm_Main::FormClose() {
  if (Modified_) {
    // A save that fails, or is cancelled or declined, keeps the window open.
    try {
      if (!SaveOrDiscardChanges()) return false;
    } catch (const std::exception& error) {
      ShowError(error);
      return false;
    }
  } else {
    Guard([this] { StoreHistoryPosition(); });
  }
  // A settings file that cannot be written is reported; the window still closes.
  Guard([this] { SaveSettings(); });
  return true;
}

void TForm_Main::TBtn_ExitClick() {
  close();
}

void TForm_Main::WMDropFiles(const QList<QUrl>& urls) {
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  const QString dropped = urls.first().toLocalFile();
  Guard([&] {
    const std::string path = LocalPathFromDesktop(dropped, kCannotOpenFileMessage);
    OpenFile(CutToBytes(path, kDroppedPathBytes));
  });
}
