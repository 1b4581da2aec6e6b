/*
 * Tests the platform helpers with Qt Test. It covers conversion to and from code page 936, reading
 * whole and leading numbers, line-break normalisation, HTML read into a QTextDocument, registry
 * lookups and batched settings writes. Each data-driven case pairs a _data slot, which adds named
 * rows, with a slot of the same name that fetches the columns with QFETCH, and Qt Test runs that
 * slot once per row. The settings case shares one file-level write counter with a custom QSettings
 * format, so its checks depend on the order of calls inside that slot. HTML results are compared
 * as the text described() gives for a document, where paragraphs are split by newlines, line
 * breaks show as bars and formatting shows in brackets.
 */
#include "CodePage.h"
#include "HtmlImport.h"
#include "LineBreaks.h"
#include "NumberText.h"
#include "Registry.h"
#include "RichShapes.h"
#include "Services.h"

#include <QFileInfo>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QtTest>


using namespace qv;
using qv::test::described;

// Qt Test runs each private slot as a test case in declaration order, and a slot whose name ends
// in _data supplies the rows for the slot named without that suffix.
class TstPlatform : public QObject {
    Q_OBJECT
private slots:
    void lineBreaks_data();
    void lineBreaks();
    void htmlRead_data();
    void htmlRead();
    void htmlInsertedAtTheCursor();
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
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, not 3 and 4.
    QTest::newRow("half to even down") << "2.5" << true << 2;
    QTest::newRow("half to even up") << "3.5" << true << 4;
    QTest::newRow("negative") << "-7" << true << -7;
    QTest::newRow("exponent") << "1e3" << true << 1000;
    // A "&H" prefix reads the rest as hexadecimal, so "&H10" gives 16.
    QTest::newRow("hex") << "&H10" << true << 16;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("separator") << "-" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    // Unlike leadingNumber, the whole text must be a number, so digits followed by letters are
    // refused rather than cut short.
    QTest::newRow("trailing letters") << "12abc" << false << 0;
    // The upper bound sits at 32767: that row is accepted, while 40000 is refused instead of
    // wrapping.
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
    // A row expected to fail checks only that no value came back, so its value column is never
    // read.
    if (ok)
        QCOMPARE(int(*n), value);
}

void TstPlatform::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // Text with no leading number reads as 0 instead of failing.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("number then text") << "1066abc" << 1066.0;
    // Blanks between digits are skipped, so " 1 0 6 6" reads as 1066.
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
    // The four ideographs take two bytes each, so the first eight bytes cover exactly them.
    QCOMPARE(bytes.left(8), QByteArray("\xb2\xfa\xc6\xb7\xc3\xfb\xb3\xc6"));
    // The round trip gives back the whole text, including the euro sign and é, so both are in the
    // code page.
    QCOMPARE(fromCodePage936(bytes), text);
    // Characters outside the code page become a single "?" each, also beyond the BMP.
    QCOMPARE(toCodePage936(QStringLiteral("a\u0E01b") + QString::fromUcs4(U"\U0001F600")), QByteArray("a?b?"));
    QVERIFY(isValidCodePage936(bytes));
    // The two-byte input here must be refused by the validity check.
    QVERIFY(!isValidCodePage936(QByteArray("\x81\xff")));

    // Text converted piece by piece onto bytes already there: ASCII pieces,
    // Chinese, characters outside the code page, and a lone first half of a
    // surrogate pair at a piece's end, which must not vanish.
    const QString pieces[] = {QStringLiteral("<TextSQR>"), QStringLiteral("申请人€"), QString(),
                              QStringLiteral("a\u0E01") + QChar(0xD83D), QString::fromUcs4(U"\U0001F600") + u'z'};
    // The bytes "head" are already there, and appendCodePage936 must keep them and add each piece
    // after them.
    QByteArray appended("head");
    for (const QString &piece : pieces)
        appendCodePage936(appended, piece);
    QCOMPARE(appended, QByteArray("head<TextSQR>\xC9\xEA\xC7\xEB\xC8\xCB\x80"
                                  "a???z"));
    // A lone high surrogate with nothing after it still gives one "?".
    QCOMPARE(toCodePage936(QString(QChar(0xD83D))), QByteArray("?"));
}

