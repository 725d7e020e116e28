#include "EvdevKeyboards.h"

#include "KeyCodeTable.h"

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
// The kernel numbers keys as evdev codes; X11, Wayland and the key table number them 8 higher.
constexpr int kXkbOffset = 8;
// A device node appears before udev gives it to the `input` group: look again once that is done.
constexpr int kSettleMs = 1000;

bool IsKeyboard(libevdev* device) {
    for (unsigned int code : {KEY_A, KEY_Z, KEY_SPACE, KEY_ENTER}) {
        if (!libevdev_has_event_code(device, EV_KEY, code))
            return false;
    }
    return true;
}

double EventSeconds(const input_event& event) {
    return double(event.input_event_sec) + double(event.input_event_usec) / 1e6;
}
} // namespace

struct EvdevKeyboards::Source {
    int fd = -1;
    QString path;
    libevdev* device = nullptr; // null for a recorded stream
    QSocketNotifier* notifier = nullptr;
    QByteArray pending;    // the start of an event whose rest has not been read yet
    bool dropping = false; // the kernel dropped events: skip to the next report, then ask
    bool gone = false;
    std::bitset<KEY_CNT> down;
};

EvdevKeyboards::EvdevKeyboards(std::function<bool()> numLock, QString folder)
    : m_numLock(std::move(numLock)), m_folder(std::move(folder)) {}

EvdevKeyboards::~EvdevKeyboards() {
    Close();
}

void EvdevKeyboards::Open() {
    if (m_open)
        return;
    m_open = true;
    m_watcher = new QFileSystemWatcher({m_folder}, this);
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        Scan();
        m_settle->start();
    });
    connect(m_settle, &QTimer::timeout, this, &EvdevKeyboards::Scan);
    Scan();
}

void EvdevKeyboards::Close() {
    m_open = false;
    delete m_watcher;
    m_watcher = nullptr;
    delete m_settle;
    m_settle = nullptr;
    for (const std::unique_ptr<Source>& source : m_sources)
        Remove(*source);
    m_sources.clear();
    m_keys = KeyStateTable{};
    m_unreadable = 0;
}

int EvdevKeyboards::KeyboardCount() const {
    return int(std::count_if(m_sources.begin(), m_sources.end(),
                             [](const std::unique_ptr<Source>& s) { return !s->gone; }));
}

void EvdevKeyboards::Scan() {
    if (!m_open)
        return;
    std::erase_if(m_sources, [](const std::unique_ptr<Source>& s) { return s->gone; });
    int unreadable = 0;
    const QDir folder(m_folder);
    for (const QString& name : folder.entryList({QStringLiteral("event*")}, QDir::System | QDir::Files)) {
        const QString path = folder.filePath(name);
        if (std::any_of(m_sources.begin(), m_sources.end(),
                        [&path](const std::unique_ptr<Source>& s) { return s->path == path; }))
            continue;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            unreadable += errno == EACCES ? 1 : 0;
            continue;
        }
        libevdev* device = nullptr;
        if (libevdev_new_from_fd(fd, &device) != 0 || !IsKeyboard(device)) {
            if (device != nullptr)
                libevdev_free(device);
            ::close(fd);
            continue;
        }
        // Event times on the clock the program measures with, not the wall clock.
        libevdev_set_clock_id(device, CLOCK_MONOTONIC);
        AddSource(fd, path, device);
    }
    m_unreadable = unreadable;
}

void EvdevKeyboards::AddStream(int fd, const QString& name) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    AddSource(fd, name, nullptr);
}

void EvdevKeyboards::AddSource(int fd, const QString& path, libevdev* device) {
    auto source = std::make_unique<Source>();
    source->fd = fd;
    source->path = path;
    source->device = device;
    Source* s = source.get();
    if (device != nullptr) {
        // Keys already held count as down, without a press.
        const bool numLock = m_numLock();
        for (int code = 0; code < KEY_CNT; ++code) {
            if (libevdev_get_event_value(device, EV_KEY, code) == 1) {
                s->down.set(code);
                m_keys.Press(code + kXkbOffset, VirtualKeysOfKeyCode(code + kXkbOffset, numLock), false);
            }
        }
    }
    s->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(s->notifier, &QSocketNotifier::activated, this, [this, s] { Read(*s); });
    m_sources.push_back(std::move(source));
    Read(*s);
}

