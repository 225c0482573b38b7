#pragma once
// Qt's file dialog keeps the widths its columns had, whatever they show
// next: a size column cut to "117…KiB" once the file type changes, a name
// column cut with width left empty beside it at scale 2. This keeps them
// fitted instead.

class QFileDialog;

// Keeps `dialog`'s list of files as wide as what it shows, after every
// folder, file type and size of the dialog: the size, type and date columns
// as wide as their widest text, the name column as wide as the rest of the
// list, or as its own widest name when that is wider. After each folder or
// file type the dialog widens, up to its screen's width, so that no name
// and no place of its side bar is cut.
void FitFileDialogToContents(QFileDialog& dialog);
