/*
 * Loads Qt's Russian translation from Qt's translations folder and installs it, owned by the
 * application; if loading fails, the translator is deleted.
 */
#include "QtRussianTexts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool LoadQtRussianTexts(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}
