/*
 * Tests MakeVerifyCode and RandomGenerator. Each code test sets a FixedClock's time by hand,
 * shares one RandomGenerator across calls, and checks the eight-character codes MakeVerifyCode
 * returns. One test checks the character ranges and spread. Another checks that chosen clock
 * readings make neighbouring positions equal. The last checks the generator alone, where an
 * argument of 0 returns the previous draw again.
 */
#include "RandomGenerator.h"
#include "TestServices.h"
#include "VerifyCode.h"

#include <QRegularExpression>
#include <QtTest>

using namespace qv;
using namespace qv::test;

class TstVerifyCode : public QObject {
    Q_OBJECT
private slots:
    void characterClasses();
    void repeatedDraws_data();
    void repeatedDraws();
    void generator();
};

void TstVerifyCode::characterClasses()
{
    FixedClock clock;
    RandomGenerator random;
    const QRegularExpression shape(QStringLiteral("^[A-Y]{6}[0-8][1-9]$"));
    QSet<QString> seen;
    QSet<QChar> letters, seventh, eighth;
    for (int i = 0; i < 5000; ++i) {
        // The day is kept in 1–28 so every month gives a valid date, while month, hour, minute and
        // second all vary with i.
        clock.time = QDateTime(QDate(2026, 1 + i % 12, 1 + i % 28), QTime(i % 24, i % 60, (i * 7) % 60));
        const QString code = MakeVerifyCode(clock, random);
        QVERIFY2(shape.match(code).hasMatch(), qPrintable(code));
        seen.insert(code);
        for (int k = 0; k < 6; ++k)
            letters.insert(code[k]);
        seventh.insert(code[6]);
        eighth.insert(code[7]);
    }
    // Spread over the whole classes, and practically never the same code twice.
    QCOMPARE(letters.size(), 25);
    QCOMPARE(seventh.size(), 9);
    QCOMPARE(eighth.size(), 9);
    // Up to nine repeated codes among the 5000 are tolerated.
    QVERIFY(seen.size() > 4990);
    // The same clock reading twice still gives two codes.
    QVERIFY(MakeVerifyCode(clock, random) != MakeVerifyCode(clock, random));
}

void TstVerifyCode::repeatedDraws_data()
{
    // A draw whose argument is 0 repeats the draw before it.
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("equal");   // pairs of positions that must hold the same draw
    // Positions are 1-based: "4=3" asks that the fourth and third characters match, and "d" asks
    // for the digit-sum rule.
    QTest::newRow("7th at hour 0") << QDateTime(QDate(2026, 3, 7), QTime(0, 31, 12)) << "4=3";
    QTest::newRow("28th at hour 0") << QDateTime(QDate(2026, 2, 28), QTime(0, 5, 59)) << "4=3";
    QTest::newRow("hour 7, minute 0") << QDateTime(QDate(2026, 5, 9), QTime(7, 0, 30)) << "5=4";
    QTest::newRow("hour 0, minute 0 on the 14th") << QDateTime(QDate(2026, 5, 14), QTime(0, 0, 30)) << "4=3 5=4";
    QTest::newRow("minute 46, second 0") << QDateTime(QDate(2026, 8, 1), QTime(10, 46, 0)) << "6=5 d";
    QTest::newRow("second 0") << QDateTime(QDate(2026, 8, 2), QTime(10, 45, 0)) << "d";
    QTest::newRow("midnight on the 21st") << QDateTime(QDate(2026, 6, 21), QTime(0, 0, 0)) << "4=3 5=4 6=5 d";
}

void TstVerifyCode::repeatedDraws()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, equal);
    FixedClock clock;
    clock.time = time;
    RandomGenerator random;
    // Fifty rounds at one clock reading, so each equality must hold whatever the generator draws.
    for (int round = 0; round < 50; ++round) {
        const QString code = MakeVerifyCode(clock, random);
        for (const QString &rule : equal.split(u' ')) {
            if (rule == u"d") {
                // Draws 7 and 8 repeat draw 6, so the two digits add up to 9.
                QCOMPARE(code[6].digitValue() + code[7].digitValue(), 9);
            } else {
                // For "5=4", left(1) gives 5 and mid(2) gives 4, so a=4 and b=3 as 0-based
                // indexes; only single-digit positions parse this way.
                const int a = rule.left(1).toInt() - 1, b = rule.mid(2).toInt() - 1;
                QCOMPARE(code[a], code[b]);
            }
        }
    }
}

void TstVerifyCode::generator()
{
    RandomGenerator random;
    // A fixed seed keeps the draws below repeatable between runs.
    random.Randomize(12345);
    const float first = random.Rnd(1);
    QVERIFY(first >= 0.0f && first < 1.0f);
    // Rnd(0) keeps returning the last draw, even twice in a row, until a nonzero argument draws
    // anew.
    QCOMPARE(random.Rnd(0), first);
    QCOMPARE(random.Rnd(0), first);
    const float second = random.Rnd(7);
    QVERIFY(second != first);
    QCOMPARE(random.Rnd(0), second);
    // Uniform enough: the mean of many draws is near 0.5.
    double sum = 0;
    for (int i = 0; i < 100000; ++i)
        sum += random.Rnd(1);
    QVERIFY(qAbs(sum / 100000 - 0.5) < 0.01);
}

QTEST_GUILESS_MAIN(TstVerifyCode)
#include "tst_verifycode.moc"
