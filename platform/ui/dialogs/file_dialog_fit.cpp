#include "platform/ui/dialogs/file_dialog_fit.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace {

constexpr int kNameColumn = 0;

// The width a column needs for its widest text and its title.
int ContentsWidth(QTreeView& files, int column) {
  const QAbstractItemView& view = files;  // the tree view's own size hint, made public
  return std::max(view.sizeHintForColumn(column), files.header()->sectionSizeHint(column));
}

// The extra width the side bar needs to show its longest place whole.
int MissingSideBarWidth(QListView& sideBar) {
  const int needed =
      sideBar.sizeHintForColumn(0) + 2 * sideBar.frameWidth() +
      (sideBar.verticalScrollBar()->isVisible() ? sideBar.verticalScrollBar()->width() : 0);
  return std::max(needed - sideBar.width(), 0);
}

// As much of `wanted` as the screen leaves beside `dialog`.
int WidthOnScreen(const QFileDialog& dialog, int wanted) {
  const QScreen* screen = dialog.screen();
  if (!screen) return wanted;
  const int room = screen->availableGeometry().width() - dialog.frameGeometry().width();
  return std::clamp(wanted, 0, std::max(room, 0));
}

// Refits the dialog's columns whenever what they show or the list's width
// changes, and widens the dialog after each folder and file type. The
// changes of one moment are fitted once, when they are all made.
class ColumnFitter : public QObject {
 public:
  ColumnFitter(QFileDialog& dialog, QTreeView& files, QListView& sideBar, QSplitter& splitter)
      : QObject(&dialog),
        dialog_(dialog),
        files_(files),
        list_(files.viewport()),
        sideBar_(sideBar),
        splitter_(splitter) {
    files_.header()->setStretchLastSection(false);
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, [this] { Fit(); });
    list_->installEventFilter(this);
    connect(&dialog_, &QFileDialog::directoryEntered, this, [this] { FitAndWiden(); });
    connect(&dialog_, &QFileDialog::filterSelected, this, [this] { FitAndWiden(); });
    QAbstractItemModel* shown = files_.model();
    connect(shown, &QAbstractItemModel::rowsInserted, this, [this] { FitAndWiden(); });
    connect(shown, &QAbstractItemModel::rowsRemoved, this, [this] { FitAndWiden(); });
    connect(shown, &QAbstractItemModel::modelReset, this, [this] { FitAndWiden(); });
    connect(shown, &QAbstractItemModel::layoutChanged, this, [this] { FitAndWiden(); });
    connect(shown, &QAbstractItemModel::dataChanged, this, [this] { FitAndWiden(); });
    connect(files_.header(), &QHeaderView::sectionCountChanged, this, [this] { FitAndWiden(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == list_ && event->type() == QEvent::Resize) pending_.start();
    return false;
  }

 private:
  void FitAndWiden() {
    widen_ = true;
    pending_.start();
  }

  void Fit() {
    // Before it shows, the list's width is not yet the one it will have.
    if (!dialog_.isVisible()) return;
    const int namesMissing = FitColumns();
    if (!std::exchange(widen_, false)) return;
    const int sideBarMissing = MissingSideBarWidth(sideBar_);
    const int extra = WidthOnScreen(dialog_, namesMissing + sideBarMissing);
    if (extra == 0) return;
    QList<int> sizes = splitter_.sizes();
    dialog_.resize(dialog_.width() + extra, dialog_.height());
    if (sizes.size() == 2) {
      const int toSideBar = std::min(sideBarMissing, extra);
      sizes[0] += toSideBar;
      sizes[1] += extra - toSideBar;
      splitter_.setSizes(sizes);
    }
  }

  // Fits the detail columns to their texts and gives the name column the
  // rest of the list, or its own width when wider; the width the names lack.
  int FitColumns() {
    QHeaderView& header = *files_.header();
    int details = 0;
    for (int column = 0; column < header.count(); ++column) {
      if (column == kNameColumn || header.isSectionHidden(column)) continue;
      const int width = ContentsWidth(files_, column);
      header.resizeSection(column, width);
      details += width;
    }
    const int names = ContentsWidth(files_, kNameColumn);
    const int rest = files_.viewport()->width() - details;
    header.resizeSection(kNameColumn, std::max(names, rest));
    return std::max(names - rest, 0);
  }

  QFileDialog& dialog_;
  QTreeView& files_;
  QWidget* list_;  // the view's viewport, watched for its width
  QListView& sideBar_;
  QSplitter& splitter_;
  QTimer pending_;
  bool widen_ = true;
};

}  // namespace

void FitFileDialogToContents(QFileDialog& dialog) {
  auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* sideBar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  if (!files || !sideBar || !splitter) return;
  new ColumnFitter(dialog, *files, *sideBar, *splitter);
}
