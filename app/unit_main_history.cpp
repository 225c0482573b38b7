// The recent-files history and its two menus.
#include <QAction>
#include <QMenu>

#include "app/unit_main.h"
#include "platform/ui/access/accessible_details.h"
#include "platform/ui/desktop/literal_text.h"
#include "platform/ui/desktop/path_qstring.h"
#include "platform/ui/editor/rich_edit.h"
#include "platform/ui/panels/elided_label.h"

namespace {

// How wide a recent file's path shows in the menus, in average characters.
constexpr int kMenuPathCharacters = 60;

// Removes the history items, which stand above the menu's separator.
void RemoveHistoryItems(QMenu& menu, QAction* separator) {
  for (QAction* item : menu.actions()) {
    if (item == separator) break;
    menu.removeAction(item);
    item->deleteLater();
  }
}

}  // namespace

void TForm_Main::RebuildHistoryMenus() {
  RemoveHistoryItems(*PMenu_Reopen, PMenu_Reopen_s1);
  RemoveHistoryItems(*MMenu_File_Reopen, MMenu_File_Reopen_s1);
  for (const HistoryEntry& entry : History_.Entries()) {
    const QString shown = FromPath(entry.path);
    const QByteArray bytes(entry.path.data(), static_cast<qsizetype>(entry.path.size()));
    for (auto [menu, separator] : {std::pair{PMenu_Reopen, PMenu_Reopen_s1},
                                   std::pair{MMenu_File_Reopen, MMenu_File_Reopen_s1}}) {
      // A long path loses its middle; "&" is no access key here.
      const QFontMetrics metrics = menu->fontMetrics();
      QString caption = ElidePath(shown, metrics, kMenuPathCharacters * metrics.averageCharWidth());
      caption.replace(QChar('&'), QStringLiteral("&&"));
      auto* item = new QAction(caption, menu);
      item->setToolTip(LiteralToolTip(shown));
      SetAccessibleDetails(*item, {.description = [shown] { return shown; }});
      item->setData(bytes);
      connect(item, &QAction::triggered, this,
              [this, item] { Guard([this, item] { Act_Reopen_FilePathExecute(item); }); });
      menu->insertAction(separator, item);
    }
  }
  MMenu_File_Reopen->setEnabled(!History_.Entries().empty());
}

void TForm_Main::StoreHistoryPosition() {
  History_.StoreHistoryPosition(FileName_,
                                {REdit_Main->SelStart(), REdit_Main->FirstVisibleLine()});
}

void TForm_Main::BuildHistoryMenus() {
  History_.MergeRepeatedPaths();
  RebuildHistoryMenus();
}

void TForm_Main::AddHistoryAndRestorePosition(const std::string& path) {
  History_.AddHistory(path);
  RebuildHistoryMenus();
  if (const auto position = History_.PositionToRestore(path)) {
    REdit_Main->LineScroll(position->firstVisibleLine);
    REdit_Main->SetSelStart(position->caretOffset);
  }
}

void TForm_Main::Act_Reopen_FilePathExecute(const QAction* sender) {
  if (sender == nullptr) return;
  const QByteArray itemPath = sender->data().toByteArray();
  const std::string_view wanted(itemPath.constData(), static_cast<std::size_t>(itemPath.size()));
  // No two entries are equal, so the item's path names exactly one entry.
  const int index = History_.IndexOf(wanted);
  if (index < 0) return;
  // A copy: opening the file reorders the list.
  const std::string path = History_.Entries()[static_cast<std::size_t>(index)].path;
  OpenFile(path);
}

void TForm_Main::PMenu_Reopen_ClearClick() {
  try {
    History_.ClearHistory(IniPath_);
  } catch (...) {
    RebuildHistoryMenus();
    throw;
  }
  RebuildHistoryMenus();
}
