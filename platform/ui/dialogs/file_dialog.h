#pragma once
// The open and save dialogs: Qt's own file dialog, in Japanese, made to
// behave as the Windows one the program was written for, on paths that are
// the file system's bytes.

#include <QFileDialog>
#include <QString>
#include <optional>
#include <string>

#include "platform/ui/dialogs/modal_ui.h"

// Runs the dialog `request` describes, modally. A name typed without an
// extension gets the one of the file type chosen (the request's default
// under a type of every file); a typed name that names a folder as typed
// enters it, and in the open dialog one that names a file opens it. The
// save dialog refuses a name in a folder that does not exist and asks
// before replacing a file. The folder and name of the request come back as
// their own bytes (DialogPaths). The path chosen; nothing when cancelled.
std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode);

// A file dialog filter as Qt takes it: the entry "description (patterns)"
// is shown as it stands, and the pattern "*.*" matches every file, as it
// does on Windows, names without an extension included.
QString QtNameFilter(const QString& entry);
