// The window, the editor and the About box draw with the fonts that stand for
// their Windows faces whatever names the locale gives the installed fonts
// (the suite runs under ja_JP.UTF-8 as well as C.UTF-8).
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>
#include <QRawFont>

#include "about/version.h"
#include "platform/ui/look/font_family_names.h"
#include "support/ui/main_window_fixture.h"

namespace {

// The file, links resolved, of the installed font of family `family` whose
// file is called `fileName`; empty when there is none.
QString InstalledFontFile(const QString& family, const QString& fileName) {
  const QByteArray utf8 = family.toUtf8();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr));
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  QString found;
  for (int i = 0; fonts && i < fonts->nfont && found.isEmpty(); ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    const QFileInfo info(QString::fromUtf8(reinterpret_cast<const char*>(file)));
    if (QFileInfo(info.canonicalFilePath()).fileName() == fileName)
      found = info.canonicalFilePath();
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// True when Qt draws `font` from the font file `path`: the two carry the same
// naming and header tables.
bool DrawnFrom(const QFont& font, const QString& path) {
  const QRawFont drawn = QRawFont::fromFont(font);
  const QRawFont file(path, 16);
  return drawn.isValid() && file.isValid() && drawn.fontTable("name") == file.fontTable("name") &&
         drawn.fontTable("head") == file.fontTable("head");
}

class WindowFontsTest : public MainWindowTest {};

TEST_F(WindowFontsTest, WindowUsesIpaGothicAndTheEditorIpaMincho) {
  TForm_Main& window = Start();
  const struct {
    const char* what;
    QFont font;
    const char* family;
    const char* file;
  } cases[] = {
      {"window", window.font(), "IPAGothic", "ipag.ttf"},
      {"status panel", window.StatusPanels[0]->font(), "IPAGothic", "ipag.ttf"},
      {"editor", window.REdit_Main->font(), "IPAMincho", "ipam.ttf"},
  };
  for (const auto& c : cases) {
    const QString file = InstalledFontFile(c.family, c.file);
    ASSERT_FALSE(file.isEmpty()) << c.file << " is not installed";
    EXPECT_TRUE(InstalledFamilyNames(c.family).contains(QFontInfo(c.font).family()))
        << c.what << ": " << QFontInfo(c.font).family().toStdString();
    EXPECT_TRUE(DrawnFrom(c.font, file)) << c.what << " is not drawn from " << c.file;
  }
}

TEST(AboutBoxFonts, TimesNewRomanIsABoldProportionalSerif) {
  TFormVersion box;
  QStringList serifs;
  for (const char* name : {"Liberation Serif", "DejaVu Serif", "FreeSerif"})
    serifs += InstalledFamilyNames(QString::fromUtf8(name));
  ASSERT_FALSE(serifs.isEmpty()) << "no proportional serif installed";
  for (QWidget* widget :
       {static_cast<QWidget*>(box.Panel1), static_cast<QWidget*>(box.Memo_Message)}) {
    const QFontInfo info(widget->font());
    EXPECT_TRUE(serifs.contains(info.family()))
        << widget->objectName().toStdString() << ": " << info.family().toStdString();
    EXPECT_TRUE(info.bold()) << widget->objectName().toStdString();
    const QFontMetrics metrics(widget->font());
    EXPECT_LT(metrics.horizontalAdvance(QStringLiteral("iiii")),
              metrics.horizontalAdvance(QStringLiteral("MMMM")))
        << widget->objectName().toStdString() << " is of fixed pitch";
  }
}

}  // namespace
