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

// The name Qt lists (QFontDatabase::families) for the installed family that
// `name` names; empty when no installed font has that name.
QString ListedFamilyName(const QString& name);