void TstPlatform::everyCharacterReadsBackOrIsQuestionMark()
{
    // Every code point but the line break and the surrogate halves, each on a
    // line of its own, converted in one go: the bytes decode as the reader
    // decodes them, and each line is its character again or "?"; never
    // nothing, never another character, never bytes the reader refuses.
    QString text;
    // Each code point takes at most two UTF-16 units plus its newline, so three units per point is
    // enough room.
    text.reserve(3 * 0x110000);
    qsizetype points = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // The newline is skipped because it is the separator between lines. Surrogate code points
        // are skipped because they are no characters on their own.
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
    // All the text is converted in one call, so any state the converter carries from one character
    // to the next is exercised too.
    const QByteArray bytes = toCodePage936(text);
    const std::optional<QString> back = decodeCodePage936(bytes);
    QVERIFY2(back.has_value(), "the reader refuses the bytes");
    const QList<QStringView> lines = QStringView(*back).split(u'\n');
    // The text ends with a newline, so splitting gives one more piece than there are code points,
    // and that last piece is empty.
    QCOMPARE(lines.size(), points + 1);
    const QList<QStringView> sent = QStringView(text).split(u'\n');
    qsizetype kept = 0;
    for (qsizetype i = 0; i < points; ++i) {
        const bool same = lines[i] == sent[i];
        // The failure message prints the code point in hexadecimal, padded to at least four
        // digits.
        if (!same && lines[i] != u"?")
            QFAIL(qPrintable(QStringLiteral("U+%1 reads back as \"%2\"")
                                 .arg(sent[i].toUcs4().value(0), 4, 16, QChar(u'0'))
                                 .arg(lines[i].toString())));
        // What comes back as "?" is what the check for such characters finds.
        QCOMPARE(hasCharacterOutsideCodePage936(sent[i]), !same);
        // The bool adds as 0 or 1, so kept counts the code points that read back unchanged.
        kept += same;
    }
    // Every ideograph of the unified block up to U+9FA5 is in the code page.
    for (char16_t c = 0x4E00; c <= 0x9FA5; ++c)
        QCOMPARE(fromCodePage936(toCodePage936(QString(QChar(c)))), QString(QChar(c)));
    // This guards against a converter that turns nearly everything into "?", which the per-line
    // checks above would all accept.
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
    // In these last two rows nothing is outside the code page, so the check at the end expects
    // false, and the euro sign takes a single byte.
    QTest::newRow("euro sign is in the code page") << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("Chinese") << QStringLiteral("中文") << QByteArray("\xD6\xD0\xCE\xC4");
}

void TstPlatform::charactersOutsideTheCodePage()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toCodePage936(text), bytes);
    // No replacement may leave bytes that the reader refuses.
    QVERIFY(decodeCodePage936(bytes).has_value());
    // No row's text holds a literal question mark, so a "?" in the expected bytes marks exactly a
    // replaced character.
    QCOMPARE(hasCharacterOutsideCodePage936(text), bytes.contains('?'));
}

void TstPlatform::registryValues()
{
    RegistryStore reg;
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    QString value = QStringLiteral("left over");
    // A failed lookup clears the out variable: it starts as "left over" and comes back empty.
    QVERIFY(!GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("PATH"), value));
    QCOMPARE(value, QString());

    reg.setString(RegRoot::LocalMachine, key, QStringLiteral("PATH"), QStringLiteral("C:\\工具\\msinfo32.exe"));
    // The DWORD is given as its four raw bytes, and the explicit length keeps the embedded zero.
    reg.setValue(RegRoot::LocalMachine, key, QStringLiteral("Flags"), {REG_DWORD, QByteArray("\x41\x42\x01\x00", 4)});
    reg.setValue(RegRoot::LocalMachine, key, QStringLiteral("Blob"), {REG_BINARY, QByteArray("xyz")});

    // Asking for "path" finds the value stored as "PATH", so value names match regardless of case.
    QVERIFY(GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("path"), value));
    QCOMPARE(value, QStringLiteral("C:\\工具\\msinfo32.exe"));
    // A DWORD reads as its bytes' hexadecimal codes, last first, up to the first zero.
    QVERIFY(GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("Flags"), value));
    // Tracing the rule above: the codes before the zero are 41, 42 and 1, and read last first they
    // give "&h" followed by 1, 42, 41.
    QCOMPARE(value, QStringLiteral("&h14241"));
    // Another type leaves the variable as it was but still counts as read.
    QVERIFY(GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("Blob"), value));
    QCOMPARE(value, QStringLiteral("&h14241"));
    // A missing name clears the variable again, even after earlier successful reads.
    QVERIFY(!GetKeyValue(reg, RegRoot::LocalMachine, key, QStringLiteral("missing"), value));
    QCOMPARE(value, QString());
    // The same key under another root is not found, so each root keeps its own values.
    QVERIFY(!GetKeyValue(reg, RegRoot::CurrentUser, key, QStringLiteral("PATH"), value));
    // Every lookup, found or not, must have closed each handle it opened.
    QCOMPARE(reg.openHandles(), 0);
}

