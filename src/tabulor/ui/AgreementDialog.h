#pragma once

#include "Agreement.h"
#include "ObserverPair.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;
struct TabulorContext;

// How well two observers agree on the two recordings chosen in the records list: the agreement table,
// the time unit and the tolerance (the table follows them at once), and a button that puts the table
// on the clipboard as "Создать таблицу" does.
class AgreementDialog : public QDialog {
    Q_OBJECT
public:
    // settings: those of the last comparison, changed here for the next one.
    AgreementDialog(ObserverPair pair, AgreementSettings& settings, TabulorContext& context,
                    QWidget* mainWindow);

    const QString& text() const { return m_text; }
    QDoubleSpinBox* binBox() const { return m_bin; }
    QDoubleSpinBox* toleranceBox() const { return m_tolerance; }
    QTableWidget* table() const { return m_table; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* copiedLabel() const { return m_copied; }

private:
    void Recompute();

    ObserverPair m_pair;
    AgreementSettings& m_settings;
    TabulorContext& m_context;
    QString m_text;
    QDoubleSpinBox* m_bin;
    QDoubleSpinBox* m_tolerance;
    QTableWidget* m_table;
    QPushButton* m_copy;
    QPushButton* m_close;
    QLabel* m_copied;
};
