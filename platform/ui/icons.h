#pragma once
// The pictures of the tool bar and the menus, and the program's own icon,
// drawn from the SVG files in the resources.

#include <QIcon>

// ImageList_Main: 0 exit, 1 new, 2 open, 3 save, 4 save as, 5 find,
// 6 replace, 7 font, 8 version. Throws std::out_of_range for other indices.
QIcon MainImage(int index);

// ImageList_Edit: 0 cut, 1 copy, 2 paste, 3 delete, 4 find, 5 replace.
// Throws std::out_of_range for other indices.
QIcon EditImage(int index);

// The window and application icon: a quill on a page.
QIcon AppIcon();