namespace {

// A settings file format that counts its writes: each is one sync of the
// store's file, taken where it happens.
int settingsWrites = 0;

// Reads one key=value pair per line. chopped(1) drops the newline that writeSettings puts after
// every pair.
bool readSettings(QIODevice &device, QSettings::SettingsMap &map)
{
    while (!device.atEnd()) {
        const QString line = QString::fromUtf8(device.readLine()).chopped(1);
        // The key stops at the first '=' while the value takes everything after it, so values may
        // contain '=' but keys may not.
        map.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return true;
}

// QSettings calls this each time it syncs a changed store to disk, so the counter counts file
// writes.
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
    // User-scope files of this format go into the temporary directory, so the test leaves the real
    // settings untouched.
    QSettings::setPath(counted, QSettings::UserScope, home.path());
    const std::shared_ptr<SettingsStore> store = userSettingsStore(counted);
    store->setValues(QStringLiteral("Quorvane"), QStringLiteral("Settings"), {{QStringLiteral("MainLeft"), QStringLiteral("1")}});
    // One value gives one write.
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
    // The file lies in a folder named after the first argument under the temporary home, and takes
    // the registered format's name as its extension.
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("Quorvane/Quorvane.counted"))));

    // The desktop's own store is this store in the system's own format.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    desktopServices().settings->setValues(QStringLiteral("Quorvane"), QStringLiteral("Settings"),
                                         {{QStringLiteral("MainWidth"), QStringLiteral("7000")}});
    // Reading the .conf file as INI assumes a system where native user settings are kept in such
    // files, as on Linux.
    QCOMPARE(QSettings(home.filePath(QStringLiteral("Quorvane/Quorvane.conf")), QSettings::IniFormat)
                 .value(QStringLiteral("Settings/MainWidth")),
             QVariant(QStringLiteral("7000")));
    // The desktop store uses the native format, not the counted one, so the counter stays at 2.
    QCOMPARE(settingsWrites, 2);
}

void TstPlatform::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("crlf");
    QTest::newRow("none") << "甲乙" << "甲乙";
    QTest::newRow("CR LF stays one") << "a\r\nb" << "a\r\nb";
    // Lone LF and lone CR each become one CRLF.
    QTest::newRow("LF, CR") << "a\nb\rc" << "a\r\nb\r\nc";
    // LF followed by CR counts as two breaks, since only CR LF in that order counts as one.
    QTest::newRow("LF CR is two") << "a\n\rb" << "a\r\n\r\nb";
    QTest::newRow("CR CR LF is two") << "a\r\r\nb" << "a\r\n\r\nb";
    // U+2028 and U+2029 count as line breaks too.
    QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << "a\r\nb\r\nc";
    // A trailing lone CR also becomes CRLF, while a leading CRLF stays as it is.
    QTest::newRow("at both ends") << "\r\na\r" << "\r\na\r\n";
}

void TstPlatform::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, crlf);
    QCOMPARE(withCrLf(text), crlf);
    // The LF result is derived from the CRLF one, so the two functions must agree on where every
    // break falls.
    QCOMPARE(withLf(text), QString(crlf).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}


