#include "CodePage.h"
#include "HtmlImport.h"
#include "LineBreaks.h"
#include "NumberText.h"
#include "Registry.h"
#include "Services.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>


using namespace qv;

class TstPlatform : public QObject {
    Q_OBJECT
private slots:
    void lineBreaks_data();
    void lineBreaks();
    void htmlNestingBounded_data();
    void htmlNestingBounded();
    void wholeNumber_data();
    void wholeNumber();
    void leadingNumber_data();
    void leadingNumber();
    void codePage();
    void everyCharacterReadsBackOrIsQuestionMark();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
    void registryValues();
    void settingsWrittenInOneGo();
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

void TstPlatform::everyCharacterReadsBackOrIsQuestionMark()
{
    // Every code point but the line break and the surrogate halves, each on a
    // line of its own, converted in one go: the bytes decode as the reader
    // decodes them, and each line is its character again or "?"; never
    // nothing, never another character, never bytes the reader refuses.
    QString text;
    text.reserve(3 * 0x110000);
    qsizetype points = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c == U'\n' || QChar::isSurrogate(c))
            continue;
        if (QChar::requiresSurrogates(c)) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(char16_t(c));
        }
        text += u'\n';
        ++points;
    }
    const QByteArray bytes = toCodePage936(text);
    const std::optional<QString> back = decodeCodePage936(bytes);
    QVERIFY2(back.has_value(), "the reader refuses the bytes");
    const QList<QStringView> lines = QStringView(*back).split(u'\n');
    QCOMPARE(lines.size(), points + 1);
    const QList<QStringView> sent = QStringView(text).split(u'\n');
    qsizetype kept = 0;
    for (qsizetype i = 0; i < points; ++i) {
        const bool same = lines[i] == sent[i];
        if (!same && lines[i] != u"?")
            QFAIL(qPrintable(QStringLiteral("U+%1 reads back as \"%2\"")
                                 .arg(sent[i].toUcs4().value(0), 4, 16, QChar(u'0'))
                                 .arg(lines[i].toString())));
        // What comes back as "?" is what the check for such characters finds.
        QCOMPARE(hasCharacterOutsideCodePage936(sent[i]), !same);
        kept += same;
    }
    // Every ideograph of the unified block up to U+9FA5 is in the code page.
    for (char16_t c = 0x4E00; c <= 0x9FA5; ++c)
        QCOMPARE(fromCodePage936(toCodePage936(QString(QChar(c)))), QString(QChar(c)));
    QVERIFY(kept > 21000);
}

void TstPlatform::charactersOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The converter gives U+F8F5 the byte 0xFF, which is no character of the code page.
    QTest::newRow("private use U+F8F5") << QStringLiteral("a\uF8F5b") << QByteArray("a?b");
    // Invisible formatting characters: the converter drops them.
    QTest::newRow("soft hyphen") << QStringLiteral("a\u00ADb") << QByteArray("a?b");
    QTest::newRow("zero width space and joiners") << QStringLiteral("\u200B\u200C\u200D\u200E\u200F") << QByteArray("?????");
    QTest::newRow("direction embeddings") << QStringLiteral("\u202A\u202B\u202C\u202D\u202E") << QByteArray("?????");
    QTest::newRow("word joiner") << QStringLiteral("x\u2060\u206F") << QByteArray("x??");
    QTest::newRow("variation selectors") << QStringLiteral("\uFE00\uFE0F") << QByteArray("??");
    QTest::newRow("byte order mark") << QStringLiteral("\uFEFF") << QByteArray("?");
    QTest::newRow("tag character") << QString::fromUcs4(U"\U000E0001") << QByteArray("?");
    QTest::newRow("emoji") << QString::fromUcs4(U"\U0001F600") << QByteArray("?");
    QTest::newRow("euro sign is in the code page") << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("Chinese") << QStringLiteral("中文") << QByteArray("\xD6\xD0\xCE\xC4");
}

void TstPlatform::charactersOutsideTheCodePage()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toCodePage936(text), bytes);
    QVERIFY(decodeCodePage936(bytes).has_value());
    QCOMPARE(hasCharacterOutsideCodePage936(text), bytes.contains('?'));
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

