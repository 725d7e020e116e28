#pragma once

class QImage;

// The desktop clipboard as a way out for pictures, to paste into a document or a report.
class PictureClipboard {
public:
    virtual ~PictureClipboard() = default;
    // Replaces the clipboard's content by the picture.
    virtual void SetPicture(const QImage& picture) = 0;
};
