/*
 * Builds and runs the events page. Every way of building the event list first rewrites the
 * session's events and then refills the widget through ShowEventList. Ticks live only in the
 * widget until SaveParams copies them back by row, so rows and session events must stay in the
 * same order. The two command-list lists are filled by separate calls, and choosing a file in one
 * clears the choice in the other.
 */
#include "EventsPage.h"

#include "CommandListFormat.h"
#include "EventLists.h"
#include "Paths.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorLook.h"
#include "TabulorSession.h"
#include "TabulorSettings.h"
#include "WindowLanguage.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using namespace TabulorLook;

namespace {

// Common setup of the page's three lists. Uniform item sizes let the widget skip measuring each
// row.
QListWidget* List(const Skin& skin, QWidget* parent, const QRect& geometry) {
    auto* list = new QListWidget(parent);
    list->setGeometry(geometry);
    list->setUniformItemSizes(true);
    SetColours(*list, skin.SkinColor(ListBackground), Qt::black);
    return list;
}

// A text button carrying both an object name and a tag, as each of the page's four buttons needs.
QPushButton* TaggedButton(const char* name, const char* tag, const QString& text, const Skin& skin,
                          QWidget* parent, const QRect& geometry) {
    QPushButton* button = TextButton(text, skin, parent, geometry);
    button->setObjectName(QLatin1String(name));
    SetTag(*button, QLatin1String(tag));
    return button;
}

// The "*.key" files of a folder, bare names in the order the file system lists them.
QStringList KeyFilesOf(const QString& folder) {
    // An empty folder means the working directory, and only plain files match, not folders.
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    return dir.entryList({CommandListFormat::kPattern}, QDir::Files, QDir::Unsorted);
}

} // namespace

EventsPage::EventsPage(TabulorContext& context, TabulorSession& session, TabulorSettings& settings,
                       QWidget* parent)
    : QWidget(parent), m_context(context), m_session(session), m_settings(settings) {
    setObjectName(QStringLiteral("FrameEvents"));
    const Skin& skin = context.skin;
    const QColor light = skin.SkinColor(LightText);

    SetTextColour(*Caption(QStringLiteral("Список событий"), this, {8, 60, 300, 16}), light);
    m_events = List(skin, this, {8, 78, 330, 228});
    m_events->setObjectName(QStringLiteral("EventsList"));
    // The filter on the viewport sees mouse releases inside the list, which is when the all and
    // none buttons get enabled.
    m_events->viewport()->installEventFilter(this);
    m_all =
        TaggedButton("cmdAllEvents", "1324", QStringLiteral("Все события"), skin, this, {8, 310, 160, 26});
    m_none =
        TaggedButton("cmdNoEvents", "1325", QStringLiteral("Ни одного"), skin, this, {178, 310, 160, 26});
    // Both buttons stay disabled until a mouse release over a list that holds events.
    m_all->setEnabled(false);
    m_none->setEnabled(false);
    connect(m_all, &QPushButton::clicked, this, [this] { TickAll(true); });
    connect(m_none, &QPushButton::clicked, this, [this] { TickAll(false); });

    QPushButton* fromFiles = TaggedButton("cmdLoadEventsFromFiles", "1327",
                                          QStringLiteral("Составить список событий по исходным файлам"), skin,
                                          this, {352, 78, 314, 30});
    connect(fromFiles, &QPushButton::clicked, this, &EventsPage::EventsFromRecordings);
    SetTextColour(*Caption(QStringLiteral("Загрузить список событий"), this, {352, 120, 314, 16}), light);
    m_keyFiles1 = List(skin, this, {352, 138, 314, 76});
    m_keyFiles1->setObjectName(QStringLiteral("KeyFileList1"));
    m_keyFiles2 = List(skin, this, {352, 220, 314, 84});
    m_keyFiles2->setObjectName(QStringLiteral("KeyFileList2"));
    // The records-folder list loads from lastPath and Kestrelog's list from keyPath.
    connect(m_keyFiles1, &QListWidget::itemClicked, this,
            [this] { LoadKeyFile(m_keyFiles1, m_keyFiles2, m_settings.lastPath); });
    connect(m_keyFiles2, &QListWidget::itemClicked, this,
            [this] { LoadKeyFile(m_keyFiles2, m_keyFiles1, m_settings.keyPath); });
    QPushButton* addKeys =
        TaggedButton("cmdAddKeys", "1326", QStringLiteral("Загрузить список из другого файла"), skin, this,
                     {352, 310, 314, 26});
    connect(addKeys, &QPushButton::clicked, this, &EventsPage::ChooseKeyFile);
}

