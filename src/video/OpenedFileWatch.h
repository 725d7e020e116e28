#pragma once

#include <QString>

// Tells a newly opened video file from the one the player reported before, so each opening gives one
// "Open" line. The player's own captions that stand in for a file ("Media Player Classic…") and an empty
// path (the player closed its file) are remembered but never reported.
class OpenedFileWatch {
public:
    void Seen(const QString& path);
    // The file opened since the last call, once; empty when none.
    QString take();
    // A new player: its first file is new whatever the old one showed.
    void Forget();

private:
    QString m_previous;
    QString m_opened;
};
