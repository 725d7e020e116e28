/*
 * Builds the modal comments dialog, fills it from RecentComments and saves its position when it
 * closes. The constructor lays out the texts, the edit box, the recent list and the buttons. It
 * sizes and places the dialog in twips from the settings, turns the dialogs-on-top state on and
 * drops pending keys. A click on a list entry copies it into the edit box, and Delete on the list
 * removes the current entry. accept hands the list as it now stands to RecentComments together
 * with the typed text, and every way out passes through done, which stores the position and turns
 * the on-top state off.
 */
#include "CommentsDialog.h"

#include "DialogsOnTop.h"
#include "EventPump.h"
#include "KeyboardHelpers.h"
#include "KeyboardState.h"
#include "RecentComments.h"
#include "RecordingFonts.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "TimeTexts.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Fixed width in twips; the height depends on whether the save-and-exit button shows.
constexpr double kWidthTwips = 7200;

// A word-wrapped label with a built-in text and the language tag the window's translation pass
// looks up.
QLabel* Label(const char* tag, const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    SetTag(*l, QString::fromLatin1(tag));
    l->setWordWrap(true);
    return l;
}

// Changes one palette role and leaves the widget's other roles as they were.
void Colour(QWidget& widget, QPalette::ColorRole role, const QColor& c) {
    QPalette p = widget.palette();
    p.setColor(role, c);
    widget.setPalette(p);
}

} // namespace

CommentsDialog::CommentsDialog(Ports ports, bool unsaved, QWidget* parent)
    : QDialog(parent), m_ports(ports), m_text(new QLineEdit(this)), m_list(new QListWidget(this)),
      m_saveAndExit(new QPushButton(QStringLiteral("Сохранить данные и закончить регистрацию"), this)) {
    setObjectName(QStringLiteral("InputComments"));
    setWindowTitle(QStringLiteral("Kestrelog"));
    // A tool window kept above others, with only a title bar and no close box, so the dialog ends
    // through its buttons, Enter or Esc.
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);
    setFont(RecordingFont(10));
    const Skin& skin = ports.skin;
    setAutoFillBackground(true);
    Colour(*this, QPalette::Window, skin.SkinColor(1));
    Colour(*this, QPalette::WindowText, skin.SkinColor(9));

    auto* heading = Label("0100", "Введите комментарии", this);
    QFont headingFont = RecordingFont(13);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    Colour(*heading, QPalette::WindowText, skin.SkinColor(13));
    auto* hint = Label(
        "0103", "(можно указать порядковый номер животного, условия эксперимента и другие данные)", this);
    auto* listCaption = Label("0105", "Список последних введённых комментариев", this);
    auto* enterHint = Label("0101", "Enter  Окончание ввода текста", this);
    auto* escHint = Label("0102", "Esc     Отмена", this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    SetTag(*cancel, QStringLiteral("0002_Cancel"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    SetTag(*ok, QStringLiteral("0001_Ok"));
    // As the default button, Ok is triggered by Enter in the text box.
    ok->setDefault(true);
    SetTag(*m_saveAndExit, QStringLiteral("SaveAndExit"));
    for (QWidget* w : {static_cast<QWidget*>(m_text), static_cast<QWidget*>(cancel),
                       static_cast<QWidget*>(ok), static_cast<QWidget*>(m_saveAndExit)}) {
        Colour(*w, QPalette::Button, skin.SkinColor(2));
        Colour(*w, QPalette::Base, skin.SkinColor(2));
        Colour(*w, QPalette::ButtonText, Qt::black);
        Colour(*w, QPalette::Text, Qt::black);
    }
    m_text->setFont(RecordingFont(12));
    // The third way out is offered only when there is unsaved data; while hidden it is also
    // disabled.
    m_saveAndExit->setVisible(unsaved);
    m_saveAndExit->setEnabled(unsaved);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(heading);
    layout->addWidget(hint);
    layout->addWidget(m_text);
    layout->addSpacing(6);
    layout->addWidget(listCaption);
    layout->addWidget(m_list, 1);
    auto* bottom = new QGridLayout;
    bottom->addWidget(enterHint, 0, 0);
    bottom->addWidget(escHint, 1, 0);
    // Cancel and Ok each span both hint rows.
    bottom->addWidget(cancel, 0, 1, 2, 1);
    bottom->addWidget(ok, 0, 2, 2, 1);
    bottom->setColumnStretch(0, 1);
    layout->addLayout(bottom);
    layout->addWidget(m_saveAndExit);

    connect(cancel, &QPushButton::clicked, this, &CommentsDialog::reject);
    connect(ok, &QPushButton::clicked, this, &CommentsDialog::accept);
    // This skips accept, so the typed text is not handed to RecentComments; the overridden done
    // still saves the position.
    connect(m_saveAndExit, &QPushButton::clicked, this, [this] { done(SaveAndExit); });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_text->setText(item->text()); });
    // Lets eventFilter catch Delete on the list.
    m_list->installEventFilter(this);

    ApplyCharset(*this, ports.language);
    TranslateWindow(*this, ports.language);
    SetWindowIcon(*this, QStringLiteral("AAA"), false);

    // Placement from the settings, in twips, kept on the screen.
    const QScreen* s = screen();
    // Falls back to 96 dpi and a 1024x768 area while the dialog has no screen.
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    const QRect area = s ? s->geometry() : QRect(0, 0, 1024, 768);
    const Settings& settings = ports.store.settings;
    // The height is 7050 twips with the save-and-exit row and 6200 without it. At 96 dpi, with
    // 1440 twips to the inch, that makes the dialog 480 px wide and 470 or 413 px tall.
    TwipsRect place{settings.CommentsWindowLeft, settings.CommentsWindowTop, kWidthTwips,
                    unsaved ? 7050.0 : 6200.0};
    // The screen size is converted to twips so that KeepOnScreen compares values in a single unit.
    place = KeepOnScreen(place, TwipsFromPixels(area.width(), dpi), TwipsFromPixels(area.height(), dpi));
    setFixedSize(qRound(PixelsFromTwips(place.width, dpi)), qRound(PixelsFromTwips(place.height, dpi)));
    move(qRound(PixelsFromTwips(place.left, dpi)), qRound(PixelsFromTwips(place.top, dpi)));

    // Turned on here and off in done, so every way out undoes it.
    ports.dialogsOnTop.Set(true);
    m_list->addItems(ports.recent.ShownEntries());
    // With an empty list there is no current item; Delete then deletes a null pointer, which does
    // nothing.
    if (m_list->count() > 0)
        m_list->setCurrentRow(m_list->count() - 1);
    m_text->clear();
    // Drops key presses still pending from before the dialog opened.
    ClearPendingKeys(ports.keyboard);
}