// The free function of the same name rebuilds the session's events, and the list is then redrawn
// from them.
void EventsPage::EventsFromRecordings() {
    ::EventsFromRecordings(m_session);
    ShowEventList();
}

void EventsPage::ShowEventList() {
    // Updates are held off while the list is rebuilt, so it is drawn once rather than once per
    // item.
    m_events->setUpdatesEnabled(false);
    m_events->clear();
    for (const EventEntry& event : m_session.events) {
        auto* item = new QListWidgetItem(event.ShownText());
        // Items can be ticked but not edited. Each tick starts from the event's selected flag.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(event.selected ? Qt::Checked : Qt::Unchecked);
        m_events->addItem(item);
    }
    m_events->setUpdatesEnabled(true);
}

void EventsPage::SaveParams() {
    // Rows are matched to events by index, and the loop stops at the shorter of the two.
    for (int i = 0; i < m_session.events.size() && i < m_events->count(); ++i)
        m_session.events[i].selected = m_events->item(i)->checkState() == Qt::Checked;
}

void EventsPage::FillRecordsFolderKeyFiles(const QString& folder) {
    // This list is refilled from scratch on each call.
    m_keyFiles1->clear();
    m_keyFiles1->addItems(KeyFilesOf(folder));
}

void EventsPage::FillKestrelogKeyFiles() {
    // Nothing is added when keyPath is empty. Unlike the records-folder list, this list is not
    // cleared first.
    if (!m_settings.keyPath.isEmpty())
        m_keyFiles2->addItems(KeyFilesOf(m_settings.keyPath));
}

void EventsPage::LoadKeyFile(QListWidget* list, QListWidget* other, const QString& folder) {
    // Clearing the other list first leaves only one of the two lists showing a chosen file.
    other->clearSelection();
    other->setCurrentRow(-1);
    const QListWidgetItem* item = list->currentItem();
    if (!item)
        return;
    // With a folder, the name is appended after a trailing separator, so "keys" and "a.key" read
    // as a file inside keys. With an empty folder, the bare name is read from the working
    // directory.
    EventsFromKeyFile(m_session,
                      folder.isEmpty() ? item->text() : WithTrailingSeparator(folder) + item->text());
    ShowEventList();
}

void EventsPage::ChooseKeyFile() {
    const QString path = QFileDialog::getOpenFileName(
        window(), QStringLiteral("Загрузить список событий"), m_settings.lastPath,
        QStringLiteral("Kestrelog key file (*.key);;Все файлы (*)"));
    // A cancelled dialog gives an empty path. Then nothing is loaded, but the list is still
    // redrawn from the session.
    if (!path.isEmpty())
        EventsFromKeyFile(m_session, CutAtNul(path));
    ShowEventList();
}

// Only the widget's ticks change here; the session sees them at SaveParams.
void EventsPage::TickAll(bool ticked) {
    for (int i = 0; i < m_events->count(); ++i)
        m_events->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool EventsPage::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on rather than consumed, so the list still handles the click.
    if (watched == m_events->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const bool any = m_events->count() > 0;
        m_all->setEnabled(any);
        m_none->setEnabled(any);
    }
    return QWidget::eventFilter(watched, event);
}
