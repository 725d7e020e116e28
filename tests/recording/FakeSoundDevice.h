#pragma once

#include "SoundDevice.h"

#include <QFileInfo>
#include <QStringList>

// Writes down every command the sound service sends, by its first word and file name.
struct FakeSoundDevice final : SoundDevice {
    QStringList commands;
    bool open(const QString& path) override {
        commands << u"open "_qs + QFileInfo(path).fileName();
        return true;
    }
    void SeekToStart() override { commands << u"seek"_qs; }
    void Play() override { commands << u"play"_qs; }
    void close() override { commands << u"close"_qs; }
};
