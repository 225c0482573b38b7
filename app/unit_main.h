#pragma once
// The main window: tool bar, menus, editor and status bar, the document
// state and every command of the program.

#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files/file_identity.h"
#include "platform/core/window/font.h"
#include "platform/ui/desktop/widget_placement.h"
#include "platform/ui/recovery/copy_handover.h"
#include "search/search_text.h"
#include "settings/history.h"

class FindDialog;
class FindReplaceDialogBase;
class ModalUi;
class ReplaceDialog;
class QAction;
class QIcon;
class QMenu;
class QSessionManager;
class QToolBar;
class ClaimedCopy;
class KeyboardToolBar;
class RecoveryKeeper;
class RecoveryNotice;
struct DocumentSnapshot;
struct RecoveryCopy;
class TRichEdit;
struct LoadedEditorText;

class TForm_Main : public QMainWindow {
  Q_OBJECT

 public:
  // `executablePath` fixes the settings file beside it; `arguments` is the
  // command line, of which only argument 1 is used. Both are the file
  // system's bytes, as every path in the window.
  TForm_Main(ModalUi& ui, std::string executablePath, std::vector<std::string> arguments,
             QWidget* parent = nullptr);
  ~TForm_Main() override;

  // The status bar's panels, left to right.
  enum StatusPanel : std::size_t { kCaretPanel, kModifiedPanel, kInsertPanel, kPathPanel };

  // Document state.
  const std::string& FileName() const { return FileName_; }
  // The document has unsaved changes; only SetModified writes it. The editor
  // keeps a flag of its own (TRichEdit::Modify) that stays set after a save:
  // a change event while that flag is set marks the document modified.
  bool Modified() const { return Modified_; }
  void SetModified(bool flag);

  // File commands.
  void TBtn_NewClick();
  void TBtn_OpenClick();
  void TBtn_SaveClick();
  void TBtn_SaveNewClick();
  void TBtn_ExitClick();
  void OpenFile(const std::string& path);
  void WMDropFiles(const QList<QUrl>& urls);

  // Edit commands.
  void MMenu_Edit_CutClick();
  void MMenu_Edit_CopyClick();
  void MMenu_Edit_PasteClick();
  void MMenu_Edit_DeleteClick();
  void MMenu_Edit_SelectAllClick();

  // Search and replace: the dialogs, and Find Next with the find dialog's
  // text and options.
  void TBtn_FindClick();
  void TBtn_ReplaceClick();
  void MMenu_Edit_FindNextClick();

  // Recent-files history.
  const FileHistory& History() const { return History_; }
  void PMenu_Reopen_ClearClick();

  // The recovery copy of unsaved changes: written now (it is otherwise
  // written at most 2 seconds after a change).
  void WriteRecoveryCopy();
  // Where each copy the user keeps at start beyond the first goes: into a
  // window of its own, a new process of the program started on it
  // (StartProgramWithCopy); false when it could not be started. Without one,
  // such copies wait for the next start.
  using CopyStarter = std::function<bool(ClaimedCopy&&)>;
  void SetCopyStarter(CopyStarter starter) { copyStarter_ = std::move(starter); }
  // This process was started on a copy (TakeCopyHandover): when the window
  // first shows, it restores that copy and asks about no other.
  void SetHandedOverCopy(CopyHandover handover);
  // The program is told to end (SIGTERM, SIGHUP, SIGINT): the copy is
  // written and the event loop ended, with no question and no settings.
  void EndOnSignal();
  // The desktop session is ending: SessionEnding with what the session
  // manager allows, cancelling the end when the user keeps the window.
  void CommitSessionData(QSessionManager& manager);
  // The close question when the program may ask (false to keep the session
  // going: "キャンセル", or a save that failed or was cancelled); otherwise
  // the copy written, and the session goes on.
  bool SessionEnding(bool mayAsk);

  // Font and About box.
  void TBtn_FontClick();
  void TBtn_VersionClick();
  const TFont& FontDialogFont() const { return FontDialogFont_; }

