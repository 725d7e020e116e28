#pragma once

#include "Clipboard.h"
#include "PictureClipboard.h"

class QtClipboard final : public Clipboard, public PictureClipboard {
public:
    void setText(const QString& text) override;
    void SetPicture(const QImage& picture) override;
};
