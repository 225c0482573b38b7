/*
 * Finds the family name Qt lists for a font that fontconfig knows by any of its names.
 * InstalledFamilyNames asks fontconfig for every installed font carrying `name` and gathers all
 * the family names of those fonts. ListedFamilyName then matches each of those names against Qt's
 * family list.
 */
#include "platform/ui/font_family_names.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <memory>

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

}  // namespace

QStringList InstalledFamilyNames(const QString& name) {
  const QByteArray utf8 = name.toUtf8();
  const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)));
  // If fontconfig cannot create the pattern or the object set, the result is an empty list.
  if (!pattern || !objects) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
  // Lists the fonts that have `name` among their family names.
  const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
      FcFontList(nullptr, pattern.get(), objects.get()));
  QStringList names;
  if (!fonts) return names;
  for (int font = 0; font < fonts->nfont; ++font) {
    FcChar8* value = nullptr;
    // A font may carry several family names at indices 0, 1 and so on. The loop reads them until
    // fontconfig finds nothing at the next index.
    for (int index = 0;
         FcPatternGetString(fonts->fonts[font], FC_FAMILY, index, &value) == FcResultMatch;
         ++index) {
      names << QString::fromUtf8(reinterpret_cast<const char*>(value));
    }
  }
  // Fonts of one family repeat the same names, so duplicates are dropped and the first-seen order
  // is kept.
  names.removeDuplicates();
  return names;
}

QString ListedFamilyName(const QString& name) {
  const QStringList listed = QFontDatabase::families();
  // The order of the installed names decides: the first one Qt lists wins and is returned as Qt
  // spells it. When none is listed, the result is an empty string.
  for (const QString& candidate : InstalledFamilyNames(name)) {
    for (const QString& family : listed)
      if (family.compare(candidate, Qt::CaseInsensitive) == 0) return family;
  }
  return {};
}
