#include "QtSoundDevice.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtSoundDevice::QtSoundDevice() = default;
QtSoundDevice::~QtSoundDevice() = default;

bool QtSoundDevice::open(const QString& path) {
    close();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return false;
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return true;
}

void QtSoundDevice::SeekToStart() {
    // A sound effect always plays from its start; stopping it is the rewind.
    if (m_effect)
        m_effect->stop();
}

void QtSoundDevice::Play() {
    if (m_effect)
        m_effect->play();
}

bool QtSoundDevice::Loading() const {
    return m_effect && m_effect->status() == QSoundEffect::Loading;
}

void QtSoundDevice::close() {
    if (m_effect)
        m_effect->stop();
    m_effect.reset();
}
