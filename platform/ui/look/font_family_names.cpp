/*
 * Lists every installed font's family names from fontconfig once and files each font's names under
 * a key made from each of them, so any one name leads to all of them. ListedFamilyName then looks
 * those names up in Qt's family list, with foundry suffixes folded away, trying the asked name
 * first.
 */
#include "platform/ui/look/font_family_names.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace {

// These let unique_ptr release each fontconfig object on every return path.
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

// A family name as fontconfig compares it: without case and blanks.
QString FamilyKey(const QString& name) {
  // For example, "DejaVu Serif" and "dejavuserif" give the same key.
  QString key = name.toCaseFolded();
  key.remove(QLatin1Char(' '));
  return key;
}

// All names of each installed family, by each of them.
QHash<QString, QStringList> FamiliesByName() {
  QHash<QString, QStringList> families;
  const std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
  // Asks only for the family property; the null pointer cast to char* ends the variadic list.
  const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)));
  // A failed creation or listing leaves the map empty, so every lookup then finds nothing.
  if (!all || !objects) return families;
  const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
      FcFontList(nullptr, all.get(), objects.get()));
  if (!fonts) return families;
  for (int font = 0; font < fonts->nfont; ++font) {
    QStringList names;
    FcChar8* value = nullptr;
    // A font can carry several family names, one per index, read until no more match.
    for (int index = 0;
         FcPatternGetString(fonts->fonts[font], FC_FAMILY, index, &value) == FcResultMatch;
         ++index) {
      names << QString::fromUtf8(reinterpret_cast<const char*>(value));
    }
    // Each name's entry gathers the names of every font that carries it, each once; a subfamily
    // font therefore adds its names to its parent family's entry.
    for (const QString& name : names) {
      QStringList& known = families[FamilyKey(name)];
      for (const QString& other : names)
        if (!known.contains(other)) known << other;
    }
  }
  return families;
}

}  // namespace

QStringList InstalledFamilyNames(const QString& name) {
  // Fonts are not installed while the program runs: listed once.
  static const QHash<QString, QStringList> families = FamiliesByName();
  return families.value(FamilyKey(name));
}

QStringList ListedFamilies() {
  // A trailing bracketed foundry, such as " [urw]".
  static const QRegularExpression foundry(QStringLiteral(" \\[[^\\[\\]]*\\]$"));
  QStringList families;
  for (QString family : QFontDatabase::families()) {
    QString alone = family;
    alone.remove(foundry);
    // The bare name is used only when Qt also knows it; otherwise the bracketed form stays.
    if (alone != family && QFontDatabase::hasFamily(alone)) family = alone;
    if (!families.contains(family)) families << family;
  }
  return families;
}

QString ListedFamilyName(const QString& name) {
  // The name itself first: a font of a subfamily ("DejaVu Serif Condensed")
  // carries its family's name too.
  QStringList candidates = InstalledFamilyNames(name);
  // Stable, so the other names keep fontconfig's order behind the asked one.
  std::stable_partition(candidates.begin(), candidates.end(), [&name](const QString& candidate) {
    return FamilyKey(candidate) == FamilyKey(name);
  });
  const QStringList listed = ListedFamilies();
  for (const QString& candidate : candidates) {
    for (const QString& family : listed)
      if (family.compare(candidate, Qt::CaseInsensitive) == 0) return family;
  }
  return {};
}