  // Components, by the names the rest of the program knows them.
  TRichEdit* REdit_Main = nullptr;
  QToolBar* ToolBar_Main = nullptr;
  QStatusBar* StatusBar_Main = nullptr;
  std::array<QLabel*, 4> StatusPanels{};  // by StatusPanel
  QAction* TBtn_Exit = nullptr;
  QAction* TBtn_New = nullptr;
  QAction* TBtn_Open = nullptr;
  QAction* TBtn_Save = nullptr;
  QAction* TBtn_SaveNew = nullptr;
  QAction* TBtn_Find = nullptr;
  QAction* TBtn_Replace = nullptr;
  QAction* TBtn_Font = nullptr;
  QAction* TBtn_Version = nullptr;
  QMenu* PMenu_Reopen = nullptr;
  QAction* PMenu_Reopen_s1 = nullptr;
  QAction* PMenu_Reopen_Clear = nullptr;
  QMenu* MMenu_File = nullptr;
  QAction* MMenu_File_New = nullptr;
  QAction* MMenu_File_Open = nullptr;
  QMenu* MMenu_File_Reopen = nullptr;
  QAction* MMenu_File_Reopen_s1 = nullptr;
  QAction* MMenu_File_Reopen_Clear = nullptr;
  QAction* MMenu_File_Save = nullptr;
  QAction* MMenu_File_SaveNew = nullptr;
  QAction* MMenu_File_Exit = nullptr;
  QMenu* MMenu_Edit = nullptr;
  QAction* MMenu_Edit_Cut = nullptr;
  QAction* MMenu_Edit_Copy = nullptr;
  QAction* MMenu_Edit_Paste = nullptr;
  QAction* MMenu_Edit_Delete = nullptr;
  QAction* MMenu_Edit_SelectAll = nullptr;
  QAction* MMenu_Edit_Find = nullptr;
  QAction* MMenu_Edit_FindNext = nullptr;
  QAction* MMenu_Edit_Replace = nullptr;
  QMenu* MMenu_Info = nullptr;
  QAction* MMenu_Info_Version = nullptr;
  // Keys that reach what the menus do not: F6 and Ctrl+Tab (with or without
  // Shift) move the focus between the editor and the tool bar; F10 opens the
  // File menu.
  QAction* Act_SwitchPane = nullptr;
  QAction* Act_MenuBar = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // The construction, in order.
  void SetUpWindow();
  void BuildEditor();
  // The command table: every menu item and tool-bar button, bound to its handler.
  void BuildCommands();
  // The history's two menus: the open button's drop-down and the File menu's.
  void BuildReopenMenus();
  void BuildToolBar();
  void BuildMenus();
  void BuildStatusBar();
  // What a screen reader is told of the panels, in words.
  void DescribeStatusPanels();
  // The keys of Act_SwitchPane and Act_MenuBar.
  void BuildKeyboardAccess();
  void SwitchPane();
  // Widens each panel of a fixed width to its widest text, as shown.
  void FitStatusPanels();
  void BuildDialogs();
  void ConnectEditor();
  void ReserveMenuShortcuts();
  // An action of the window whose trigger runs `handler` under Guard.
  QAction* MakeAction(const char* name, const QString& text, const QIcon& picture,
                      void (TForm_Main::*handler)());

  void FormCreate();
  void FormShow();
  // Returns false when the window is to stay open.
  bool FormClose();

  // The document's display: the caption and the path panel, the caret panel.
  void SetFileName(const std::string& name);
  void UpdateCaretPos();
  // Editor notifications.
  void REdit_MainChange();
  void REdit_MainKeyDown();
  void EditorClick();
  // The editor's right-click menu, at a point of its viewport.
  void REdit_MainContextPopup(const QPoint& position);

