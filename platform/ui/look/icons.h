#pragma once
// The pictures of the tool bar and the menus, and the program's own icon,
// drawn from the SVG files in the resources.

#include <QIcon>

// The pictures of ImageList_Main, by index.
enum MainPicture : int {
  kExitPicture,
  kNewPicture,
  kOpenPicture,
  kSavePicture,
  kSaveAsPicture,
  kFindPicture,
  kReplacePicture,
  kFontPicture,
  kVersionPicture,
};

// The pictures of ImageList_Edit, by index; its find and replace pictures are
// the same drawings as ImageList_Main's.
enum EditPicture : int {
  kCutPicture,
  kCopyPicture,
  kPastePicture,
  kDeletePicture,
  kEditFindPicture,
  kEditReplacePicture,
};

// A picture of ImageList_Main (a MainPicture). Throws std::out_of_range for
// other indices.
QIcon MainImage(int index);

// A picture of ImageList_Edit (an EditPicture). Throws std::out_of_range for
// other indices.
QIcon EditImage(int index);

// The window and application icon: a quill on a page.
QIcon AppIcon();
