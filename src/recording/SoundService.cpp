#include "SoundService.h"

#include "SoundDevice.h"

#include <QFileInfo>

void SoundService::SetSoundWindow(std::uintptr_t window) {
    // The same owner again keeps the file open, so its next play only rewinds it.
    if (m_soundWindow != 0 && m_soundWindow != window)
        CloseSound();
    m_soundWindow = window;
}

void SoundService::OpenOrRewindSound(const QString& path) {
    if (!m_openSoundFile.isEmpty() && m_openSoundFile == path) {
        m_device.SeekToStart();
        return;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    CloseSound();
    m_openSoundFile = path;
    m_device.open(path);
}

void SoundService::PlaySound() {
    if (!m_openSoundFile.isEmpty())
        m_device.Play();
}

void SoundService::CloseSound() {
    m_device.close();
    m_openSoundFile.clear();
}
