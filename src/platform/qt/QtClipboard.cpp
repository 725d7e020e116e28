#include "QtClipboard.h"

#include "CodePage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

void QtClipboard::setText(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("text/plain;charset=utf-8"), text.toUtf8());
    data->setData(QStringLiteral("text/plain;charset=windows-1251"), ToWindows1251(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

void QtClipboard::SetPicture(const QImage& picture) {
    QGuiApplication::clipboard()->setImage(picture);
}