namespace {

// A settings file format that counts its writes: each is one sync of the
// store's file, taken where it happens.
int settingsWrites = 0;

bool readSettings(QIODevice &device, QSettings::SettingsMap &map)
{
    while (!device.atEnd()) {
        const QString line = QString::fromUtf8(device.readLine()).chopped(1);
        map.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return true;
}

bool writeSettings(QIODevice &device, const QSettings::SettingsMap &map)
{
    ++settingsWrites;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        device.write((it.key() + u'=' + it.value().toString() + u'\n').toUtf8());
    return true;
}

} // namespace

void TstPlatform::settingsWrittenInOneGo()
{
    // The desktop's settings store takes several values in one write, and
    // reads them back one by one.
    const QSettings::Format counted = QSettings::registerFormat(QStringLiteral("counted"), readSettings, writeSettings);
    QVERIFY(counted != QSettings::InvalidFormat);
    QTemporaryDir home;
    QSettings::setPath(counted, QSettings::UserScope, home.path());
    const std::shared_ptr<SettingsStore> store = userSettingsStore(counted);
    store->setValues(QStringLiteral("Quorvane"), QStringLiteral("Settings"), {{QStringLiteral("MainLeft"), QStringLiteral("1")}});
    QCOMPARE(settingsWrites, 1);
    store->setValues(QStringLiteral("Quorvane"), QStringLiteral("Settings"),
                     {{QStringLiteral("MainLeft"), QStringLiteral("1500")}, {QStringLiteral("MainTop"), QStringLiteral("3000")},
                      {QStringLiteral("MainWidth"), QStringLiteral("9000")}, {QStringLiteral("MainHeight"), QStringLiteral("6500")}});
    QCOMPARE(settingsWrites, 2);   // the four values in one write, not one each
    const QStringList keys{"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    const QStringList expected{"1500", "3000", "9000", "6500"};
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(store->value(QStringLiteral("Quorvane"), QStringLiteral("Settings"), keys[i]), std::optional<QString>(expected[i]));
    QVERIFY(!store->value(QStringLiteral("Quorvane"), QStringLiteral("Settings"), QStringLiteral("Other")).has_value());
    QCOMPARE(settingsWrites, 2);   // reading writes nothing
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("Quorvane/Quorvane.counted"))));

    // The desktop's own store is this store in the system's own format.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    desktopServices().settings->setValues(QStringLiteral("Quorvane"), QStringLiteral("Settings"),
                                         {{QStringLiteral("MainWidth"), QStringLiteral("7000")}});
    QCOMPARE(QSettings(home.filePath(QStringLiteral("Quorvane/Quorvane.conf")), QSettings::IniFormat)
                 .value(QStringLiteral("Settings/MainWidth")),
             QVariant(QStringLiteral("7000")));
    QCOMPARE(settingsWrites, 2);
}

void TstPlatform::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("crlf");
    QTest::newRow("none") << "甲乙" << "甲乙";
    QTest::newRow("CR LF stays one") << "a\r\nb" << "a\r\nb";
    QTest::newRow("LF, CR") << "a\nb\rc" << "a\r\nb\r\nc";
    QTest::newRow("LF CR is two") << "a\n\rb" << "a\r\n\r\nb";
    QTest::newRow("CR CR LF is two") << "a\r\r\nb" << "a\r\n\r\nb";
    QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << "a\r\nb\r\nc";
    QTest::newRow("at both ends") << "\r\na\r" << "\r\na\r\n";
}

void TstPlatform::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, crlf);
    QCOMPARE(withCrLf(text), crlf);
    QCOMPARE(withLf(text), QString(crlf).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TstPlatform::htmlNestingBounded_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("kept");
    const auto nested = [](const char *tag, int depth, const QString &inner) {
        const QString name = QString::fromLatin1(tag);
        return (u'<' + name + u'>').repeated(depth) + inner + (QStringLiteral("</") + name + u'>').repeated(depth);
    };
    QTest::newRow("flat") << "<p>a</p><p>b</p>" << "<p>a</p><p>b</p>";
    QTest::newRow("nested to the bound") << nested("div", kMaxHtmlNesting, "x") << nested("div", kMaxHtmlNesting, "x");
    QTest::newRow("past the bound: the tags go, the text stays")
        << nested("div", kMaxHtmlNesting + 6, "x") << nested("div", kMaxHtmlNesting, "x");
    QTest::newRow("100,000 deep") << nested("b", 100000, "x") << nested("b", kMaxHtmlNesting, "x");
    QTest::newRow("unclosed paragraphs end each other")
        << QStringLiteral("<p>a").repeated(200) << QStringLiteral("<p>a").repeated(200);
    QTest::newRow("unclosed items end each other")
        << QStringLiteral("<ul>") + QStringLiteral("<li>a").repeated(200) + QStringLiteral("</ul>") << QStringLiteral("<ul>") + QStringLiteral("<li>a").repeated(200) + QStringLiteral("</ul>");
    QTest::newRow("unclosed cells and rows end each other")
        << QStringLiteral("<table>") + QStringLiteral("<tr><td>a<td>b").repeated(100) + QStringLiteral("</table>")
        << QStringLiteral("<table>") + QStringLiteral("<tr><td>a<td>b").repeated(100) + QStringLiteral("</table>");
    QTest::newRow("elements without content do not nest")
        << QStringLiteral("<br><img src=x><hr/>").repeated(100) + u'x' << QStringLiteral("<br><img src=x><hr/>").repeated(100) + u'x';
    const auto quoted = [&](int depth) {
        return nested("span title=\"a>b\"", depth, "x")
            .replace(QStringLiteral("</span title=\"a>b\">"), QStringLiteral("</span>"));
    };
    QTest::newRow("a '>' in a quoted value belongs to it") << quoted(kMaxHtmlNesting + 6) << quoted(kMaxHtmlNesting);
    QTest::newRow("comments and style text hold no tags")
        << QStringLiteral("<!--") + QStringLiteral("<div>").repeated(100) + QStringLiteral("--><style>p>b{}</style>x")
        << QStringLiteral("<!--") + QStringLiteral("<div>").repeated(100) + QStringLiteral("--><style>p>b{}</style>x");
    QTest::newRow("an end tag of nothing open goes") << "</b>x<i>y</I></i>" << "x<i>y</I>";
    QTest::newRow("a '<' that begins no tag is text") << "a < b <3 <" << "a < b <3 <";
}

void TstPlatform::htmlNestingBounded()
{
    // The tags of elements nested past the bound are dropped, their text
    // kept; what HTML lets go unclosed (paragraphs, items, cells) ends itself
    // and never counts as nesting; tags stay as they were written.
    QFETCH(QString, html);
    QFETCH(QString, kept);
    QCOMPARE(withBoundedNesting(html), kept);
}

QTEST_GUILESS_MAIN(TstPlatform)
#include "tst_platform.moc"
