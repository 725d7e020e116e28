/*
 * Builds the transitions dialog and keeps its table, its copy text and its diagram in step with
 * the lag, repeat, per-recording and threshold controls. Each control change calls Recompute.
 * Recompute rebuilds the text from the stored sequences, shows it in the table and redraws the
 * diagram from a pooled block. The copy button reads m_text when clicked, so it copies the text of
 * the latest Recompute.
 */
#include "TransitionsDialog.h"

#include "AgreementTexts.h"
#include "AnalysisTexts.h"
#include "Clipboard.h"
#include "ModelTexts.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorLook.h"
#include "TextTable.h"
#include "TransitionDiagramView.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace TabulorLook;

namespace {

constexpr int kLargestLag = 20;
constexpr int kTableWidth = 744;

TransitionDiagramWords DiagramWords(const TabulorContext& context) {
    const auto text = [&context](const TabulorText& t) { return Translated(context.language, t); };
    using namespace AnalysisTexts;
    return {text(DiagramAllRecordings), text(DiagramOneRecording), text(DiagramMoreOften),
            text(DiagramLessOften),     text(DiagramAsOften),      text(DiagramArrowWidth),
            text(DiagramNodeArea)};
}

} // namespace

TransitionsDialog::TransitionsDialog(EventSequences sequences, TabulorContext& context, QWidget* mainWindow)
    : QDialog(mainWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sequences(std::move(sequences)), m_context(context) {
    const auto text = [&context](const TabulorText& t) { return Translated(context.language, t); };
    const Skin& skin = context.skin;
    setObjectName(QStringLiteral("Transitions"));
    setWindowTitle(text(AnalysisTexts::TransitionsCaption));
    // The size is fixed first, since the table, the diagram and the button row are placed from
    // height() and width().
    setFixedSize(1200, 520);
    setFont(Font(9));
    SetColours(*this, skin.SkinColor(WindowBackground), skin.SkinColor(LightText));

    Caption(text(AnalysisTexts::TransitionsLag), this, {8, 10, 150, 22});
    m_lag = new QSpinBox(this);
    m_lag->setObjectName(QStringLiteral("TransitionsLag"));
    m_lag->setRange(1, kLargestLag);
    m_lag->setGeometry(160, 10, 60, 22);
    m_noRepeats = new QCheckBox(text(AnalysisTexts::TransitionsNoRepeats), this);
    m_noRepeats->setObjectName(QStringLiteral("TransitionsNoRepeats"));
    m_noRepeats->setGeometry(240, 10, 150, 22);
    m_perRecording = new QCheckBox(text(AnalysisTexts::TransitionsPerRecording), this);
    m_perRecording->setObjectName(QStringLiteral("TransitionsPerRecording"));
    m_perRecording->setGeometry(400, 10, 180, 22);
    Caption(text(AnalysisTexts::TransitionsThreshold), this, {kTableWidth + 16, 10, 130, 22});
    m_threshold = new QDoubleSpinBox(this);
    m_threshold->setObjectName(QStringLiteral("TransitionsThreshold"));
    // The threshold goes only to the diagram; the table's text does not use it.
    m_threshold->setRange(0.01, 1);
    m_threshold->setSingleStep(0.05);
    m_threshold->setValue(kDefaultMinProbability);
    m_threshold->setGeometry(kTableWidth + 150, 10, 70, 22);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("TransitionsTable"));
    // The table runs from 42 to 476 of the 520-pixel height, leaving the bottom for the button row
    // that AddTableTextButtons puts 36 pixels above the bottom edge.
    m_table->setGeometry(8, 42, kTableWidth, height() - 86);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_table->setWordWrap(false);
    SetColours(*m_table, skin.SkinColor(ListBackground), Qt::black);

    m_diagram = new TransitionDiagramView(this);
    m_diagram->setObjectName(QStringLiteral("TransitionsDiagram"));
    // The diagram starts 16 pixels right of the table and is 1200 - 744 - 24 = 432 wide, ending 8
    // pixels short of the edge.
    m_diagram->setGeometry(kTableWidth + 16, 42, width() - kTableWidth - 24, height() - 86);

    const TableTextButtons buttons =
        AddTableTextButtons(*this, context, QStringLiteral("Transitions"),
                            Translated(context.language, AgreementTexts::Copied), [this] { return m_text; });
    m_copy = buttons.copy;
    m_copied = buttons.copied;
    m_close = buttons.close;

    connect(m_lag, &QSpinBox::valueChanged, this, &TransitionsDialog::Recompute);
    connect(m_noRepeats, &QCheckBox::toggled, this, &TransitionsDialog::Recompute);
    connect(m_perRecording, &QCheckBox::toggled, this, &TransitionsDialog::Recompute);
    connect(m_threshold, &QDoubleSpinBox::valueChanged, this, &TransitionsDialog::Recompute);
    if (mainWindow)
        move(mainWindow->geometry().center() - rect().center());
    // Fills the table and the diagram at once; every widget Recompute touches, the copied label
    // among them, exists by now.
    Recompute();
    m_copy->setFocus();
}

void TransitionsDialog::Recompute() {
    const TransitionOptions options{m_lag->value(), m_noRepeats->isChecked(), m_perRecording->isChecked()};
    m_text = TransitionsText(m_sequences, options);
    // The copied note is cleared so it does not claim the new text is already on the clipboard.
    m_copied->clear();
    ShowTextInTable(*m_table, m_text);

    // One diagram of a handful of recordings says more than as many small ones side by side.
    TransitionOptions pooled = options;
    // The diagram pools the recordings whatever the per-recording box says, while the table
    // follows the box.
    pooled.perRecording = false;
    const TransitionBlock block = TransitionBlocks(m_sequences, pooled).front();
    const TransitionDiagramWords words = DiagramWords(m_context);
    m_diagram->SetDiagram(TransitionDiagram(m_sequences.names, block,
                                            TransitionDiagram::Title(block, false, words), words,
                                            m_threshold->value()));
}