QString CommentsDialog::Comment() const {
    return m_text->text();
}

void CommentsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the dialog shows, focus goes to the text box rather than to the default Ok button.
    m_text->setFocus();
}

bool CommentsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Deleting a QListWidgetItem takes it out of the list; the event is consumed so the list
        // does not handle Delete itself.
        delete m_list->currentItem();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CommentsDialog::accept() {
    // The list in display order, after any Delete presses, goes to RecentComments with the typed
    // text, which may be empty.
    QStringList present;
    for (int i = 0; i < m_list->count(); ++i)
        present << m_list->item(i)->text();
    m_ports.recent.CommentAccepted(present, m_text->text());
    // The Enter that closed the dialog must not reach the press-Enter panel of the next animal.
    while (m_ports.keyboard.SyncKeyDown(VirtualKeyCode::Return)) {
        m_ports.pump.ProcessPendingEvents();
        m_ports.pump.SleepMs(10);
    }
    done(Ok);
}

void CommentsDialog::reject() {
    // Holds the close until Esc is released, as accept does for Return.
    WaitEscReleased(m_ports.keyboard, m_ports.pump);
    done(Cancel);
}

void CommentsDialog::done(int result) {
    // Ok, Cancel and SaveAndExit all pass through here. The position is stored in twips at the
    // present screen's dpi, and the dialogs-on-top state is turned off before QDialog::done closes
    // the dialog.
    const QScreen* s = screen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    m_ports.store.settings.CommentsWindowLeft = static_cast<float>(TwipsFromPixels(x(), dpi));
    m_ports.store.settings.CommentsWindowTop = static_cast<float>(TwipsFromPixels(y(), dpi));
    m_ports.dialogsOnTop.Set(false);
    QDialog::done(result);
}