void EvdevKeyboards::ReadAll() {
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        if (!m_sources[i]->gone)
            Read(*m_sources[i]);
    }
}

void EvdevKeyboards::Read(Source& source) {
    if (source.gone)
        return;
    char buffer[64 * sizeof(input_event)];
    for (;;) {
        const ssize_t count = ::read(source.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN)
            return;
        if (count <= 0) {
            // Unplugged (ENODEV), or the end of a recorded stream.
            Remove(source);
            return;
        }
        source.pending.append(buffer, count);
        const qsizetype whole = source.pending.size() / qsizetype(sizeof(input_event));
        for (qsizetype i = 0; i < whole; ++i) {
            input_event event;
            std::memcpy(&event, source.pending.constData() + i * sizeof(input_event), sizeof event);
            Handle(source, event);
        }
        source.pending.remove(0, whole * qsizetype(sizeof(input_event)));
    }
}

void EvdevKeyboards::Handle(Source& source, const input_event& event) {
    if (event.type == EV_SYN && event.code == SYN_DROPPED) {
        source.dropping = true;
        return;
    }
    if (event.type == EV_SYN && event.code == SYN_REPORT && source.dropping) {
        source.dropping = false;
        Resynchronise(source);
        return;
    }
    // Key repeats (value 2) are neither presses nor releases.
    if (source.dropping || event.type != EV_KEY || event.code >= KEY_CNT || event.value == 2)
        return;
    const int key = event.code + kXkbOffset;
    if (event.value == 1) {
        source.down.set(event.code);
        m_keys.Press(key, VirtualKeysOfKeyCode(key, m_numLock()), true, EventSeconds(event));
    } else if (event.value == 0) {
        source.down.reset(event.code);
        m_keys.Release(key, EventSeconds(event));
    }
}

void EvdevKeyboards::Resynchronise(Source& source) {
    // The events lost are gone; the device still says which keys are down now. A stream cannot say:
    // its keys are let go, which at worst ends a held key early instead of holding it for ever.
    constexpr std::size_t kLongBits = 8 * sizeof(unsigned long);
    unsigned long bits[KEY_CNT / kLongBits + 1] = {};
    const bool known = ::ioctl(source.fd, EVIOCGKEY(sizeof bits), bits) >= 0;
    const bool numLock = m_numLock();
    for (int code = 0; code < KEY_CNT; ++code) {
        const bool downNow = known && (bits[code / kLongBits] >> (code % kLongBits)) & 1u;
        if (downNow && !source.down.test(code))
            m_keys.Press(code + kXkbOffset, VirtualKeysOfKeyCode(code + kXkbOffset, numLock));
        else if (!downNow && source.down.test(code))
            m_keys.Release(code + kXkbOffset);
        source.down.set(code, downNow);
    }
}

void EvdevKeyboards::Remove(Source& source) {
    if (source.gone)
        return;
    source.gone = true;
    for (int code = 0; code < KEY_CNT; ++code) {
        if (source.down.test(code))
            m_keys.Release(code + kXkbOffset);
    }
    source.down.reset();
    // The notifier may be the one whose signal runs this: it goes once that has returned.
    source.notifier->setEnabled(false);
    source.notifier->deleteLater();
    if (source.device != nullptr)
        libevdev_free(source.device);
    ::close(source.fd);
}

KeyboardState::AsyncState EvdevKeyboards::AsyncKeyState(int virtualKey) {
    ReadAll();
    return KeyboardState::AsyncState{m_keys.Down(virtualKey), m_keys.TakePressed(virtualKey),
                                     m_keys.PressedAt(virtualKey), m_keys.ReleasedAt(virtualKey)};
}
