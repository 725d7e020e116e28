#include "KeyCodeTable.h"
#include "KeyStateTable.h"
#include "QtKeyMapping.h"
#include "ServerTimeMapping.h"

#include <QTest>

Q_DECLARE_METATYPE(VirtualKeys)

namespace {
VirtualKeys Key(int key, int generic = 0) {
    return VirtualKeys{std::uint8_t(key), std::uint8_t(generic)};
}
} // namespace

class TestPlatformKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyCodes_data() {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<bool>("numLock");
        QTest::addColumn<VirtualKeys>("keys");
        QTest::newRow("A") << 38 << false << Key('A');
        QTest::newRow("Q right of Tab") << 24 << false << Key('Q');
        QTest::newRow("M") << 58 << false << Key('M');
        QTest::newRow("1") << 10 << false << Key('1');
        QTest::newRow("0") << 19 << false << Key('0');
        QTest::newRow("F1") << 67 << false << Key(112);
        QTest::newRow("F9") << 75 << false << Key(120);
        QTest::newRow("F10") << 76 << false << Key(121);
        QTest::newRow("F11") << 95 << false << Key(122);
        QTest::newRow("F12") << 96 << false << Key(123);
        QTest::newRow("F13") << 191 << false << Key(124);
        QTest::newRow("F24") << 202 << false << Key(135);
        QTest::newRow("Esc") << 9 << false << Key(27);
        QTest::newRow("Return") << 36 << false << Key(13);
        QTest::newRow("numpad Enter") << 104 << false << Key(13);
        QTest::newRow("Backspace") << 22 << false << Key(8);
        QTest::newRow("Tab") << 23 << false << Key(9);
        QTest::newRow("Space") << 65 << false << Key(32);
        QTest::newRow("Up") << 111 << false << Key(38);
        QTest::newRow("Left") << 113 << false << Key(37);
        QTest::newRow("Right") << 114 << false << Key(39);
        QTest::newRow("Down") << 116 << false << Key(40);
        QTest::newRow("Home") << 110 << false << Key(36);
        QTest::newRow("Page Down") << 117 << false << Key(34);
        QTest::newRow("Delete") << 119 << false << Key(46);
        QTest::newRow("Insert") << 118 << false << Key(45);
        QTest::newRow("numpad +") << 86 << false << Key(107);
        QTest::newRow("numpad -") << 82 << true << Key(109);
        QTest::newRow("numpad *") << 63 << false << Key(106);
        QTest::newRow("numpad /") << 106 << false << Key(111);
        QTest::newRow("numpad 0 with Num Lock") << 90 << true << Key(96);
        QTest::newRow("numpad 9 with Num Lock") << 81 << true << Key(105);
        QTest::newRow("numpad 5 with Num Lock") << 84 << true << Key(101);
        QTest::newRow("numpad . with Num Lock") << 91 << true << Key(110);
        QTest::newRow("numpad 0 without Num Lock") << 90 << false << Key(45);
        QTest::newRow("numpad 9 without Num Lock") << 81 << false << Key(33);
        QTest::newRow("numpad 8 without Num Lock") << 80 << false << Key(38);
        QTest::newRow("numpad 5 without Num Lock") << 84 << false << Key(12);
        QTest::newRow("numpad . without Num Lock") << 91 << false << Key(46);
        QTest::newRow("semicolon") << 47 << false << Key(186);
        QTest::newRow("equals") << 21 << false << Key(187);
        QTest::newRow("comma") << 59 << false << Key(188);
        QTest::newRow("minus") << 20 << false << Key(189);
        QTest::newRow("period") << 60 << false << Key(190);
        QTest::newRow("slash") << 61 << false << Key(191);
        QTest::newRow("grave") << 49 << false << Key(192);
        QTest::newRow("left bracket") << 34 << false << Key(219);
        QTest::newRow("backslash") << 51 << false << Key(220);
        QTest::newRow("right bracket") << 35 << false << Key(221);
        QTest::newRow("apostrophe") << 48 << false << Key(222);
        QTest::newRow("key beside left Shift") << 94 << false << Key(226);
        QTest::newRow("left Shift") << 50 << false << Key(160, 16);
        QTest::newRow("right Shift") << 62 << false << Key(161, 16);
        QTest::newRow("left Ctrl") << 37 << false << Key(162, 17);
        QTest::newRow("right Ctrl") << 105 << false << Key(163, 17);
        QTest::newRow("left Alt") << 64 << false << Key(164, 18);
        QTest::newRow("right Alt") << 108 << false << Key(165, 18);
        QTest::newRow("Scroll Lock") << 78 << false << Key(145);
        QTest::newRow("Num Lock") << 77 << false << Key(144);
        QTest::newRow("Pause") << 127 << false << Key(19);
        QTest::newRow("Print Screen") << 107 << false << Key(44);
        QTest::newRow("Mute") << 121 << false << Key(173);
        QTest::newRow("Volume down") << 122 << false << Key(174);
        QTest::newRow("Volume up") << 123 << false << Key(175);
        QTest::newRow("Next track") << 171 << false << Key(176);
        QTest::newRow("Play/Pause") << 172 << false << Key(179);
        QTest::newRow("Previous track") << 173 << false << Key(177);
        QTest::newRow("Stop") << 174 << false << Key(178);
        QTest::newRow("unused keycode") << 92 << false << Key(0);
        QTest::newRow("below the first keycode") << 3 << false << Key(0);
        QTest::newRow("out of range") << 300 << false << Key(0);
        QTest::newRow("negative") << -1 << false << Key(0);
    }
    void keyCodes() {
        QFETCH(int, keyCode);
        QFETCH(bool, numLock);
        QFETCH(VirtualKeys, keys);
        const VirtualKeys found = VirtualKeysOfKeyCode(keyCode, numLock);
        QCOMPARE(int(found.key), int(keys.key));
        QCOMPARE(int(found.generic), int(keys.generic));
    }

    void keySyms_data() {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QList<uint>>("keySyms");
        QTest::addColumn<bool>("numLock");
        QTest::addColumn<VirtualKeys>("keys");
        QTest::newRow("us a") << 38 << QList<uint>{0x61, 0x41} << false << Key('A');
        QTest::newRow("ru Cyrillic ef by its place") << 38 << QList<uint>{0x6c6, 0x6e6} << false << Key('A');
        QTest::newRow("ru period on the slash key keeps the slash")
            << 61 << QList<uint>{0x2e, 0x2c} << false << Key(191);
        QTest::newRow("ru digit") << 10 << QList<uint>{0x31, 0x21} << false << Key('1');
        QTest::newRow("ru,us Latin letter of the second group")
            << 38 << QList<uint>{0x6c6, 0x6e6, 0x61, 0x41} << false << Key('A');
        QTest::newRow("own keymap: h on the Esc keycode")
            << 9 << QList<uint>{0x68, 0x48} << false << Key('H');
        QTest::newRow("own keymap: Escape elsewhere") << 43 << QList<uint>{0xff1b, 0} << false << Key(27);
        QTest::newRow("own keymap: F5 on a letter keycode")
            << 38 << QList<uint>{0xffc2, 0} << false << Key(116);
        QTest::newRow("azerty a right of Tab") << 24 << QList<uint>{0x61, 0x41} << false << Key('A');
        QTest::newRow("azerty digit on the shifted level")
            << 10 << QList<uint>{0x26, 0x31} << false << Key('1');
        QTest::newRow("AltGr keeps the right Alt's place")
            << 108 << QList<uint>{0xfe03, 0} << false << Key(165, 18);
        QTest::newRow("left Shift") << 50 << QList<uint>{0xffe1, 0} << false << Key(160, 16);
        QTest::newRow("numpad 1 with Num Lock") << 87 << QList<uint>{0xff9c, 0xffb1} << true << Key(97);
        QTest::newRow("numpad 1 without Num Lock") << 87 << QList<uint>{0xff9c, 0xffb1} << false << Key(35);
        QTest::newRow("numpad Enter") << 104 << QList<uint>{0xff8d, 0} << false << Key(13);
        QTest::newRow("no keysyms") << 38 << QList<uint>{} << false << Key('A');
        QTest::newRow("no keysym and no place") << 92 << QList<uint>{0x6c6} << false << Key(0);
    }
    void keySyms() {
        QFETCH(int, keyCode);
        QFETCH(QList<uint>, keySyms);
        QFETCH(bool, numLock);
        QFETCH(VirtualKeys, keys);
        const std::vector<std::uint32_t> syms(keySyms.begin(), keySyms.end());
        const VirtualKeys found = VirtualKeysOfKeySyms(keyCode, syms.data(), int(syms.size()), numLock);
        QCOMPARE(int(found.key), int(keys.key));
        QCOMPARE(int(found.generic), int(keys.generic));
    }

    void keyCodesGiveEveryLetterDigitAndFunctionKeyOnce() {
        // Each of A–Z, 0–9 and F1–F24 comes from exactly one physical key.
        QMap<int, int> sources;
        for (int keyCode = 0; keyCode < 256; ++keyCode)
            sources[VirtualKeysOfKeyCode(keyCode, true).key] += 1;
        for (int vk = '0'; vk <= 'Z'; ++vk) {
            if (vk > '9' && vk < 'A')
                continue;
            QVERIFY2(sources.value(vk) == 1, qPrintable(QString::number(vk)));
        }
        for (int vk = 112; vk <= 135; ++vk)
            QVERIFY2(sources.value(vk) == 1, qPrintable(QString::number(vk)));
    }

    void qtKeys_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<VirtualKeys>("keys");
        QTest::newRow("A") << int(Qt::Key_A) << false << Key('A');
        QTest::newRow("Cyrillic Ф is A") << 0x424 << false << Key('A');
        QTest::newRow("Cyrillic Й is Q") << 0x419 << false << Key('Q');
        QTest::newRow("Cyrillic Ж is semicolon") << 0x416 << false << Key(186);
        QTest::newRow("Cyrillic Х is left bracket") << 0x425 << false << Key(219);
        QTest::newRow("Cyrillic Ю is period") << 0x42E << false << Key(190);
        QTest::newRow("Cyrillic Ё is grave") << 0x401 << false << Key(192);
        QTest::newRow("5") << int(Qt::Key_5) << false << Key('5');
        QTest::newRow("shifted 5") << int(Qt::Key_Percent) << false << Key('5');
        QTest::newRow("numpad 5") << int(Qt::Key_5) << true << Key(101);
        QTest::newRow("numpad +") << int(Qt::Key_Plus) << true << Key(107);
        QTest::newRow("main +") << int(Qt::Key_Plus) << false << Key(187);
        QTest::newRow("numpad -") << int(Qt::Key_Minus) << true << Key(109);
        QTest::newRow("numpad Home") << int(Qt::Key_Home) << true << Key(36);
        QTest::newRow("numpad comma") << int(Qt::Key_Comma) << true << Key(110);
        QTest::newRow("question mark") << int(Qt::Key_Question) << false << Key(191);
        QTest::newRow("F9") << int(Qt::Key_F9) << false << Key(120);
        QTest::newRow("F24") << int(Qt::Key_F24) << false << Key(135);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << Key(27);
        QTest::newRow("Enter") << int(Qt::Key_Enter) << true << Key(13);
        QTest::newRow("Shift") << int(Qt::Key_Shift) << false << Key(160, 16);
        QTest::newRow("Scroll Lock") << int(Qt::Key_ScrollLock) << false << Key(145);
        QTest::newRow("Next track") << int(Qt::Key_MediaNext) << false << Key(176);
        QTest::newRow("unmapped") << int(Qt::Key_Launch0) << false << Key(0);
    }
    void qtKeys() {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        QFETCH(VirtualKeys, keys);
        const VirtualKeys found = VirtualKeysOfQtKey(qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(int(found.key), int(keys.key));
        QCOMPARE(int(found.generic), int(keys.generic));
    }

    void tableLatchesPressesUntilRead() {
        KeyStateTable t;
        t.Press(38, Key('A'));
        t.Release(38);
        QVERIFY(!t.Down('A'));
        QVERIFY(t.TakePressed('A'));
        QVERIFY(!t.TakePressed('A'));
        t.Press(38, Key('A'));
        QVERIFY(t.Down('A'));
        QVERIFY(t.TakePressed('A'));
        QVERIFY(t.Down('A'));
        QVERIFY(!t.TakePressed('A'));
    }

    void tableHoldsSharedKeysWhileEitherIsDown() {
        KeyStateTable t;
        t.Press(50, Key(160, 16));
        t.Press(62, Key(161, 16));
        t.Release(50);
        QVERIFY(!t.Down(160));
        QVERIFY(t.Down(161));
        QVERIFY(t.Down(16));
        t.Release(62);
        QVERIFY(!t.Down(16));
    }

    void tableIgnoresRepeatedEvents() {
        KeyStateTable t;
        t.Press(78, Key(145));
        t.Press(78, Key(145));
        QVERIFY(t.toggled(145));
        t.Release(78);
        t.Release(78);
        QVERIFY(!t.Down(145));
        t.Press(78, Key(145));
        t.Release(78);
        QVERIFY(!t.toggled(145));
    }

    void tableKeepsTheMomentsOfPressAndRelease() {
        KeyStateTable table;
        table.Press(38, VirtualKeys{'A', 0}, true, 10.5);
        QCOMPARE(table.PressedAt('A'), std::optional<double>(10.5));
        QCOMPARE(table.ReleasedAt('A'), std::nullopt);
        table.Press(38, VirtualKeys{'A', 0}, true, 11.0); // a repeat of a key already down
        QCOMPARE(table.PressedAt('A'), std::optional<double>(10.5));
        table.Release(38, 12.25);
        QCOMPARE(table.ReleasedAt('A'), std::optional<double>(12.25));
        table.Press(38, VirtualKeys{'A', 0}); // an event without a time of its own
        QCOMPARE(table.PressedAt('A'), std::nullopt);
    }

    void serverTimesLandOnTheMonotonicClock() {
        ServerTimeMapping mapping;
        // Read 5 ms after it happened, then an event read at once: the smaller gap is the offset.
        QCOMPARE(mapping.EventTime(1000, 101.005), 101.005);
        QCOMPARE(mapping.EventTime(1500, 101.501), 101.501);
        QCOMPARE(mapping.EventTime(2000, 102.030), 102.001);
        // Asked for with a round trip of 1 ms, the server's time places the first event at once.
        ServerTimeMapping asked;
        asked.Calibrate(1000, 100.9995, 101.0005);
        QCOMPARE(asked.EventTime(1500, 101.530), 101.5);
        // The server's 32-bit millisecond counter wraps after 49.7 days.
        ServerTimeMapping wrapping;
        QCOMPARE(wrapping.EventTime(4294967000u, 50.0), 50.0);
        QCOMPARE(wrapping.EventTime(704u, 51.0), 51.0);
    }

    void tableKeysHeldAtStartAreDownWithoutAPress() {
        KeyStateTable t;
        t.Press(38, Key('A'), false);
        QVERIFY(t.Down('A'));
        QVERIFY(!t.TakePressed('A'));
        t.ReleaseAll();
        QVERIFY(!t.Down('A'));
    }
};

QTEST_APPLESS_MAIN(TestPlatformKeys)
#include "tst_platform_keys.moc"
