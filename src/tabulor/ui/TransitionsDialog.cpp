#include "TransitionsDialog.h"

#include "AgreementTexts.h"
#include "AnalysisTexts.h"
#include "Clipboard.h"
#include "ModelTexts.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorLook.h"
#include "TextTable.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace TabulorLook;

namespace {

constexpr int kLargestLag = 20;

} // namespace

TransitionsDialog::TransitionsDialog(EventSequences sequences, TabulorContext& context, QWidget* mainWindow)
    : QDialog(mainWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sequences(std::move(sequences)), m_context(context) {
    const auto text = [&context](const TabulorText& t) { return Translated(context.language, t); };
    const Skin& skin = context.skin;
    setObjectName(QStringLiteral("Transitions"));
    setWindowTitle(text(AnalysisTexts::TransitionsCaption));
    setFixedSize(760, 480);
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

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("TransitionsTable"));
    m_table->setGeometry(8, 42, width() - 16, height() - 86);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_table->setWordWrap(false);
    SetColours(*m_table, skin.SkinColor(ListBackground), Qt::black);

    m_copy = TextButton(text(AgreementTexts::Copy), skin, this, {8, height() - 36, 200, 26});
    m_copy->setObjectName(QStringLiteral("TransitionsCopy"));
    m_copied = Caption(QString(), this, {216, height() - 36, 330, 26});
    m_copied->setObjectName(QStringLiteral("TransitionsCopied"));
    m_close = TextButton(text(AgreementTexts::Close), skin, this, {width() - 108, height() - 36, 100, 26});
    m_close->setObjectName(QStringLiteral("TransitionsClose"));

    connect(m_lag, &QSpinBox::valueChanged, this, &TransitionsDialog::Recompute);
    connect(m_noRepeats, &QCheckBox::toggled, this, &TransitionsDialog::Recompute);
    connect(m_perRecording, &QCheckBox::toggled, this, &TransitionsDialog::Recompute);
    connect(m_copy, &QPushButton::clicked, this, &TransitionsDialog::Copy);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    if (mainWindow)
        move(mainWindow->geometry().center() - rect().center());
    Recompute();
    m_copy->setFocus();
}

void TransitionsDialog::Recompute() {
    m_text =
        TransitionsText(m_sequences, {m_lag->value(), m_noRepeats->isChecked(), m_perRecording->isChecked()});
    m_copied->clear();
    ShowTextInTable(*m_table, m_text);
}

void TransitionsDialog::Copy() {
    m_context.clipboard.setText(m_text);
    m_copied->setText(Translated(m_context.language, AgreementTexts::Copied));
}
