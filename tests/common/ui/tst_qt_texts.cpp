/*
 * Loads Qt's Russian translations into the application. Then checks that standard message-box
 * buttons and the labels of Qt's own file dialog come out in Russian.
 */
#include "QtRussianTexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Qt's own texts (standard buttons, the file dialogs) in Russian, from Debian's translations.
class TestQtTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every later check depends on this, so the whole case fails here if the translations cannot
    // be loaded.
    void initTestCase() { QVERIFY2(LoadQtRussianTexts(*qApp), "qt6-translations-l10n is not installed"); }

    void standardButtonsAreRussian() {
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        // The ampersand is removed because the button text may carry a mnemonic marker.
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Да"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Нет"));
    }

    void fileDialogIsRussian() {
        QFileDialog dialog(nullptr, QString(), QDir::tempPath());
        // The non-native dialog is needed so that its labels are Qt widgets that can be found by
        // object name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        QVERIFY(lookIn && fileName);
        // Looks for any Cyrillic letter, not an exact phrase.
        for (const QLabel* label : {lookIn, fileName})
            QVERIFY2(label->text().contains(QRegularExpression(QStringLiteral("[а-яА-Я]"))),
                     qPrintable(label->text()));
    }
};

QTEST_MAIN(TestQtTexts)
#include "tst_qt_texts.moc"