void TstPlatform::htmlRead_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("shown");   // as described()
    QTest::newRow("paragraphs") << "<p>a</p><p>b</p>c" << "a\nb\nc";
    QTest::newRow("white space is one space, none at a paragraph's ends")
        << "<p>  a \n\t b  </p>\n\n<div> c <span> d </span></div>" << "a b\nc d";
    QTest::newRow("line breaks") << "a<br>b <br/> c" << "a|b|c";
    QTest::newRow("a break that ends a paragraph shows no line")
        << "<p>a<br></p><p>b<br><br></p>" << "a\nb|";
    QTest::newRow("a break alone is an empty paragraph") << "<p>a</p><p><br></p><p>b</p>" << "a\n\nb";
    QTest::newRow("bold, italic, underline by their tags")
        << "<b>b</b> <i>i</i> <u>u</u> <strong><em>x</em></strong><ins>y</ins>" << "[b:b] [i:i] [u:u] [bi:x][u:y]";
    QTest::newRow("bold by weight")
        << "<span style=\"font-weight:700\">a</span><span style='font-weight: 600;'>b</span>"
           "<span style=\"font-weight:400\">c</span><span style=\"FONT-WEIGHT: bold\">d</span>"
        << "[b:ab]c[b:d]";
    QTest::newRow("italic and underline by style")
        << "<span style=\" font-style:italic;\">a</span><span style=\" text-decoration: underline;\">b</span>"
           "<span style=\"text-decoration: underline; font-style: italic; font-weight: 700\">c</span>"
        << "[i:a][u:b][biu:c]";
    QTest::newRow("a style undoes what the tag does")
        << "<b style=\"font-weight:normal\">a</b><b>b<span style=\"font-weight:400\">c</span></b>" << "a[b:b]c";
    QTest::newRow("alignment")
        << "<p align=\"center\">a</p><p style=\"text-align: right\">b</p><div align=justify><p>c</p></div>"
           "<center>d</center><p align=left>e</p>"
        << "[centre]a\n[right]b\n[justify]c\n[centre]d\ne";
    // Alignment belongs to blocks, so align and text-align on a span are ignored.
    QTest::newRow("alignment of a span is none") << "<p><span align=center style=\"text-align:right\">a</span></p>"
                                                 << "a";
    // What the editor's own copy of a document wrote, whose first paragraph
    // is centred and begins with a bold italic line break, whose second is
    // right-aligned, whose third is empty and whose fourth justified.
    QTest::newRow("the editor's own copy")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
           "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" /><style type=\"text/css\">\n"
           "p, li { white-space: pre-wrap; }\nhr { height: 1px; border-width: 0; }\n"
           "li.unchecked::marker { content: \"\\2610\"; }\nli.checked::marker { content: \"\\2612\"; }\n"
           "</style></head><body>\n"
           "<p align=\"center\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
           "-qt-block-indent:0; text-indent:0px;\"><!--StartFragment--><span style=\" font-weight:700; "
           "font-style:italic;\">A<br />B</span>line  two  spaces</p>\n"
           "<p align=\"right\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
           "-qt-block-indent:0; text-indent:0px;\">second</p>\n"
           "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; "
           "margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><br /></p>\n"
           "<p align=\"justify\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
           "-qt-block-indent:0; text-indent:0px;\">fourth\tx<br /><!--EndFragment--></p></body></html>"
        << "[centre][bi:A|B]line  two  spaces\n[right]second\n\n[justify]fourth\tx|";
    QTest::newRow("a table: a row a paragraph, its cells parted by tabs")
        << "<table>\n<tr><td>a</td> <td> b </td></tr>\n<tr><th>c<td><td>e</table>" << "a\tb\n[b:c]\t\te";
    QTest::newRow("tables in tables")
        << "<table><tr><td>1<table><tr><td>2<table><tr><td>3</td></tr></table></td></tr></table>4</td><td>5</td></tr></table>"
        << "1\n2\n3\n4\t5";
    QTest::newRow("lists: an item a paragraph, after its bullet or number")
        << "<ul><li>a<li>b<ol><li>c</li><li>d</ol><li>e</ul><dl><dt>f<dd>g</dl>"
        << "\u2022 a\n\u2022 b\n1. c\n2. d\n\u2022 e\nf\ng";
    QTest::newRow("headings are bold paragraphs") << "<h1>T</h1>x<h2>U<h3>V</h3>" << "[b:T]\nx\n[b:U]\n[b:V]";
    QTest::newRow("script, style, title and template show nothing")
        << "<head><title>T</title><style>p>b{}</style></head><script>if (a</b) x()</script>t<template>u</template>"
           "<noscript><b>v</b></noscript><div hidden>w</div><span style=\"display:none\">y</span>z"
        << "tz";
    QTest::newRow("character references")
        << "&lt;b&gt; &amp;&quot;&apos;&nbsp;&eacute;&#20013;&#x6587;&#X1F600;&#150;&#0;&#xD800;&#99999999;"
        << QStringLiteral("<b> &\"'\u00A0\u00E9\u4E2D\u6587\U0001F600\u2013\uFFFD\uFFFD\uFFFD");
    // References without a closing semicolon stay as literal text here.
    QTest::newRow("what is no reference is text") << "&bogus; & &#; &amp &lt" << "&bogus; & &#; &amp &lt";
    QTest::newRow("a '<' that begins no tag is text")
        << QStringLiteral("< div>x<\u00E9>y<_x>z <3 a<") << QStringLiteral("< div>x<\u00E9>y<_x>z <3 a<");
    QTest::newRow("xmp and textarea hold text, not tags")
        << "<xmp><div><b>x</b> &amp;</div></xmp><textarea>\n<div><b>y</b> &amp;</div></textarea>"
        << "<div><b>x</b> &amp;</div>\n<div><b>y</b> &</div>";
    // "</xmp >" closes the raw text despite the space, but "</xmpx>" does not. The stray "</XMP>"
    // after it is dropped.
    QTest::newRow("an end tag of a raw text needs its whole name")
        << "<xmp></xmpx></xmp >a</XMP>b" << "</xmpx>\nab";
    QTest::newRow("comments and declarations")
        << "<!DOCTYPE html><!-- <b>no</b> -->a<?xml x?>b<!---->c<!-->d</ x>e</>f" << "abcdef";
    QTest::newRow("an option ends the one before")
        << "<select><option>a<option>b<optgroup><option>c</select>" << "a\nb\nc";
    QTest::newRow("images and other empty elements give nothing")
        << "a<img src=\"/dev/zero\">b<input value=x>c<hr>d" << "abc\nd";
    QTest::newRow("pre keeps its white space")
        << "<pre>\n a  b\n\nc</pre><p style=\"white-space:pre-line\"> d  e\nf</p>" << " a  b\n\nc\nd e\nf";
    QTest::newRow("a '>' in a quoted value belongs to it") << "<span title=\"a>b\">x</span><b title='>'>y</b>"
                                                           << "x[b:y]";
    QTest::newRow("a tag the text ends in is none") << "a<b title=\"x>y" << "a";
    QTest::newRow("an end tag closes what it names, and what is open in it")
        << "</b>x<i>y<b>z</I>w</b>" << "x[i:y][bi:z]w";
    QTest::newRow("an unclosed paragraph ends at the next block") << "<p>a<p>b<div>c</div>d" << "a\nb\nc\nd";
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("a\u2028b\u2029c") << "a|b\nc";
}

