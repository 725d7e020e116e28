#pragma once

#include "SoundDevice.h"

#include <memory>

class QSoundEffect;

// Qt Multimedia's sound effect player: loads the wave file in the background and plays it without
// blocking. With no audio device it loads and stays silent.
class QtSoundDevice final : public SoundDevice {
public:
    QtSoundDevice();
    ~QtSoundDevice() override;

    bool open(const QString& path) override;
    void SeekToStart() override;
    void Play() override;
    void close() override;

    // The wave file is still being read in the background. Qt's loader thread must be done before the
    // application object goes away, or it may touch it while it is destroyed.
    bool Loading() const;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};
