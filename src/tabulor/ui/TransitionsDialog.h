#pragma once

#include "EventSequences.h"
#include "TransitionReport.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
struct TabulorContext;
class TransitionDiagramView;

// The transitions between the events of the recordings chosen in the records list: the lag, without
// repeats and per recording (the table follows them at once), and a button that puts the table on the
// clipboard as "Создать таблицу" does. Beside the table, the diagram of all the chosen recordings
// together, its arrows from the least P(j | i) chosen.
class TransitionsDialog : public QDialog {
    Q_OBJECT
public:
    TransitionsDialog(EventSequences sequences, TabulorContext& context, QWidget* mainWindow);

    const QString& text() const { return m_text; }
    QSpinBox* lagBox() const { return m_lag; }
    QCheckBox* noRepeatsBox() const { return m_noRepeats; }
    QCheckBox* perRecordingBox() const { return m_perRecording; }
    QTableWidget* table() const { return m_table; }
    QDoubleSpinBox* thresholdBox() const { return m_threshold; }
    TransitionDiagramView* diagramView() const { return m_diagram; }
    QPushButton* copyButton() const { return m_copy; }
    QLabel* copiedLabel() const { return m_copied; }

private:
    void Recompute();

    EventSequences m_sequences;
    TabulorContext& m_context;
    QString m_text;
    QSpinBox* m_lag;
    QCheckBox* m_noRepeats;
    QCheckBox* m_perRecording;
    QDoubleSpinBox* m_threshold;
    QTableWidget* m_table;
    TransitionDiagramView* m_diagram;
    QPushButton* m_copy;
    QPushButton* m_close;
    QLabel* m_copied;
};
