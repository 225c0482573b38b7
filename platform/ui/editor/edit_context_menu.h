#pragma once
// The program's own right-click menu for text the user edits, in Japanese:
// 元に戻す, then 切り取り, コピー, 貼り付け, 削除, then すべて選択, each
// running the command its owner gives.

#include <QKeySequence>
#include <functional>

class QMenu;
class QPoint;
class QWidget;

struct EditMenuCommands {
  bool canUndo = false;
  bool hasSelection = false;  // enables Cut, Copy and Delete
  bool canPaste = false;
  QKeySequence deleteKeys;  // shown beside 削除
  std::function<void()> undo;
  std::function<void()> cut;
  std::function<void()> copy;
  std::function<void()> paste;
  std::function<void()> remove;
  std::function<void()> selectAll;
};

// Shows the menu at `globalPos`, runs the chosen command and deletes the
// menu again. `owner` lends the menu its font and style.
void ExecEditContextMenu(const EditMenuCommands& commands, QWidget* owner, const QPoint& globalPos);