  // What the user is about to do when the close question is asked.
  enum class Leaving { kClosing, kContinuing };
  // Before unsaved changes would be thrown away: the close question. True
  // when the caller may go on: nothing was unsaved, "いいえ(&N)" discards the
  // changes, or "はい(&Y)" saved them through the Save command.
  bool SaveOrDiscardChanges(Leaving leaving);
  // True when `path` is the document's own file and another program has
  // changed it (or deleted and recreated it) since the document last loaded
  // or saved it.
  bool ChangedByOthers(const std::string& path) const;
  // The document file's text, read and checked under the hourglass.
  LoadedEditorText ReadDocument(const std::string& path);
  // The steps of OpenFile once the file is read and the close question
  // answered: the text into the editor, the caption, path and history.
  void ShowLoadedFile(const std::string& path, const LoadedEditorText& loaded);
  void SaveFile(const std::string& path);

  // The search: from the end of the selection, selecting and scrolling to
  // the occurrence found; false when there is none.
  bool SearchNext(const std::string& findText, SearchOptions options);
  void ScrollCaretToTop();
  // One search with a dialog's text and options; the not-found message
  // when there is no occurrence.
  void FindWithDialog(const FindReplaceDialogBase& dialog);
  // The dialogs' buttons.
  void FindDialogFind();
  void ReplaceDialogFind();
  void ReplaceDialogReplace();

  // The document for its recovery copy while it has unsaved changes.
  std::optional<DocumentSnapshot> RecoverySnapshot() const;
  // Asks about each copy left by a window that ended without its close,
  // one after another: the first the user keeps comes back in this window,
  // each further one in a window of its own (copyStarter_), started once
  // every question is answered. True when one came back here.
  bool OfferRecoveryCopies();
  // The copy's text into the editor as a modified document under its file
  // name, with its caret and view.
  void RestoreRecoveryCopy(const RecoveryCopy& copy);
  // Tells the user that copies stopped being written, and why, or that they
  // are written again, without taking the keyboard from the editor.
  void TellRecoveryProtection();

  void LoadSettings();
  void SaveSettings();
  void ApplyEditorFont();
  void StoreHistoryPosition();
  void BuildHistoryMenus();
  void RebuildHistoryMenus();
  // Puts the opened path at the top of the history and brings back the
  // view line and caret remembered for it.
  void AddHistoryAndRestorePosition(const std::string& path);
  // A recent-file item of either history menu.
  void Act_Reopen_FilePathExecute(const QAction* sender);

  // Runs one handler; an error it raises is shown in the error box.
  void Guard(const std::function<void()>& handler);
  // The error box and ShowMessage. The box stands over the window the user
  // was working in, and afterwards the focus goes back there: to the find
  // field of the find or replace dialog, its text selected, or to the editor.
  void ShowError(const std::exception& error);
  void ShowInformation(const QString& text);
  FindReplaceDialogBase* ActiveSearchDialog() const;
  void ReturnFocus(FindReplaceDialogBase* dialog);

  ModalUi& ui_;
  std::string executablePath_;
  std::vector<std::string> arguments_;
  bool shown_ = false;

  std::string FileName_;
  bool Modified_ = false;
  // What the caret panel was last worked out from: the selection's end and
  // the editor's text version.
  struct CaretShown {
    int position;
    unsigned textVersion;
    bool operator==(const CaretShown&) const = default;
  };
  std::optional<CaretShown> caretShown_;
  // A caret move is waiting to be shown in the caret panel.
  bool caretFollowPending_ = false;
  // The line and column the caret panel shows.
  int caretLine_ = 0;
  int caretColumn_ = 0;
  // The document's file as last loaded or saved; nothing when untitled.
  std::optional<FileIdentity> DocumentFileIdentity_;
  std::string IniPath_;
  // False when the settings file could not be read at start: the close then
  // leaves it as it is.
  bool settingsReadable_ = true;
  std::string openDialogFolder_;
  std::string saveDialogFolder_;
  TFont FontDialogFont_;
  FileHistory History_;
  WidgetPlacement* Placement_ = nullptr;
  RecoveryKeeper* Recovery_ = nullptr;
  RecoveryNotice* RecoveryNotice_ = nullptr;  // made when first needed
  CopyStarter copyStarter_;
  std::optional<CopyHandover> handedOver_;
  KeyboardToolBar* ToolBarKeys_ = nullptr;
  FindDialog* FindDialog_ = nullptr;
  ReplaceDialog* ReplaceDialog_ = nullptr;
};
