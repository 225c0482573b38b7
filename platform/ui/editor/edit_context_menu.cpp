/*
 * Builds a context menu on the stack and fills it with six items, each enabled by a flag in
 * EditMenuCommands and running one of its commands. It then runs the menu modally at the given
 * screen point, and the menu and its actions go away when the function returns.
 */
#include "platform/ui/editor/edit_context_menu.h"

#include <QMenu>

namespace {

void AddItem(QMenu& menu, const QString& caption, const QKeySequence& keys, bool enabled,
             const std::function<void()>& command) {
  // The keys are only shown: the commands' own shortcuts already run them.
  const QString text = keys.isEmpty()
                           ? caption
                           : caption + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
  QAction* action = menu.addAction(text);
  action->setEnabled(enabled);
  // The lambda captures a copy of the std::function. The menu is the connection's context, so the
  // connection ends with the menu.
  QObject::connect(action, &QAction::triggered, &menu, [command] { command(); });
}

}  // namespace

void ExecEditContextMenu(const EditMenuCommands& commands, QWidget* owner,
                         const QPoint& globalPos) {
  QMenu menu(owner);
  menu.setObjectName("EditContextMenu");
  AddItem(menu, QStringLiteral("元に戻す(&U)"), QKeySequence::Undo, commands.canUndo,
          commands.undo);
  menu.addSeparator();
  AddItem(menu, QStringLiteral("切り取り(&T)"), QKeySequence::Cut, commands.hasSelection,
          commands.cut);
  AddItem(menu, QStringLiteral("コピー(&C)"), QKeySequence::Copy, commands.hasSelection,
          commands.copy);
  AddItem(menu, QStringLiteral("貼り付け(&P)"), QKeySequence::Paste, commands.canPaste,
          commands.paste);
  // deleteKeys comes from the caller and may be empty; AddItem then shows the caption without a
  // tab.
  AddItem(menu, QStringLiteral("削除(&D)"), commands.deleteKeys, commands.hasSelection,
          commands.remove);
  menu.addSeparator();
  // Select All is always enabled, whatever the flags say.
  AddItem(menu, QStringLiteral("すべて選択(&A)"), QKeySequence::SelectAll, true,
          commands.selectAll);
  menu.exec(globalPos);
}
