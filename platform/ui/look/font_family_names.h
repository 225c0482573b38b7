#pragma once
// An installed font family found by any of its names. Fontconfig knows a
// family by its own name and by the names its font gives it in other
// languages ("IPAMincho" is also 「IPA明朝」), and Qt lists it by the one that
// suits the user's locale: 「IPA明朝」 under ja_JP, "IPAMincho" under C.

#include <QString>
#include <QStringList>

// Every name of the installed family that `name` names (compared as
// fontconfig does, without case and blanks), `name` itself among them only
// when it is one; empty when no installed font has that name.
QStringList InstalledFamilyNames(const QString& name);

// The installed families, each once, by the name Qt lists it by. Qt lists a
// family that fonts of several foundries make once for each of them ("C059
// [urw]", "C059 [UKWN]"); here it is listed once, by the family's name
// alone, which chooses it as well.
QStringList ListedFamilies();

// The name ListedFamilies gives the installed family that `name` names;
// empty when no installed font has that name.
QString ListedFamilyName(const QString& name);
