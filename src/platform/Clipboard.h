#pragma once

#include <QString>

// The desktop clipboard, which is how tables leave the programs for a spreadsheet.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's content by `text`, offered both as UTF-8 and as code page 1251 text
    // (programs that paste only the latter get Cyrillic intact).
    virtual void setText(const QString& text) = 0;
};
