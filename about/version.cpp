/*
 * The About box shows the program's name, a version line and a centred message, laid out at fixed
 * pixel positions in a dialog of fixed size. The caller fills VersionText and MessageText after
 * construction. showEvent copies them into the label and memo at each showing, so values set any
 * time before the box is shown appear. The OK button accepts the dialog. ShowVersionBox makes a
 * box, fills it, runs it modally through ModalUi and releases it afterwards.
 */
#include "about/version.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <memory>

#include "platform/ui/dialogs/modal_ui.h"
#include "platform/ui/dialogs/qt_modal_ui.h"
#include "platform/ui/look/icons.h"
#include "platform/ui/look/readable_colour.h"

namespace {

// Sizes are given in pixels, not points, so each text keeps the height the fixed layout below was
// measured for.
QFont PixelFont(const QString& family, int pixelHeight, bool bold = false, bool italic = false) {
  QFont font(family);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Releases a box once the events already queued for it have been handled.
struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

}  // namespace

TFormVersion::TFormVersion(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormVersion");
  setWindowTitle(QStringLiteral("バージョン情報"));
  setWindowIcon(AppIcon());
  // Every child below is placed by absolute geometry inside these 303 by 324 pixels, so a change
  // here means moving them too.
  setFixedSize(303, 324);
  setFont(PixelFont(QStringLiteral("ＭＳ 明朝"), 13));

  Panel1 = new QLabel(QStringLiteral("Quillmere"), this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(45, 30, 211, 56);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);  // lowered outside, raised inside
  Panel1->setFont(PixelFont(QStringLiteral("Times New Roman"), 32, true));

  Label_Version = new QLabel(this);
  Label_Version->setObjectName("Label_Version");
  Label_Version->setGeometry(5, 110, 291, 13);
  Label_Version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label_Version->setFont(PixelFont(QStringLiteral("ＭＳ ゴシック"), 15));

  Memo_Message = new QTextEdit(this);
  Memo_Message->setObjectName("Memo_Message");
  Memo_Message->setGeometry(25, 145, 246, 121);
  Memo_Message->setReadOnly(true);
  Memo_Message->setAccessibleName(QStringLiteral("メッセージ"));
  Memo_Message->setAcceptRichText(false);
  Memo_Message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Memo_Message->setFocusPolicy(Qt::NoFocus);
  Memo_Message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo_Message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo_Message->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  Memo_Message->setFont(PixelFont(QStringLiteral("Times New Roman"), 21, true, true));
  // The message is green, or under a palette whose ground green does not
  // read on, the nearest colour to green that does.
  QPalette memoPalette = Memo_Message->palette();
  memoPalette.setColor(
      QPalette::Text,
      ReadableColour(QColor(0, 128, 0), memoPalette.color(QPalette::Base), kTextContrast));
  Memo_Message->setPalette(memoPalette);

  BitBtn1 =
      new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(105, 290, 91, 26);
  // As the default button, OK is pressed by Enter.
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormVersion::BitBtn1Click);
  BitBtn1->setFocus();
}

void TFormVersion::showEvent(QShowEvent* event) {
  // The texts are filled before the base class shows the box, so its first paint already has them;
  // the box is centred after that.
  FormShow();
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

void TFormVersion::FormShow() {
  Label_Version->setText(VersionText);
  QString lines = MessageText;
  // Each CR LF pair becomes one line break, so "a\r\nb" reaches setPlainText as "a\nb", two
  // centred lines.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Memo_Message->setPlainText(lines);
}

void TFormVersion::BitBtn1Click() {
  // Closes the modal run with the Accepted result.
  accept();
}

void ShowVersionBox(ModalUi& ui, QWidget* parent, const QString& versionText,
                    const QString& messageText) {
  // deleteLater rather than delete lets events still queued for the box after ExecuteDialog
  // returns be handled first, and the box is released on every way out of this function, an
  // exception included.
  const std::unique_ptr<TFormVersion, DeleteLater> box(new TFormVersion(parent));
  box->VersionText = versionText;
  box->MessageText = messageText;
  ui.ExecuteDialog(*box);
}
