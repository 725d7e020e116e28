#pragma once

#include <QString>

// One wave file at a time on the sound output: opened, rewound, played, closed. Every call returns at
// once; a file that cannot be opened or a machine without sound output stays silent without an error.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Opens the wave file at `path` in place of whatever was open; false when it cannot be read.
    virtual bool open(const QString& path) = 0;
    // Sets the open file back to its start (stopping it when it plays).
    virtual void SeekToStart() = 0;
    // Plays the open file; returns at once while it plays.
    virtual void Play() = 0;
    // Stops and forgets the open file.
    virtual void close() = 0;
};
