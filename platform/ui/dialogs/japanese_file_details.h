#pragma once
// The open and save dialogs' size and date columns in the application's
// locale. Qt's file model writes them in the user's system locale ("100
// bytes", "14 Dec 2026" under C), which the program does not follow: its
// texts are Japanese whatever the locale.

#include <QIdentityProxyModel>

class QFileDialog;

class JapaneseFileDetails : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // A file's size and time of last change as QLocale() writes them (「100
  // バイト」, 「2026/12/14 17:23」 under the Japanese default); everything
  // else as the file model gives it.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// Shows `dialog`'s files through JapaneseFileDetails.
void UseJapaneseFileDetails(QFileDialog& dialog);