void TstPlatform::htmlRead()
{
    // HTML read into a document as a browser shows it: its text, paragraphs
    // and line breaks, bold, italic, underline and alignment; everything else
    // as its text.
    QFETCH(QString, html);
    QFETCH(QString, shown);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // The cursor sits in the empty document, so the HTML becomes all of its content.
    insertHtml(cursor, html);
    QCOMPARE(described(doc), shown);
}

void TstPlatform::htmlInsertedAtTheCursor()
{
    // In place of the selection, as one edit: the first paragraph joins the
    // text before the cursor, the text after it joins the last paragraph and
    // keeps its line's alignment.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("abXYcd"));
    cursor.setPosition(2);
    // The anchor stays at 2 and the position moves to 4, so "XY" is selected.
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    insertHtml(cursor, QStringLiteral("<p>1</p><p align=right><b>2</b></p>"));
    // The first paragraph "1" joins "ab", and "cd" follows the bold "2". There is no [right]
    // marker because the last paragraph keeps the original line's alignment instead of the HTML's
    // right alignment.
    QCOMPARE(described(doc), QStringLiteral("ab1\n[b:2]cd"));
    // After "ab1", the paragraph separator and "2", the cursor ends at 3 + 1 + 1 = 5.
    QCOMPARE(cursor.position(), 5);
    // One undo restores the original text, which shows the insertion was recorded as a single
    // edit.
    doc.undo();
    QCOMPARE(described(doc), QStringLiteral("abXYcd"));
}

// Runs the cases under a QCoreApplication. The moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstPlatform)
#include "tst_platform.moc"
