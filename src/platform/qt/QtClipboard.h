#pragma once

#include "Clipboard.h"
#include "PictureClipboard.h"

class QtClipboard final : public Clipboard, public PictureClipboard {
public:
    void setText(const QString& text) override;
    void setPicture(const QImage& picture) override;
};
