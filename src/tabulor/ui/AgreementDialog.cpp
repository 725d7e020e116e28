/*
 * Builds the observer agreement dialog: two seconds boxes for the time unit and the tolerance, a
 * read-only table of the agreement text, and copy and close buttons. Each change to either box
 * runs Recompute. Recompute stores the values as hundredths in the shared settings, asks the
 * observer pair for the text and shows it in the table. The copy button hands over the latest
 * text. The settings are held by reference, so the values chosen outlive the dialog.
 */
#include "AgreementDialog.h"

#include "AgreementTexts.h"
#include "Clipboard.h"
#include "ModelTexts.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorLook.h"
#include "TextTable.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace TabulorLook;

namespace {

// Upper bound of both boxes, in seconds.
constexpr double kLargestSeconds = 3600;

// Seconds typed with a point or a comma, whatever the locale writes, as the command line takes them:
// a Russian spin box would otherwise drop the point of "0.5" and read 5.
class SecondsSpinBox final : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    // The text is rewritten in place before the base check, so the box shows the locale's
    // separator as soon as either one is typed.
    QValidator::State validate(QString& text, int& position) const override {
        const QString point = locale().decimalPoint();
        text.replace(u'.', point).replace(u',', point);
        return QDoubleSpinBox::validate(text, position);
    }
};

// Two decimals match the hundredths that Recompute stores. The range runs from least to
// kLargestSeconds.
QDoubleSpinBox* SecondsBox(double least, double step, double seconds, QWidget* parent,
                           const QRect& geometry) {
    auto* box = new SecondsSpinBox(parent);
    box->setDecimals(2);
    box->setRange(least, kLargestSeconds);
    box->setSingleStep(step);
    box->setValue(seconds);
    box->setGeometry(geometry);
    return box;
}

} // namespace

AgreementDialog::AgreementDialog(ObserverPair pair, AgreementSettings& settings, TabulorContext& context,
                                 QWidget* mainWindow)
    : QDialog(mainWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_pair(std::move(pair)), m_settings(settings), m_context(context) {
    const auto text = [&context](const TabulorText& t) { return Translated(context.language, t); };
    const Skin& skin = context.skin;
    setObjectName(QStringLiteral("Agreement"));
    setWindowTitle(text(AgreementTexts::Caption));
    setFixedSize(760, 480);
    setFont(Font(9));
    SetColours(*this, skin.SkinColor(WindowBackground), skin.SkinColor(LightText));

    Caption(text(AgreementTexts::Bin), this, {8, 10, 130, 22});
    // Settings hold hundredths of a second, so a stored bin of 50 opens the box at 0.50. The bin
    // may not go below 0.01 s, while the tolerance may be 0.
    m_bin = SecondsBox(0.01, 0.1, double(settings.bin) / 100, this, {140, 10, 80, 22});
    m_bin->setObjectName(QStringLiteral("AgreementBin"));
    Caption(text(AgreementTexts::Tolerance), this, {244, 10, 80, 22});
    m_tolerance = SecondsBox(0, 0.5, double(settings.tolerance) / 100, this, {326, 10, 80, 22});
    m_tolerance->setObjectName(QStringLiteral("AgreementTolerance"));

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("AgreementTable"));
    m_table->setGeometry(8, 42, width() - 16, height() - 86);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_table->setWordWrap(false);
    SetColours(*m_table, skin.SkinColor(ListBackground), Qt::black);

    const TableTextButtons buttons =
        AddTableTextButtons(*this, context, QStringLiteral("Agreement"),
                            Translated(context.language, AgreementTexts::Copied), [this] { return m_text; });
    m_copy = buttons.copy;
    m_copied = buttons.copied;
    m_close = buttons.close;

    // Connected only after both boxes got their start values. A valueChanged before this point
    // would reach Recompute while m_table and m_copied do not exist yet.
    connect(m_bin, &QDoubleSpinBox::valueChanged, this, &AgreementDialog::Recompute);
    connect(m_tolerance, &QDoubleSpinBox::valueChanged, this, &AgreementDialog::Recompute);
    // Centred over the main window when there is one.
    if (mainWindow)
        move(mainWindow->geometry().center() - rect().center());
    // One explicit run fills the table for the starting values.
    Recompute();
    m_copy->setFocus();
}

void AgreementDialog::Recompute() {
    // Whatever Hundredths gives for the box, the stored bin is at least 1.
    m_settings.bin = std::max<qint64>(Hundredths(m_bin->value()), 1);
    m_settings.tolerance = Hundredths(m_tolerance->value());
    m_text = m_pair.text(m_settings, QLocale::system(),
                         [this](const TabulorText& t) { return Translated(m_context.language, t); });
    // The copied note is emptied because the table now shows text that was not copied.
    m_copied->clear();

    ShowTextInTable(*m_table, m_text);
}
