#pragma once

// The main() of a QtTest program that runs on its own Xvfb server; see XvfbSession.h for the use.

#include "XvfbSession.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

template <typename Test> int RunTestUnderXvfb(int argc, char** argv) {
    XvfbSession xvfb;
    if (!xvfb.start()) {
        std::fprintf(stderr, "cannot start Xvfb: %s\n", qPrintable(xvfb.errorString()));
        return 1;
    }
    xvfb.exportToEnvironment();
    int result = 0;
    {
        QApplication application(argc, argv);
        Test test(xvfb);
        result = QTest::qExec(&test, argc, argv);
    }
    return result;
}

#define KESTREL_XVFB_TEST_MAIN(Test)                                                                         \
    int main(int argc, char** argv) {                                                                        \
        return RunTestUnderXvfb<Test>(argc, argv);                                                           \
    }
