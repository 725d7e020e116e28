#pragma once

#include <QString>

#include <cstdint>

class SoundDevice;

// The one sound of the program (time limit, options dialog, timer table): a wave file stays open between
// plays, so a second play of the same file only rewinds it. A missing file or a silent machine plays
// nothing and says nothing.
class SoundService {
public:
    explicit SoundService(SoundDevice& device) : m_device(device) {}

    // The window the sound belongs to; another owner closes the sound of the previous one.
    void SetSoundWindow(std::uintptr_t window);
    void OpenOrRewindSound(const QString& path);
    void PlaySound();
    void CloseSound();

    const QString& openSoundFile() const { return m_openSoundFile; }

private:
    SoundDevice& m_device;
    QString m_openSoundFile;
    std::uintptr_t m_soundWindow = 0;
};
