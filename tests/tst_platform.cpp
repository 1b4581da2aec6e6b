#include "CodePage.h"
#include "NumberText.h"
#include "Registry.h"

#include <QtTest>

using namespace qv;

class TstPlatform : public QObject {
    Q_OBJECT
private slots:
    void wholeNumber_data();
    void wholeNumber();
    void leadingNumber_data();
    void leadingNumber();
    void codePage();
    void registryValues();
};

void TstPlatform::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "1034" << true << 1034;
    QTest::newRow("blanks around") << " 1066 " << true << 1066;
    QTest::newRow("half to even down") << "2.5" << true << 2;
    QTest::newRow("half to even up") << "3.5" << true << 4;
    QTest::newRow("negative") << "-7" << true << -7;
    QTest::newRow("exponent") << "1e3" << true << 1000;
    QTest::newRow("hex") << "&H10" << true << 16;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("separator") << "-" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letters") << "12abc" << false << 0;
    QTest::newRow("too large") << "40000" << false << 0;
    QTest::newRow("largest") << "32767" << true << 32767;
}

void TstPlatform::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto n = qv::wholeNumber(text);
    QCOMPARE(n.has_value(), ok);
    if (ok)
        QCOMPARE(int(*n), value);
}

void TstPlatform::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("number then text") << "1066abc" << 1066.0;
    QTest::newRow("blanks inside") << " 1 0 6 6" << 1066.0;
    QTest::newRow("decimal") << "12.75x" << 12.75;
    QTest::newRow("negative") << "-3" << -3.0;
}

void TstPlatform::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(qv::leadingNumber(text), value);
}

void TstPlatform::codePage()
{
    const QString text = QStringLiteral("产品名称ABC€é");
    const QByteArray bytes = toCodePage936(text);
    QCOMPARE(bytes.left(8), QByteArray("\xb2\xfa\xc6\xb7\xc3\xfb\xb3\xc6"));
    QCOMPARE(fromCodePage936(bytes), text);
    // Characters outside the code page become a single "?" each, also beyond the BMP.
    QCOMPARE(toCodePage936(QStringLiteral("a\u0E01b") + QString::fromUcs4(U"\U0001F600")), QByteArray("a?b?"));
    QVERIFY(isValidCodePage936(bytes));
    QVERIFY(!isValidCodePage936(QByteArray("\x81\xff")));

    // Text converted piece by piece onto bytes already there: ASCII pieces,
    // Chinese, characters outside the code page, and a lone first half of a
    // surrogate pair at a piece's end, which must not vanish.
    const QString pieces[] = {QStringLiteral("<TextSQR>"), QStringLiteral("申请人€"), QString(),
                              QStringLiteral("a\u0E01") + QChar(0xD83D), QString::fromUcs4(U"\U0001F600") + u'z'};
    QByteArray appended("head");
    for (const QString &piece : pieces)
        appendCodePage936(appended, piece);
    QCOMPARE(appended, QByteArray("head<TextSQR>\xC9\xEA\xC7\xEB\xC8\xCB\x80"
                                  "a???z"));
    QCOMPARE(toCodePage936(QString(QChar(0xD83D))), QByteArray("?"));
}

void TstPlatform::registryValues()
{
    RegistryStore reg;
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    QString value = QStringLiteral("left over");
    QVERIFY(!GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("PATH"), value));
    QCOMPARE(value, QString());

    reg.setString(RegRoot::LocalMachine, key, QStringLiteral("PATH"), QStringLiteral("C:\\工具\\msinfo32.exe"));
    reg.setValue(RegRoot::LocalMachine, key, QStringLiteral("Flags"), {REG_DWORD, QByteArray("\x41\x42\x01\x00", 4)});
    reg.setValue(RegRoot::LocalMachine, key, QStringLiteral("Blob"), {REG_BINARY, QByteArray("xyz")});

    QVERIFY(GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("path"), value));
    QCOMPARE(value, QStringLiteral("C:\\工具\\msinfo32.exe"));
    // A DWORD reads as its bytes' hexadecimal codes, last first, up to the first zero.
    QVERIFY(GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("Flags"), value));
    QCOMPARE(value, QStringLiteral("&h14241"));
    // Another type leaves the variable as it was but still counts as read.
    QVERIFY(GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("Blob"), value));
    QCOMPARE(value, QStringLiteral("&h14241"));
    QVERIFY(!GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("missing"), value));
    QCOMPARE(value, QString());
    QVERIFY(!GetKeyValue(reg, RegRoot::CurrentUser, key, QStringLiteral("PATH"), value));
    QCOMPARE(reg.openHandles(), 0);
}

QTEST_GUILESS_MAIN(TstPlatform)
#include "tst_platform.moc"
