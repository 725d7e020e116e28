#pragma once

// Whether the program's windows and dialogs keep above every other window: on while a recording run's
// windows or one of the dialogs it opens are up. One per program, owned by its context; every window that
// opens above the others (recording windows, chooser, editor, options, timer table) reads and sets it.
class DialogsOnTop {
public:
    bool on() const { return m_on; }
    void Set(bool on) { m_on = on; }

private:
    bool m_on = false;
};
