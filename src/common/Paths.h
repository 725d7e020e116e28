#pragma once

#include <QString>
#include <QStringView>

// Path and text helpers. Paths use "/"; a folder is handed on with a trailing separator.

// text + "/" unless text is empty or already ends with "/".
QString WithTrailingSeparator(const QString& path);
// The text after the last "/" (all of it when there is none).
QString FileNameOf(const QString& path);
// The text before the last "/", without it (empty when there is none).
QString FolderOf(const QString& path);
// The text before the last "."; unchanged when there is no ".".
QString WithoutExtension(const QString& path);
// The text before the first NUL character, or all of it.
QString CutAtNul(const QString& text);
// The text without its trailing blanks.
QString TrimmedRight(const QString& text);
// The file name + extension (with its dot) in the folder, the extension matched without regard to case
// (lists copied from Windows are often "Test.KEY"); folder/name.extension when there is no such file.
QString FileWithExtension(const QString& folder, const QString& name, const QString& extension);
