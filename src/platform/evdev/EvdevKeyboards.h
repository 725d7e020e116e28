#pragma once

#include "KeyStateTable.h"
#include "KeyboardState.h"

#include <QObject>
#include <QString>

#include <bitset>
#include <functional>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QSocketNotifier;
class QTimer;

// Every keyboard of the kernel's input devices, read directly: keys count whichever program has the
// focus, native Wayland windows included, and each press and release keeps the kernel's time of the
// event (on the monotonic clock the program's Clock reads). Needs read access to /dev/input/event*,
// which members of the `input` group have. Keyboards plugged in later are opened as their device nodes
// appear; one unplugged lets go of the keys it held.
class EvdevKeyboards final : public QObject {
    Q_OBJECT
public:
    // numLock: whether the numpad gives digits now (the desktop keeps the light).
    explicit EvdevKeyboards(std::function<bool()> numLock, QString folder = QStringLiteral("/dev/input"));
    ~EvdevKeyboards() override;

    // Opens every keyboard of the folder and watches it for new ones.
    void Open();
    // Closes every keyboard and forgets their keys.
    void Close();
    // Reads a stream of the kernel's input events from `fd` (taken over) as if it came from a keyboard:
    // a recording of one played back through the same reading.
    void AddStream(int fd, const QString& name);

    int KeyboardCount() const;
    // Keyboards whose device node is there but may not be read (not in the `input` group).
    int UnreadableCount() const { return m_unreadable; }

    KeyboardState::AsyncState AsyncKeyState(int virtualKey);

private:
    struct Source;
    void Scan();
    void AddSource(int fd, const QString& path, struct libevdev* device);
    void Read(Source& source);
    void Resynchronise(Source& source);
    void Remove(Source& source);
    void Handle(Source& source, const struct input_event& event);
    void ReadAll();

    std::function<bool()> m_numLock;
    QString m_folder;
    bool m_open = false;
    int m_unreadable = 0;
    std::vector<std::unique_ptr<Source>> m_sources;
    KeyStateTable m_keys;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr;
};
