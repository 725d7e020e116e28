/*
 * Builds the fixture for the two-observer agreement example. WriteObserverFiles writes one record
 * file per observer, both for the same animal. ObserverExampleTable returns the table text a test
 * compares against for those two files.
 */
#pragma once

#include "RecordFixture.h"

#include <QLocale>

// The worked example of the observer agreement guide (docs/agreement.md): two observers scored the same rat.
// run is held, sit a toggle, sniff a point event; A's recording lasts 10 s, B's 9.8 s.
inline void WriteObserverFiles(const QString& pathA, const QString& pathB) {
    // A's "run" press lasts 2 s from 1 s. "sit" switches ON at 4 and OFF at 7. The "sniff" rows
    // have a blank duration.
    WriteFile(pathA,
              RecordFileBytes(Animal(QStringLiteral("Крыса 1"),
                                     {"A\trun\t1\t2\t0:01", "D\tsit\t4\tON\t0:04", "S\tsniff\t5\t \t0:05",
                                      "D\tsit\t7\tOFF\t0:07", "S\tsniff\t8\t \t0:08"},
                                     QStringLiteral("10"))));
    // B's second sniff is at 9.5 and A's at 8, 1.5 s apart and over the 1 s tolerance. So the
    // table counts it as one "Только A" and one "Только B". B's shorter 9.8 s recording gives
    // "Сравнение до".
    WriteFile(pathB, RecordFileBytes(
                         Animal(QStringLiteral("Крыса 1"),
                                {"A\trun\t1.5\t2\t0:01", "D\tsit\t4.2\tON\t0:04", "S\tsniff\t5.4\t \t0:05",
                                 "D\tsit\t6.5\tOFF\t0:06", "S\tsniff\t9.5\t \t0:09"},
                                QStringLiteral("9.8"))));
}

// Its table with --bin 1 --tolerance 1, numbers in the locale's format.
inline QString ObserverExampleTable(const QString& fileA = QStringLiteral("a.txt"),
                                    const QString& fileB = QStringLiteral("b.txt")) {
    // The points become the locale's decimal separator before the file names are put in. Filling
    // the names first would turn "a.txt" into "a,txt" under a comma locale.
    QString text =
        QStringLiteral("Наблюдатель\tЗапись\tФайл\tДлительность, с\r\n"
                       "A\tКрыса 1\t%1\t10\r\n"
                       "B\tКрыса 1\t%2\t9.8\r\n"
                       "Сравнение до, с\t9.8\r\n"
                       "Единица времени, с\t1\r\n"
                       "Допуск, с\t1\r\n"
                       "\r\n"
                       "Единицы времени\tСогласие, %\tКаппа Коэна\tОба\tТолько A\tТолько B\tНи один\r\n"
                       "run\t90\t0.737\t2\t0\t1\t7\r\n"
                       "sit\t100\t1\t3\t0\t0\t7\r\n"
                       "sniff\t80\t0.375\t1\t1\t1\t7\r\n"
                       "Все события\t90\t0.732\t6\t1\t2\t21\r\n"
                       "\r\n"
                       "Сопоставление событий\tСовпало\tТолько A\tТолько B\tСредняя разница, с\t"
                       "Наибольшая разница, с\r\n"
                       "run\t1\t0\t0\t0.5\t0.5\r\n"
                       "sniff\t1\t1\t1\t0.4\t0.4\r\n"
                       "Все события\t2\t1\t1\t0.45\t0.5\r\n"
                       "\r\n")
            .replace(u'.', QLocale::system().decimalPoint());
    // %1 goes into observer A's row and %2 into observer B's.
    return text.arg(fileA, fileB);
}
