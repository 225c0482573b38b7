#include "platform/ui/dialogs/japanese_file_details.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

namespace {

enum FileColumn { kName = 0, kSize = 1, kType = 2, kDate = 3 };

// How much wider than now `dialog` must be, at most up to its screen's width.
int FitWidthOnScreen(const QFileDialog& dialog, int wanted) {
  const QScreen* screen = dialog.screen();
  if (!screen) return wanted;
  const int room = screen->availableGeometry().width() - dialog.frameGeometry().width();
  return std::clamp(wanted, 0, std::max(room, 0));
}

// The extra width the side bar needs to show its longest place whole.
int MissingSideBarWidth(QListView& sideBar) {
  const int needed =
      sideBar.sizeHintForColumn(0) + 2 * sideBar.frameWidth() +
      (sideBar.verticalScrollBar()->isVisible() ? sideBar.verticalScrollBar()->width() : 0);
  return std::max(needed - sideBar.width(), 0);
}

// Widens the size, type and date columns to their contents; the extra width
// the columns then need beyond the view's.
int WidenColumns(QTreeView& files) {
  QHeaderView& header = *files.header();
  const QAbstractItemView& view = files;  // the tree view's own size hint, made public
  for (int column : {kSize, kType, kDate}) {
    const int wanted = std::max(view.sizeHintForColumn(column), header.sectionSizeHint(column));
    if (header.sectionSize(column) < wanted) header.resizeSection(column, wanted);
  }
  return std::max(header.length() - files.viewport()->width(), 0);
}

void FitToContents(QFileDialog& dialog) {
  auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* sideBar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (!files || !sideBar || !splitter) return;
  const int sideBarExtra = MissingSideBarWidth(*sideBar);
  const int columnsExtra = WidenColumns(*files);
  const int extra = FitWidthOnScreen(dialog, sideBarExtra + columnsExtra);
  if (extra == 0) return;
  QList<int> sizes = splitter->sizes();
  dialog.resize(dialog.width() + extra, dialog.height());
  if (sizes.size() == 2) {
    const int toSideBar = std::min(sideBarExtra, extra);
    sizes[0] += toSideBar;
    sizes[1] += extra - toSideBar;
    splitter->setSizes(sizes);
  }
}

}  // namespace

QVariant JapaneseFileDetails::data(const QModelIndex& index, int role) const {
  if (role == Qt::DisplayRole && (index.column() == kSize || index.column() == kDate)) {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files) {
      const QModelIndex source = mapToSource(index);
      const QFileInfo info = files->fileInfo(source);
      if (index.column() == kDate)
        return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
      if (!files->isDir(source)) return QLocale().formattedDataSize(info.size());
    }
  }
  return QIdentityProxyModel::data(index, role);
}

void UseJapaneseFileDetails(QFileDialog& dialog) {
  dialog.setProxyModel(new JapaneseFileDetails(&dialog));
  auto* files = dialog.findChild<QFileSystemModel*>();
  if (!files) return;
  QObject::connect(
      files, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] { FitToContents(dialog); },
      Qt::QueuedConnection);
}
