// The editor font and the About box.
#include <QFontMetricsF>

#include "about/version.h"
#include "app/unit_main.h"
#include "platform/ui/dialogs/modal_ui.h"
#include "platform/ui/editor/rich_edit.h"
#include "platform/ui/look/font_mapping.h"

void TForm_Main::ApplyEditorFont() {
  REdit_Main->SetEditorFont(WithInstalledFamily(ToQFont(FontDialogFont_)),
                            ToQColor(FontDialogFont_.Color, palette()));
  // Tab stops every four average character widths of the font in use, so
  // tab-separated columns stay apart at every size.
  REdit_Main->setTabStopDistance(4 * QFontMetricsF(REdit_Main->font()).averageCharWidth());
}

void TForm_Main::TBtn_FontClick() {
  // The dialog's font always equals the editor's, so it opens on the font in use.
  TFont choice = FontDialogFont_;
  if (!ui_.ChooseFont(this, choice)) return;
  FontDialogFont_ = choice;
  ApplyEditorFont();
}

void TForm_Main::TBtn_VersionClick() {
  ShowVersionBox(ui_, this, QStringLiteral("Version 1.02.00"),
                 QStringLiteral("2003.04.03\r\n\r\nFarrowgate"));
}
