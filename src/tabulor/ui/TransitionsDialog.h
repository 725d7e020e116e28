#pragma once

#include "EventSequences.h"
#include "TransitionReport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
struct TabulorContext;

// The transitions between the events of the recordings chosen in the records list: the lag, without
// repeats and per recording (the table follows them at once), and a button that puts the table on the
// clipboard as "Создать таблицу" does.
class TransitionsDialog : public QDialog {
    Q_OBJECT
public:
    TransitionsDialog(EventSequences sequences, TabulorContext& context, QWidget* mainWindow);

    const QString& text() const { return m_text; }
    QSpinBox* lagBox() const { return m_lag; }
    QCheckBox* noRepeatsBox() const { return m_noRepeats; }
    QCheckBox* perRecordingBox() const { return m_perRecording; }
    QTableWidget* table() const { return m_table; }
    QPushButton* copyButton() const { return m_copy; }
    QLabel* copiedLabel() const { return m_copied; }

private:
    void Recompute();
    void Copy();

    EventSequences m_sequences;
    TabulorContext& m_context;
    QString m_text;
    QSpinBox* m_lag;
    QCheckBox* m_noRepeats;
    QCheckBox* m_perRecording;
    QTableWidget* m_table;
    QPushButton* m_copy;
    QPushButton* m_close;
    QLabel* m_copied;
};
