#pragma once

// The C library's locale of this process, switched for one test the way Qt switches it at start from
// LANG or LC_ALL: under ru_RU the C library writes and reads numbers with a decimal comma.

#include <clocale>
#include <string>

class ScopedProcessLocale {
public:
    explicit ScopedProcessLocale(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr)) {
        m_active = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedProcessLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;

    // False when the locale is not installed (scripts/setup.sh generates ru_RU.UTF-8).
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};
