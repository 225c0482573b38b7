// Creation, first show and close of the main window, and files dropped on it.
#include <QFileInfo>
#include <QFontMetricsF>

#include "app/unit_main.h"
#include "platform/core/local_path.h"
#include "platform/ui/modal_ui.h"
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
  ApplyEditorFont();
  // Tab stops every four average character widths of the editor font.
  REdit_Main->setTabStopDistance(4 * QFontMetricsF(REdit_Main->font()).averageCharWidth());
  SetModified(false);
  if (arguments_.size() > 1) {
    // A relative path is taken against the folder the program started in.
    const QString path = QFileInfo(arguments_.at(1)).absoluteFilePath();
    OpenFile(LocalPathFromDesktop(path, kCannotOpenFileMessage));
  }
}

bool TForm_Main::FormClose() {
  if (Modified_) {
    const ModalUi::CloseAnswer answer = ui_.AskSaveBeforeClose(
        this, QStringLiteral("変更した内容が [保存] されていません。\r\n\r\n終了する前に [保存] "
                             "しますか？\r\n"));
    if (answer == ModalUi::CloseAnswer::Cancel) return false;
    if (answer == ModalUi::CloseAnswer::Yes) {
      try {
        TBtn_SaveClick();
      } catch (const std::exception& error) {
        ShowError(error);
        return false;
      }
      // The save dialog was cancelled: nothing was saved, so the window stays.
      if (Modified_) return false;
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
