/*
 * Replaces the text of a file dialog's size and date columns with QLocale() formatting and passes
 * every other request on to the file model.
 */
#include "platform/ui/dialogs/japanese_file_details.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

namespace {

// QFileSystemModel's column numbers for size and last-modified date.
enum FileColumn { kSize = 1, kDate = 3 };

}  // namespace

QVariant JapaneseFileDetails::data(const QModelIndex& index, int role) const {
  if (role == Qt::DisplayRole && (index.column() == kSize || index.column() == kDate)) {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files) {
      const QModelIndex source = mapToSource(index);
      const QFileInfo info = files->fileInfo(source);
      if (index.column() == kDate)
        return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
      // Folders keep the model's own size text.
      if (!files->isDir(source)) return QLocale().formattedDataSize(info.size());
    }
  }
  return QIdentityProxyModel::data(index, role);
}

void UseJapaneseFileDetails(QFileDialog& dialog) {
  dialog.setProxyModel(new JapaneseFileDetails(&dialog));
}
