/*
 * Tests the qv::rtf reader and writer against QTextDocument. Documents are built with a cursor,
 * written to RTF, read back, and compared through describe(), a one-line-per-block summary of
 * alignment and character runs. Data-driven slots pair RTF bytes with the expected raw text or
 * summary. Paste slots insert RTF through a cursor between '<' and '>' and check that the
 * surrounding text, the replaced selection and undo behave. The last slots feed cut, malformed,
 * random and very large inputs, with HTML import checked the same way, and require that reading
 * finishes, leaves no surrogate halves or frame markers, and keeps heap use in proportion to input
 * size.
 */
#include "CodePage.h"
#include "HtmlImport.h"
#include "Rtf.h"
#include "support/HeapCap.h"
#include "support/HeapWatch.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// One line per block: "<alignment>:" followed by "[flags|family|size]text" for
// each stretch of equal formatting. Unset family and size resolve to the
// document's defaults, so two documents that look the same describe the same.
QString describe(const QTextDocument &doc)
{
    QStringList lines;
    const QString defaultFamily = doc.defaultFont().family();
    // A default font whose point size is not positive falls back to 12, so a fragment with no size
    // of its own shows as 12 pt; every "|12]" in the expected strings rests on this.
    const qreal defaultSize = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 12;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Only the horizontal bits count, so a vertical alignment flag never changes the letter.
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // Centre is tested first, then right, then justify; left or no alignment at all gives
        // "L:". For example, AlignJustify yields "J:".
        QString line = (a & Qt::AlignHCenter) ? "C:" : (a & Qt::AlignRight) ? "R:" : (a & Qt::AlignJustify) ? "J:" : "L:";
        QString lastKey;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString flags;
            // Any weight from DemiBold up counts as bold, so a reader that maps \b to Bold and one
            // that maps it to DemiBold both show 'b'.
            if (f.fontWeight() >= QFont::DemiBold)
                flags += 'b';
            if (f.fontItalic())
                flags += 'i';
            if (f.fontUnderline())
                flags += 'u';
            // The FontFamilies property is read directly and only its first entry is used; an
            // unset or empty list counts as the document default.
            const QString family = f.property(QTextFormat::FontFamilies).toStringList().value(0, defaultFamily);
            const qreal size = f.fontPointSize() > 0 ? f.fontPointSize() : defaultSize;
            // Bold italic Arial at 16 pt gives "[bi|Arial|16]", and no flags at 12 pt gives
            // "[-|Arial|12]". arg(qreal) prints 10.5 as "10.5", so half-point sizes stay visible.
            const QString key = QStringLiteral("[%1|%2|%3]").arg(flags.isEmpty() ? "-" : flags, family).arg(size);
            // A key is written only when it differs from the previous fragment's. Fragments that
            // differ only in properties not shown here therefore merge: "[b|A|10]a" followed by an
            // equal-keyed "b" prints "[b|A|10]ab". lastKey restarts with each block, so every
            // non-empty line opens with a key and an empty block is just "L:".
            if (key != lastKey)
                line += key;
            lastKey = key;
            line += it.fragment().text();
        }
        lines << line;
    }
    return lines.join('\n');
}

// Weight, italic and underline are always set explicitly, even when false, so the format carries
// no inherited state. The flags are tested with contains(), so "ib" and "bi" mean the same.
QTextCharFormat format(const QString &flags, const QString &family, qreal size)
{
    QTextCharFormat f;
    f.setFontWeight(flags.contains('b') ? QFont::Bold : QFont::Normal);
    f.setFontItalic(flags.contains('i'));
    f.setFontUnderline(flags.contains('u'));
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    return f;
}

// The alignment is merged into the block under the cursor and character formats are left alone.
// Callers set it after inserting a paragraph's text and before insertBlock().
void setAlignment(QTextCursor &c, Qt::Alignment a)
{
    QTextBlockFormat bf;
    bf.setAlignment(a);
    c.mergeBlockFormat(bf);
}

// The writer's output must be seven-bit; every byte at 0x80 or above would have to be escaped.
bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// Text a document must never hold: frame markers and unpaired surrogates.
bool hasBrokenText(const QString &text)
{
    // Walks UTF-16 units, stepping over each valid high/low pair as one character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // These two code points are the markers named in the comment above; either one anywhere
        // makes the text broken.
        if (c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            return true;
        // A high surrogate followed by a low one is a pair and both are skipped. A lone low
        // surrogate, or a high one at the end or before a non-low unit, falls through to the next
        // test and fails it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    // Also reached for empty text, which is never broken.
    return false;
}

// read()'s result is ignored. readRejectsNonRtf shows that a rejected input leaves the document
// empty, so non-RTF bytes read here as "".
QString textOf(const QByteArray &rtf)
{
    QTextDocument doc;
    qv::rtf::read(&doc, rtf);
    return doc.toRawText();
}

// A document with three differently formatted paragraphs, used as a copy source.
void fillSource(QTextDocument &doc)
{
    // Positions after filling: "Title" 0-5, "Body italic" 6-17, "End" 18-21. insertBlock() without
    // arguments carries the current block format into the new block, so each paragraph sets its
    // own alignment; without the explicit AlignLeft, "Body" would stay centred.
    QTextCursor c(&doc);
    c.insertText("Title", format("b", "Arial", 16));
    setAlignment(c, Qt::AlignHCenter);
    c.insertBlock();
    c.insertText("Body ", format("", "Arial", 12));
    c.insertText("italic", format("i", "Arial", 12));
    setAlignment(c, Qt::AlignLeft);
    c.insertBlock();
    c.insertText("End", format("u", "Courier", 10));
    setAlignment(c, Qt::AlignRight);
}

} // namespace

// Each X_data slot fills QtTest rows that the slot X of the same name runs once per row.
class TstRtf : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void writerEscapes_data();
    void writerEscapes();
    void writerListsUsedFonts();
    void readText_data();
    void readText();
    void readFormatting_data();
    void readFormatting();
    void notes_data();
    void notes();
    void pasteKeepsFormatting_data();
    void pasteKeepsFormatting();
    void nonRtfInsertedAsPlainText_data();
    void nonRtfInsertedAsPlainText();
    void readRejectsNonRtf_data();
    void readRejectsNonRtf();
    void malformed_data();
    void malformed();
    // Not data-driven: cuts one written document at every length.
    void truncatedOutputReadsAsPrefix();
    // Draws three thousand random inputs and checks each survives read, write, reread and paste.
    void randomInputStaysSane();
    void hostileShapesStayLinear_data();
    void hostileShapesStayLinear();
};

// Each row is one paragraph of uniformly formatted text. The alignment is stored as int and turned
// back into Qt::Alignment by the test.
void TstRtf::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<int>("alignment");

    // Each row varies the flags, family, size and alignment together, so a writer that drops any
    // one of them changes the summary.
    QTest::newRow("bold, left") << "Bold words" << "b" << "Arial" << 12.0 << int(Qt::AlignLeft);
    QTest::newRow("italic, centred") << "Italic" << "i" << "Times" << 14.0 << int(Qt::AlignHCenter);
    QTest::newRow("underline, right") << "Under" << "u" << "Courier" << 9.0 << int(Qt::AlignRight);
    QTest::newRow("all, justified") << "x" << "biu" << "Arial" << 20.0 << int(Qt::AlignJustify);
    // 10.5 pt is 21 half-points under RTF's \fs unit, so this row checks that a fractional size is
    // not rounded on the way out or back in.
    QTest::newRow("Chinese, half-point size") << "中文测试" << "b" << "宋体" << 10.5 << int(Qt::AlignHCenter);
    // Holds each RTF syntax character (backslash, both braces, semicolon) plus a tab, all of which
    // the writer must escape or spell as control words.
    QTest::newRow("RTF syntax characters") << "a\\b{c}d;e\tf" << "" << "Arial" << 12.0 << int(Qt::AlignLeft);
    // Text beginning with digits right after a control word needs a delimiter; otherwise "\b"
    // followed by "24" would read as the parameter of \b.
    QTest::newRow("digits after control words") << "24 7-1" << "bi" << "Arial" << 8.0 << int(Qt::AlignLeft);
    QTest::newRow("outside code page 936") << "한글 😀 ₩" << "i" << "Arial" << 11.0 << int(Qt::AlignRight);
    // U+00A0, U+00AD, U+2011 and U+2028 correspond to \~, \-, \_ and \line, as the readText rows
    // show.
    QTest::newRow("non-breaking space, soft and hard hyphens")
        << QString("a\u00A0b\u00ADc\u2011d\u2028e") << "" << "Arial" << 12.0 << int(Qt::AlignLeft);
    // A semicolon ends an entry in the font table, so a family containing one must be escaped in
    // the table.
    QTest::newRow("font name with semicolon") << "odd" << "u" << "Odd;Name" << 12.0 << int(Qt::AlignLeft);
}

// Writes a two-paragraph document, checks the header, reads it back and compares both the summary
// and the first run's raw properties.
void TstRtf::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, flags);
    QFETCH(QString, family);
    QFETCH(qreal, size);
    QFETCH(int, alignment);

    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(text, format(flags, family, size));
    setAlignment(c, Qt::Alignment(alignment));
    // Passing an empty block format keeps the tail paragraph at default alignment instead of
    // inheriting the first one's. The tail also shows that the first paragraph ends where it
    // should.
    c.insertBlock(QTextBlockFormat());
    c.insertText("tail", format("", "Arial", 12));

    const QByteArray rtf = qv::rtf::documentToRtf(&doc);
    // QVERIFY2 prints the whole RTF on failure so that the offending byte can be seen.
    QVERIFY2(isAscii(rtf), rtf.constData());
    // The header is fixed: ANSI with code page 936 and font 0 as a charset-134 default font, which
    // writerListsUsedFonts counts as the first \fnil.
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "));

    QTextDocument back;
    QVERIFY(qv::rtf::read(&back, rtf));
    // Comparing summaries covers the tail run as well as the first; the direct checks below make
    // sure that the comparison is not between two equally empty results.
    QCOMPARE(describe(back), describe(doc));

    // Check the properties directly too, so a builder that set nothing cannot pass.
    const QTextBlock first = back.begin();
    QCOMPARE(first.text(), text);
    QCOMPARE(int(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
    const QTextCharFormat f = first.begin().fragment().charFormat();
    QCOMPARE(f.fontWeight() >= QFont::DemiBold, flags.contains('b'));
    QCOMPARE(f.fontItalic(), flags.contains('i'));
    QCOMPARE(f.fontUnderline(), flags.contains('u'));
    QCOMPARE(f.property(QTextFormat::FontFamilies).toStringList().value(0), family);
    // Exact comparison: 10.5 must come back as 10.5, not 10 or 11.
    QCOMPARE(f.fontPointSize(), size);
    // Exactly two blocks, so the writer's last \par does not turn into an extra empty paragraph
    // when read.
    QCOMPARE(back.blockCount(), 2);
}

void TstRtf::writerEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    // Characters in code page 936 are written as \'hh escapes, two bytes per character here.
    QTest::newRow("code page 936 bytes") << "中文" << QByteArray("\\'d6\\'d0\\'ce\\'c4");
    QTest::newRow("not in code page 936") << "한" << QByteArray("\\u-10916?");
    QTest::newRow("surrogate pair") << "😀" << QByteArray("\\u-10179?\\u-8704?");
    // Each of backslash, '{' and '}' is preceded by a backslash.
    QTest::newRow("backslash and braces") << "a\\{b}" << QByteArray("a\\\\\\{b\\}");
    // Tab and line separator become control words, each followed by the one delimiting space.
    QTest::newRow("tab") << "a\tb" << QByteArray("a\\tab b");
    QTest::newRow("line separator") << QString("a\u2028b") << QByteArray("a\\line b");
}

// Uses a substring check only, so the header, paragraph wrapping and font switches around the text
// are left unconstrained.
void TstRtf::writerEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QTextDocument doc;
    // Default character format, so only the text decides the bytes checked.
    QTextCursor(&doc).insertText(text);
    const QByteArray rtf = qv::rtf::documentToRtf(&doc);
    QVERIFY2(rtf.contains(expected), rtf.constData());
}

void TstRtf::writerListsUsedFonts()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("a", format("", "Arial", 12));
    c.insertText("b", format("", "宋体", 12));
    c.insertText("c", format("", "Arial", 12));
    setAlignment(c, Qt::AlignHCenter);
    c.insertBlock(QTextBlockFormat());
    c.insertText("d", format("b", "Arial", 12));
    const QByteArray rtf = qv::rtf::documentToRtf(&doc);

    // The used fonts are listed after the default f0 in order of first use, Arial as f1 and 宋体 as
    // f2, with the non-ASCII name escaped in code page 936. Arial is used three times but listed
    // once.
    QVERIFY2(rtf.contains("{\\f1\\fnil\\fcharset134 Arial;}{\\f2\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"),
             rtf.constData());
    // Three \fnil in all means no family is listed twice.
    QCOMPARE(rtf.count("\\fnil"), 3);   // the default font plus the two used, each once
    // A font control word appears only where the font changes between runs: f1, f2, back to f1.
    QVERIFY2(rtf.contains("\\pard\\qc\\f1 a\\f2 b\\f1 c\\par"), rtf.constData());
    // The second paragraph carries no \f1 before its bold text, so \pard leaves character
    // formatting as it was, and the reader must keep it that way too.
    QVERIFY2(rtf.contains("\\pard\\ql\\b d\\par"), rtf.constData());
    // The document ends with a closing brace.
    QVERIFY(rtf.endsWith('}'));
}

void TstRtf::readText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // With code page 936 declared, each pair of \'hh escapes decodes to one character.
    QTest::newRow("cp936 escapes") << QByteArray("{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}") << "中文";
    // Without \ansicpg the code page is taken to be 936.
    QTest::newRow("code page assumed 936") << QByteArray("{\\rtf1\\ansi \\'d6\\'d0}") << "中";
    // The CR LF between lead byte and trail byte is ignored, so the pair still joins into one
    // character.
    QTest::newRow("pair split by a line break") << QByteArray("{\\rtf1 \\'d6\r\n\\'d0}") << "中";
    // The trail byte may be a literal character. The expected value is decoded by the same
    // code-page routine rather than typed out.
    QTest::newRow("trail byte written literally") << QByteArray("{\\rtf1 \\'81@}") << qv::fromCodePage936("\x81@");
    // The trail byte may also be an escaped backslash, which must count as the byte 0x5C and join
    // the pending lead.
    QTest::newRow("trail byte as escaped backslash")
        << QByteArray("{\\rtf1 \\'81\\\\}") << qv::fromCodePage936("\x81\\");
    QTest::newRow("unicode, uc1") << QByteArray("{\\rtf1\\uc1\\u20013?\\u25991?}") << "中文";
    QTest::newRow("unicode, uc2 with cp936 fallback") << QByteArray("{\\rtf1\\uc2\\u20013\\'d6\\'d0x}") << "中x";
    QTest::newRow("unicode, uc0") << QByteArray("{\\rtf1\\uc0\\u20013 x}") << "中x";
    QTest::newRow("uc restored after group") << QByteArray("{\\rtf1{\\uc2\\u20013??}\\u25991?a}") << "中文a";
    // A control word counts as one fallback unit, so \ldblquote is skipped as the fallback and "x"
    // is kept.
    QTest::newRow("fallback is a control word") << QByteArray("{\\rtf1\\u8220\\ldblquote x}") << "“x";
    QTest::newRow("unicode without fallback") << QByteArray("{\\rtf1\\u20013\\u25991?}") << "中文";
    // Negative values are signed 16-bit units; two consecutive ones that form a high/low pair
    // combine into one character.
    QTest::newRow("negative unicode, surrogates") << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << "😀";
    // \~, \- and \_ give U+00A0, U+00AD and U+2011; \\, \{ and \} give the literal characters.
    QTest::newRow("control symbols")
        << QByteArray("{\\rtf1 a\\\\b\\{c\\}d\\~e\\-f\\_g}") << QString("a\\b{c}d\u00A0e\u00ADf\u2011g");
    // \tab, \line and \par give a tab, U+2028 and U+2029, and toRawText() shows them unchanged.
    QTest::newRow("tab, line, par")
        << QByteArray("{\\rtf1 a\\tab b\\line c\\par d}") << QString("a\tb\u2028c\u2029d");
    QTest::newRow("named punctuation") << QByteArray("{\\rtf1\\ldblquote x\\rdblquote\\emdash y}") << "“x”—y";
    // Only the first space after \b is a delimiter; the second one is text.
    QTest::newRow("delimiting space consumed once") << QByteArray("{\\rtf1\\b  two}") << " two";
    // Colour table, \* destinations, info, stylesheet and an unknown \* group with a nested group
    // inside are all dropped, leaving only the body.
    QTest::newRow("skipped destinations")
        << QByteArray("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Foo 1.0;}{\\info{\\title T}}"
                      "{\\stylesheet{\\s0 Normal;}}{\\*\\unknown x{\\nested y}}body}")
        << "body";
    // Only the field's result is kept; its instruction is dropped.
    QTest::newRow("field result kept, instruction skipped")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}") << "link";
    // \bin3 takes the next three bytes, "}}}", as data, so they close no group. The fourth brace
    // closes the destination, and "b" follows.
    QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a{\\*\\blipuid\\bin3 }}}}b}") << "ab";
    // Code page 1252 decodes \'e9 and \'93/\'94 as single-byte characters.
    QTest::newRow("ansicpg 1252") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'93q\\'94}") << "café “q”";
    // Inside the group, \dbch\af1 selects a font of charset 134, whose bytes decode as code page
    // 936. After the group, font f0 and code page 1252 apply again, so the last \'e9 is é.
    QTest::newRow("a double-byte font's charset decodes its text")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}}"
                      "\\f0 caf\\'e9{\\dbch\\af1 \\'d6\\'d0}\\'e9}")
        << "café中é";
    // Selecting a charset-134 font with \f decodes its bytes as code page 936 even though the
    // document's code page is 1252.
    QTest::newRow("font charset overrides code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}}"
                      "\\f1\\'d6\\'d0\\f0 caf\\'e9}")
        << "中café";
    // A backslash before a newline acts as \par.
    QTest::newRow("old-style par") << QByteArray("{\\rtf1 a\\\nb}") << QString("a\u2029b");
    // A \par at the very end adds no empty paragraph.
    QTest::newRow("trailing par is no extra line") << QByteArray("{\\rtf1 a\\par b\\par}") << QString("a\u2029b");
}

void TstRtf::readText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    // Every row is valid RTF, so read() must report success.
    QVERIFY(qv::rtf::read(&doc, rtf));
    QCOMPARE(doc.toRawText(), expected);
}

void TstRtf::readFormatting_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // \fs32 and \fs24 are half-points, giving 16 and 12 pt. The panose group inside a font entry
    // must not end up in the name, and \b0 ends the bold before the \par.
    QTest::newRow("sample")
        << QByteArray("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
                      "{\\f1\\fswiss\\fcharset0{\\*\\panose 020b0604020202020204}Arial;}}\r\n"
                      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n"
                      "\\pard\\qc\\f1\\fs32\\b Title\\b0\\par\r\n"
                      "\\pard\\f0\\fs24 \\'d6\\'d0\\'ce\\'c4 {\\i\\u20013?\\u25991?} end\\par\r\n}")
        << "C:[b|Arial|16]Title\nL:[-|宋体|12]中文 [i|宋体|12]中文[-|宋体|12] end";
    // \fs20 gives 10 pt. \plain inside the group resets to the default font at 12 pt, and closing
    // the group brings back bold at 10 pt for "d".
    QTest::newRow("group restores formatting")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}\\fs20\\b a{\\i b\\plain c}d}")
        << "L:[b|A|10]a[bi|A|10]b[-|A|12]c[b|A|10]d";
    QTest::newRow("underline styles")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}\\ul a\\ul0 b\\uldb c\\ulnone d\\ulc1 e\\ulw f}")
        << "L:[u|A|12]a[-|A|12]b[u|A|12]c[-|A|12]de[u|A|12]f";
    // \qr lasts across \par until \pard. The \qj given before the third \par still applies to
    // paragraph "c".
    QTest::newRow("pard resets alignment")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}\\qr a\\par b\\par\\pard c\\qj\\par}")
        << "R:[-|A|12]a\nR:[-|A|12]b\nJ:[-|A|12]c";
    // \deff1 makes B the default, so "x" and the text after \plain are in B at 12 pt; \fs30 gives
    // 15 pt.
    QTest::newRow("default font and plain")
        << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1 B;}}x\\f0\\fs30 y\\plain z}")
        << "L:[-|B|12]x[-|A|15]y[-|B|12]z";
    // Font entries without groups are separated by their semicolons.
    QTest::newRow("flat font table")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fmodern Courier New;}\\f1 m\\f0 h}")
        << "L:[-|Courier New|12]m[-|Helvetica|12]h";
    // A name ends at its semicolon, with the junk after it dropped, or at the end of its group
    // when it has no semicolon.
    QTest::newRow("font names without semicolon or with junk after it")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;junk}{\\f1\\fcharset134 B}}\\f1 x\\f0 y}")
        << "L:[-|B|12]x[-|A|12]y";
    // Alignment set inside a group ends with it, so "b" is left-aligned.
    QTest::newRow("group-scoped paragraph alignment")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}{\\qc a\\par}b}") << "C:[-|A|12]a\nL:[-|A|12]b";
    // \pard alone resets to left alignment.
    QTest::newRow("a bare pard") << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}\\qr a\\par\\pard b\\par}")
                                 << "R:[-|A|12]a\nL:[-|A|12]b";
    // A paste brings ten fonts at most (a family at a size, bold or not,
    // italic or not), those a run past the bound falls back to counted; such
    // a run keeps its bold, italic and underline in the family and size most
    // of the paste's characters have (the first of as many). A font table of
    // F0 to F11.
    QByteArray table = "{\\rtf1{\\fonttbl";
    // Builds a font table of twelve entries named F0 to F11; each row appends its own body and
    // closing brace.
    for (int f = 0; f < 12; ++f)
        table += "{\\f" + QByteArray::number(f) + " F" + QByteArray::number(f) + ";}";
    // Closes the font table only; the document's closing brace comes with each row.
    table += '}';
    // Ten fonts: a family, a size, bold, italic each make another; underline none.
    QTest::newRow("ten families")
        << table + "\\f0\\fs20 a\\f1 b\\f2 c\\f3 d\\f4 e\\f5 f\\f6 g\\f7 h\\f8 i\\f9 j}"
        << "L:[-|F0|10]a[-|F1|10]b[-|F2|10]c[-|F3|10]d[-|F4|10]e[-|F5|10]f[-|F6|10]g[-|F7|10]h[-|F8|10]i[-|F9|10]j";
    // The bold fallback of the eleventh is a font too: the tenth gives way.
    QTest::newRow("eleven families: the last two in the first's family and size, bold kept")
        << table + "\\f0\\fs20 a\\f1 b\\f2 c\\f3 d\\f4 e\\f5 f\\f6 g\\f7 h\\f8 i\\f9 j\\f10\\fs30\\b k}"
        << "L:[-|F0|10]a[-|F1|10]b[-|F2|10]c[-|F3|10]d[-|F4|10]e[-|F5|10]f[-|F6|10]g[-|F7|10]h[-|F8|10]i[-|F0|10]j"
           "[b|F0|10]k";
    // The eleventh run falls back to F0 at 10 pt, the first of the equally large families and
    // sizes. As that font, not bold, is already kept, no font is displaced and "j" stays F9.
    QTest::newRow("eleven families, the eleventh's fallback a font kept")
        << table + "\\f0\\fs20 a\\f1 b\\f2 c\\f3 d\\f4 e\\f5 f\\f6 g\\f7 h\\f8 i\\f9 j\\f10\\fs30 k}"
        << "L:[-|F0|10]a[-|F1|10]b[-|F2|10]c[-|F3|10]d[-|F4|10]e[-|F5|10]f[-|F6|10]g[-|F7|10]h[-|F8|10]i[-|F9|10]j"
           "[-|F0|10]k";
    // The italic fallback of the eleventh size, F1 at 10 pt italic, needs a font of its own, so
    // the tenth, 19 pt, gives way and "j" falls back to F1 at 10 pt.
    QTest::newRow("eleven sizes")
        << table + "\\f1\\fs20 a\\fs22 b\\fs24 c\\fs26 d\\fs28 e\\fs30 f\\fs32 g\\fs34 h\\fs36 i\\fs38 j\\fs40\\i k}"
        << "L:[-|F1|10]a[-|F1|11]b[-|F1|12]c[-|F1|13]d[-|F1|14]e[-|F1|15]f[-|F1|16]g[-|F1|17]h[-|F1|18]i[-|F1|10]j"
           "[i|F1|10]k";
    // The family and size most characters have, not the first run's.
    QTest::newRow("eleven sizes, most characters at 14 pt")
        << table + "\\f1\\fs44 a\\fs22 b\\fs24 c\\fs26 d\\fs28 eeee\\fs30 f\\fs32 g\\fs34 h\\fs36 i\\fs38 j\\fs40 k}"
        << "L:[-|F1|22]a[-|F1|11]b[-|F1|12]c[-|F1|13]d[-|F1|14]eeee[-|F1|15]f[-|F1|16]g[-|F1|17]h[-|F1|18]i[-|F1|19]j"
           "[-|F1|14]k";
    // Counting family, size, bold and italic gives ten fonts: F0 in four variants, F1 in three, F2
    // in two, F3 in one. Underline adds none. "o" and "p" fall back to F0 at 12 pt, the family and
    // size with the most characters (seven), and that font is already kept.
    QTest::newRow("bold and italic make fonts, underline none")
        << table + "\\f0 a\\ul b\\b c\\ul0 d\\i e\\ul f\\b0 g\\f1 h\\b i\\i0 j\\ul0 k\\f2 l\\b0 m\\f3 n\\f4 o\\f5 p}"
        << "L:[-|F0|12]a[u|F0|12]b[bu|F0|12]c[b|F0|12]d[bi|F0|12]e[biu|F0|12]f[iu|F0|12]g[iu|F1|12]h[biu|F1|12]i"
           "[bu|F1|12]j[b|F1|12]k[b|F2|12]l[-|F2|12]m[-|F3|12]n[-|F0|12]op";
    // A word processor writes bold, italic, font and size of double-byte
    // text as associated properties after \dbch, those of right-to-left
    // text after \rtlch; as LibreOffice writes a paragraph of Chinese with a
    // bold term, Latin bold, italic Chinese and a larger term.
    const QByteArray scripts = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Latin;}"
                               "{\\f1\\fnil\\fprq2\\fcharset0 Han;}{\\f2\\fswiss\\fcharset0 Other;}}";
    // The first associated font applies to double-byte text because \dbch is the last of the
    // switches. \ab under \dbch makes 乙型 bold, \b under \loch makes "bold" bold, \i within \dbch
    // makes 斜 italic, and \afs32 gives 16 pt.
    QTest::newRow("associated bold, italic and size of Chinese beside Latin bold")
        << scripts + "\\pard\\plain \\rtlch\\af2\\afs28\\alang1081 \\ltrch\\hich\\af0\\loch\\f0\\fs24\\dbch\\af1\\ql"
                     "{\\dbch\r\n\\u26412\\'3f\\u20135\\'3f}{\\rtlch\\ab \\ltrch\\dbch\\ab\\dbch\r\n\\u20057\\'3f\\u22411\\'3f}"
                     "{\\dbch\r\n\\u30340\\'3f}{\\loch\r\nLatin }{\\rtlch\\ab \\ltrch\\loch\\b\\loch\r\nbold}"
                     "{\\dbch\\i\\dbch\r\n\\u26012\\'3f}{\\dbch\\afs32\\dbch\r\n\\u22823\\'3f}\r\n\\par }"
        << "L:[-|Han|12]本产[b|Han|12]乙型[-|Han|12]的[-|Latin|12]Latin [b|Latin|12]bold[i|Han|12]斜[-|Han|16]大";
    // \ab0 ends only the associated bold and \ai0 only the associated italic.
    QTest::newRow("\\ab0 and \\ai0 end them")
        << scripts + "\\dbch\\af1\\ab\\ai \\u20013?\\ab0 \\u25991?\\ai0 \\u23383?}"
        << "L:[bi|Han|12]中[i|Han|12]文[-|Han|12]字";
    // \afs40 gives 20 pt. After \plain, 文 is back to the default Latin font at 12 pt with no bold.
    QTest::newRow("\\plain ends them, the double-byte font and the context")
        << scripts + "\\dbch\\af1\\ab\\afs40 \\u20013?\\plain \\u25991?}" << "L:[b|Han|20]中[-|Latin|12]文";
    // Associated values set in a group end with it, so 文 and "b" are plain Latin at 12 pt while
    // "a" gets the italic and 20 pt of its group.
    QTest::newRow("a group ends them")
        << scripts + "{\\dbch\\af1\\ab \\u20013?}\\u25991?{\\ai\\afs40 a}b}" << "L:[b|Han|12]中[-|Latin|12]文[i|Latin|20]a[-|Latin|12]b";
    // The bold of the outer group reaches "x" under \loch. Inside, \ai adds italic, \ab0 removes
    // bold from 文 only, and 字 is back to bold alone.
    QTest::newRow("nested groups")
        << scripts + "{\\dbch\\af1\\ab {\\loch x}{\\ai \\u20013?{\\ab0 \\u25991?}}\\u23383?}y}"
        << "L:[b|Latin|12]x[bi|Han|12]中[i|Han|12]文[b|Han|12]字[-|Latin|12]y";
    // Associated properties given under \rtlch change neither the Latin nor the double-byte text
    // after \ltrch, so every run is plain Latin at 12 pt.
    QTest::newRow("right-to-left ones not kept for the text after them")
        << scripts + "{\\rtlch\\ab\\ai\\af2\\afs40 \\ltrch\\loch a}{\\rtlch\\ab\\af2 \\ltrch\\dbch \\u20013?}"
                     "{\\rtlch\\ab\\af2\\afs40 b}}"
        << "L:[-|Latin|12]a中b";
    // \f2 after \dbch changes the double-byte font only, so "b" stays Latin; \af2 after \hich
    // makes "c" Other.
    QTest::newRow("\\f and \\af after \\dbch name the font of double-byte text only")
        << scripts + "\\dbch\\af1 \\u20013?\\loch a\\dbch\\f2 \\u25991?\\loch b\\hich\\af2 c}"
        << "L:[-|Han|12]中[-|Latin|12]a[-|Other|12]文[-|Latin|12]b[-|Other|12]c";
    // With no \af of its own, the double-byte text takes the current \f2 font and keeps the \ab.
    QTest::newRow("double-byte text with no font of its own takes the font")
        << scripts + "\\f2{\\dbch\\ab \\u20013?}}" << "L:[b|Other|12]中";
    // The switch in force when \ab or \ai is read decides: under \rtlch it is dropped ("c"); under
    // \dbch, \ltrch or \hich it is kept ("b", "d", "e"). In "a", \rtlch comes after \ab and does
    // not undo it.
    QTest::newRow("the last of \\loch, \\hich, \\dbch, \\ltrch and \\rtlch says where they go")
        << scripts + "{\\dbch\\ab\\rtlch a}{\\rtlch\\dbch\\ai b}{\\dbch\\rtlch\\ab c}{\\rtlch\\ltrch\\ab d}{\\hich\\ab e}}"
        << "L:[b|Latin|12]a[i|Latin|12]b[-|Latin|12]c[b|Latin|12]de";
    // F9 has most characters (three, bold or not): past the bound, runs take it.
    QTest::newRow("a font kept is found again past the bound")
        << table + "\\f0 a\\f1 b\\f2 c\\f3 d\\f4 e\\f5 f\\f6 g\\f7 h\\f8 i\\f9 j\\f10 k\\f3 l\\f11 m\\f9\\b n\\b0 o}"
        << "L:[-|F0|12]a[-|F1|12]b[-|F2|12]c[-|F3|12]d[-|F4|12]e[-|F5|12]f[-|F6|12]g[-|F7|12]h[-|F9|12]ijk[-|F3|12]l"
           "[-|F9|12]m[b|F9|12]n[-|F9|12]o";
}

void TstRtf::readFormatting()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QTextDocument doc;
    // Every row is valid RTF, so read() must report success.
    QVERIFY(qv::rtf::read(&doc, rtf));
    QCOMPARE(describe(doc), expected);
}

void TstRtf::notes_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("read");     // as describe() shows it, its paragraphs parted by '|'
    QTest::addColumn<QString>("pasted");   // its text pasted between '<' and '>', its paragraphs parted by '|'

    // A footnote's mark stands where it stands; its text comes after the
    // body, each note a paragraph (or several) of its own, as a word
    // processor's HTML of the same document has it.
    const QByteArray table = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 A;}{\\f1 B;}}\\ftnnar\\aftnnrlc ";
    // As LibreOffice writes a footnote of two paragraphs, the second of them bold Chinese.
    QTest::newRow("as LibreOffice writes them")
        << table + "\\pard\\plain \\f0\\fs24 {\\loch word}{{\\super \\loch \\chftn{\\*\\footnote \\chftn\\pard\\plain "
                   "\\s24\\f1\\fs20{\\loch\r\n\\tab Its note.}\r\n\\par \\pard\\plain \\s24\\f1\\fs20{\\dbch\\ab\\dbch "
                   "\\u33050\\'3f\\u27880\\'3f}\r\n}}\r\n}{\\loch , more.}\r\n\\par }"
        << "L:[-|A|12]word1, more.|L:[-|A|12]1[-|B|10]\tIts note.|L:[b|B|10]脚注"
        << "<word1, more.|1\tIts note.|脚注|>";
    // The mark sits in a superscript group and the note repeats it the same way; both show as "1".
    QTest::newRow("as Word writes them: the mark in a group, the note's own mark in it")
        << table + "text{\\super\\chftn}{\\footnote \\pard\\plain {\\super\\chftn} A note.} after.}"
        << "L:[-|A|12]text1 after.|L:[-|A|12]1 A note." << "<text1 after.|1 A note.>";
    // Notes are numbered 1 to 3 in the order of their marks, and note B's \par gives it two
    // paragraphs.
    QTest::newRow("notes in the order of their marks")
        << table + "a\\chftn{\\footnote \\chftn A}b\\chftn{\\footnote \\chftn B\\par B2}c\\chftn{\\footnote \\chftn C}d}"
        << "L:[-|A|12]a1b2c3d|L:[-|A|12]1A|L:[-|A|12]2B|L:[-|A|12]B2|L:[-|A|12]3C" << "<a1b2c3d|1A|2B|B2|3C>";
    // A note at the end of the input still leaves no trailing empty paragraph.
    QTest::newRow("a note at the very end") << table + "a\\chftn{\\footnote \\chftn A}}"
                                            << "L:[-|A|12]a1|L:[-|A|12]1A" << "<a1|1A>";
    // Input cut inside a note keeps the note's text up to the cut, including the bold "B".
    QTest::newRow("a note cut short") << table + "a\\chftn{\\footnote \\chftn A{\\b B" << "L:[-|A|12]a1|L:[-|A|12]1A[b|A|12]B"
                                      << "<a1|1AB>";
    // The body's own \par means that the text after the paste, ">", lands on a new paragraph after
    // the notes.
    QTest::newRow("a body that ends its paragraph: the text after the paste on a line of its own")
        << table + "a\\chftn{\\footnote \\chftn A}\\par}" << "L:[-|A|12]a1|L:[-|A|12]1A" << "<a1|1A|>";
    // The note's final \par is not an empty paragraph, and "b" continues the body's line.
    QTest::newRow("a note's last \\par makes no empty paragraph")
        << table + "a\\chftn{\\footnote \\chftn A\\par}b}" << "L:[-|A|12]a1b|L:[-|A|12]1A" << "<a1b|1A>";
    // A note with no \chftn and no text before it still goes after the body.
    QTest::newRow("a note before any text") << table + "{\\footnote A}b}" << "L:[-|A|12]b|L:[-|A|12]A" << "<b|A>";
    // With no body text at all, the paste is the note's paragraph alone, with no empty body line
    // before it.
    QTest::newRow("a note of a paste that holds nothing else") << table + "{\\footnote A}}" << "L:[-|A|12]A" << "<A>";
    // \ftnalt makes an endnote, numbered on its own in lower-case Roman (\aftnnrlc) while
    // footnotes use Arabic (\ftnnar). Notes are still listed in the order of their marks, and the
    // \* form is read too.
    QTest::newRow("endnotes counted on their own, as the document numbers them")
        << table + "a\\chftn{\\footnote\\ftnalt \\chftn E}b\\chftn{\\footnote \\chftn F}c\\chftn{\\*\\footnote\\ftnalt \\chftn G}}"
        << "L:[-|A|12]aib1cii|L:[-|A|12]iE|L:[-|A|12]1F|L:[-|A|12]iiG" << "<aib1cii|iE|1F|iiG>";
    // \ftnnauc with \ftnstart25 numbers in capital letters from the 25th: 25 is Y, 26 is Z, 27 is
    // AA.
    QTest::newRow("capital letters from 25")
        << table + "\\ftnnauc\\ftnstart25 a\\chftn{\\footnote \\chftn X}\\chftn{\\footnote \\chftn Y}\\chftn{\\footnote \\chftn Z}}"
        << "L:[-|A|12]aYZAA|L:[-|A|12]YX|L:[-|A|12]ZY|L:[-|A|12]AAZ" << "<aYZAA|YX|ZY|AAZ>";
    // \ftnnchi uses the symbol sequence, with the fifth mark doubled as "**". The notes carry no
    // \chftn, so their text is just "x".
    QTest::newRow("symbols") << table + "\\ftnnchi " + QByteArray("\\chftn{\\footnote x}").repeated(5) + "}"
                             << QStringLiteral("L:[-|A|12]*†‡§**|L:[-|A|12]x|L:[-|A|12]x|L:[-|A|12]x|L:[-|A|12]x|L:[-|A|12]x")
                             << QStringLiteral("<*†‡§**|x|x|x|x|x>");
    // \chftn with no note after it is still numbered.
    QTest::newRow("a mark with no note after it") << table + "a\\chftn b\\chftn}" << "L:[-|A|12]a1b2" << "<a1b2>";
    // A mark written as text in its own group is kept as typed, and no number is given.
    QTest::newRow("a mark of its own, none numbered")
        << table + "a{\\super *}{\\footnote {\\super *} Own.}b}" << "L:[-|A|12]a*b|L:[-|A|12]* Own." << "<a*b|* Own.>";
    // A note inside a note is read inline where it stands, giving "1ABC".
    QTest::newRow("a note in a note read where it stands")
        << table + "a\\chftn{\\footnote \\chftn A{\\footnote B}C}d}" << "L:[-|A|12]a1d|L:[-|A|12]1ABC" << "<a1d|1ABC>";
    // The note's \pard\plain\qc applies only inside the note. After it, the body's bold and right
    // alignment resume for "b", and the note's paragraphs come after "c".
    QTest::newRow("a note's paragraphs aligned as it says, the body's formatting resumed after it")
        << table + "\\qr{\\b a\\chftn{\\footnote \\pard\\plain\\qc \\chftn A\\par\\pard\\qr B}b}\\par\\pard c}"
        << "R:[b|A|12]a1b|L:[-|A|12]c|C:[-|A|12]1A|R:[-|A|12]B" << "<a1b|c|1A|B>";
    // Notes inside a skipped \* destination or a header are dropped along with it.
    QTest::newRow("a note in what is skipped is skipped") << table + "{\\*\\unknown a{\\footnote B}}c{\\header {\\footnote D}}e}"
                                                          << "L:[-|A|12]ce" << "<ce>";
}

void TstRtf::notes()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, read);
    QFETCH(QString, pasted);
    QTextDocument doc;
    QVERIFY(qv::rtf::read(&doc, rtf));
    // describe() parts blocks with '\n'; the expected strings use '|'.
    QCOMPARE(describe(doc).replace(u'\n', u'|'), read);

    QTextDocument into;
    QTextCursor c(&into);
    c.insertText("<>");
    // Places the cursor between '<' and '>', so anything lost or doubled around the paste shows.
    c.setPosition(1);
    qv::rtf::insert(c, rtf);
    // Any note paragraphs must arrive before '>', as the expected strings show.
    QCOMPARE(into.toRawText().replace(QChar::ParagraphSeparator, u'|'), pasted);
}

void TstRtf::pasteKeepsFormatting_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("targetAnchor");
    QTest::addColumn<int>("targetPosition");
    QTest::addColumn<QString>("expected");

    // Source positions: "Title" 0-5, "Body italic" 6-17, "End" 18-21.
    // The target is "<xyz>" in Times 12, justified.
    QTest::newRow("part of one paragraph")
        << 8 << 14 << 1 << 1 << "J:[-|Times|12]<[-|Arial|12]dy [i|Arial|12]ita[-|Times|12]xyz>";
    // The first paragraph joins the line pasted into and keeps its
    // alignment, and so does the last one, which takes along what stood
    // after the cursor; the others keep their own.
    QTest::newRow("across paragraphs")
        << 2 << 20 << 1 << 1
        << "J:[-|Times|12]<[b|Arial|16]tle\nL:[-|Arial|12]Body [i|Arial|12]italic\n"
           "J:[u|Courier|10]En[-|Times|12]xyz>";
    // The selection takes "Title" and its paragraph break. Pasted after "<xyz", the title joins
    // that line and takes its justified alignment, and the break pushes ">" to a new line that
    // keeps the target's Times format.
    QTest::newRow("paragraph with its break")
        << 0 << 6 << 4 << 4 << "J:[-|Times|12]<xyz[b|Arial|16]Title\nJ:[-|Times|12]>";
    // An empty selection produces RTF that inserts nothing and leaves the target as it was.
    QTest::newRow("empty selection") << 8 << 8 << 1 << 1 << "J:[-|Times|12]<xyz>";
    // The target selection covers "xyz" (1 to 4), which the pasted "End" replaces.
    QTest::newRow("replaces the selection")
        << 18 << 21 << 1 << 4 << "J:[-|Times|12]<[u|Courier|10]End[-|Times|12]>";
}

void TstRtf::pasteKeepsFormatting()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, targetAnchor);
    QFETCH(int, targetPosition);
    QFETCH(QString, expected);

    QTextDocument source;
    fillSource(source);
    QTextCursor copy(&source);
    copy.setPosition(from);
    copy.setPosition(to, QTextCursor::KeepAnchor);
    // "part of one paragraph" copies 8 to 14, which is "dy ita": offsets 2 to 8 of "Body italic",
    // which starts at 6.
    const QByteArray rtf = qv::rtf::selectionToRtf(copy);
    QVERIFY(isAscii(rtf));

    QTextDocument target;
    QTextCursor paste(&target);
    // The target's paragraph is justified, which shows whether the first and last pasted
    // paragraphs take the target's alignment.
    paste.insertText("<xyz>", format("", "Times", 12));
    setAlignment(paste, Qt::AlignJustify);
    paste.setPosition(targetAnchor);
    paste.setPosition(targetPosition, QTextCursor::KeepAnchor);
    // insert() replaces the selection when there is one.
    qv::rtf::insert(paste, rtf);
    QCOMPARE(describe(target), expected);

    // One undo step takes the whole paste back.
    target.undo();
    // The raw text alone shows whether both the paste and the removal of the selection were
    // undone.
    QCOMPARE(target.toRawText(), QString("<xyz>"));
}

void TstRtf::nonRtfInsertedAsPlainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ASCII") << QByteArray("hello") << "<hello>";
    QTest::newRow("UTF-8 Chinese") << QString("中文").toUtf8() << "<中文>";
    // CR LF becomes one paragraph break.
    QTest::newRow("CRLF lines") << QByteArray("a\r\nb") << QString("<a\u2029b>");
    // An RTF header that is not at the start does not count, so the bytes are inserted as they
    // are.
    QTest::newRow("RTF not at the start") << QByteArray("x {\\rtf1 \\b y}") << "<x {\\rtf1 \\b y}>";
}

void TstRtf::nonRtfInsertedAsPlainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("<>");
    c.setPosition(1);
    qv::rtf::insert(c, bytes);
    QCOMPARE(doc.toRawText(), expected);
}

void TstRtf::readRejectsNonRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isRtf");

    // Each row gives the expected verdict of both looksLikeRtf() and read().
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("plain text") << QByteArray("hello {\\rtf1}") << false;
    QTest::newRow("cut header") << QByteArray("{\\rt") << false;
    QTest::newRow("brace without backslash") << QByteArray("{rtf1 x}") << false;
    // Whitespace before the opening brace is allowed.
    QTest::newRow("leading whitespace") << QByteArray(" \r\n\t{\\rtf1 x}") << true;
}

void TstRtf::readRejectsNonRtf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isRtf);
    QCOMPARE(qv::rtf::looksLikeRtf(bytes), isRtf);
    QTextDocument doc;
    // The old content shows that read() clears the document in both cases: it is empty after a
    // rejection and holds only "x" after a success.
    QTextCursor(&doc).insertText("old content");
    QCOMPARE(qv::rtf::read(&doc, bytes), isRtf);
    QCOMPARE(doc.toRawText(), isRtf ? QString("x") : QString());
}

void TstRtf::malformed_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    // Expected in place of a sequence that cannot be decoded, and of a lone surrogate.
    const QString fffd(QChar::ReplacementCharacter);
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 Hello {\\b world") << "Hello world";
    QTest::newRow("trailing backslash") << QByteArray("{\\rtf1 abc\\") << "abc";
    QTest::newRow("cut hex escape") << QByteArray("{\\rtf1 abc\\'d") << "abc";
    // \' without hex digits is dropped and "zz" is kept as text.
    QTest::newRow("hex escape without digits") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb";
    // A lead byte at the end of the input with no trail byte becomes U+FFFD.
    QTest::newRow("lead byte without trail") << QByteArray("{\\rtf1 abc\\'d6") << "abc" + fffd;
    QTest::newRow("cut control word") << QByteArray("{\\rtf1 abc\\pa") << "abc";
    QTest::newRow("cut unicode") << QByteArray("{\\rtf1 abc\\u") << "abc";
    QTest::newRow("unicode without its fallback") << QByteArray("{\\rtf1 abc\\u20013") << "abc中";
    // Input that ends inside the font table yields no text.
    QTest::newRow("cut inside font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Sim") << "";
    // Text after the document's closing brace is ignored.
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}b{c}") << "a";
    QTest::newRow("huge numbers")
        << QByteArray("{\\rtf1\\fs99999999999999999 a\\uc99999999999 \\u99999999999 b}") << "a" + fffd;
    // A high surrogate with no low one after it becomes U+FFFD.
    QTest::newRow("unpaired surrogate") << QByteArray("{\\rtf1\\u-10179?x}") << fffd + "x";
    QTest::newRow("frame markers as unicode") << QByteArray("{\\rtf1 a\\u-560?\\u-559?b\\u8233?c\\u10?d}") << "abcd";
    // A \bin length past the end takes the rest of the input.
    QTest::newRow("binary length past the end") << QByteArray("{\\rtf1 a\\bin999 xyz") << "a";
    // A negative \bin length reads nothing as data, and "b" stays text.
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    // The explicit length of 13 keeps the NUL and the bytes after it, which a C string would cut
    // off; the control bytes are dropped.
    QTest::newRow("control bytes") << QByteArray("{\\rtf1 a\0\x01\x7f" "b}", 13) << "ab";
    // A control word of five thousand letters is dropped whole, and the space after it is its
    // delimiter.
    QTest::newRow("overlong control word")
        << QByteArray("{\\rtf1 a\\") + QByteArray(5000, 'x') + QByteArray(" b}") << "ab";
    // 100,000 nested groups, closed or left open, must not exhaust the stack.
    QTest::newRow("deeply nested, closed")
        << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y}" << "xy";
    QTest::newRow("deeply nested, open") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x" << "x";
    // Each of 50,000 nested skipped destinations hides "hidden"; only the text around them
    // remains.
    QTest::newRow("deeply nested destinations")
        << QByteArray("{\\rtf1 a") + QByteArray("{\\*\\x ").repeated(50000) + "hidden" + QByteArray(50000, '}')
               + "b}"
        << "ab";
}

void TstRtf::malformed()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QElapsedTimer timer;
    timer.start();
    // Timing starts before the read so that a hang fails this row rather than the whole suite.
    QCOMPARE(textOf(rtf), expected);
    QVERIFY2(timer.elapsed() < 60000, "reading hangs");   // each takes well under a second

    // Pasting the same bytes keeps the surrounding text intact.
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("<>");
    c.setPosition(1);
    qv::rtf::insert(c, rtf);
    // The bytes are the same as in the read above, and pasting them must add exactly the same
    // text.
    QCOMPARE(doc.toRawText(), "<" + expected + ">");
}

void TstRtf::truncatedOutputReadsAsPrefix()
{
    QTextDocument doc;
    fillSource(doc);
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    c.insertText("中文 한 a\\{b}\tc", format("bi", "宋体", 10.5));
    const QString full = doc.toRawText();
    const QByteArray rtf = qv::rtf::documentToRtf(&doc);

    // Every cut of a valid document shows a prefix of its text; only the last
    // character may be damaged (half a \'hh pair, a number cut short).
    for (qsizetype n = 5; n <= rtf.size(); ++n) {
        const QString text = textOf(rtf.left(n));
        // chopped() drops the last character unless the text is empty; whatever remains must start
        // the full text.
        QVERIFY2(full.startsWith(text.chopped(qMin<qsizetype>(1, text.size()))),
                 qPrintable(QStringLiteral("cut at %1: %2").arg(n).arg(text)));
    }
    // The uncut output must read back to the whole text.
    QCOMPARE(textOf(rtf), full);
}

void TstRtf::randomInputStaysSane()
{
    // Pieces that exercise the reader's states, joined at random, plus raw bytes.
    const QList<QByteArray> pieces = {
        "{", "}", "\\", "\\'", "\\'d6", "\\'d0", "\\'8", "d", "6", "\\u", "-", "20013", "55357", "?", " ",
        "\\uc", "2", "0", "\\b", "\\i0", "\\ul", "\\ulnone", "\\par", "\\pard", "\\qc", "\\qr", "\\plain",
        "\\fonttbl", "\\f", "1", "\\fcharset", "134", "\\fs", "\\*", "\\bin", "\\colortbl", "a", "Z",
        QString("中").toUtf8(), ";", "\\~", "\\-", "\\line", "\\tab", "\r\n", "\\deff", "\\ansicpg",
        "1252", "\\{", "\\}", "\\\\", "\\f2", "\\fs21", "\\dbch", "\\loch", "\\rtlch", "\\ab", "\\ai0",
        "\\af", "\\afs", "\\footnote", "\\ftnalt", "\\chftn", "\\ftnnrlc", "\\ftnstart",
        "{\\fonttbl{\\f1\\fcharset134 \\'cb\\'ce;}{\\f2 B\\~b;}}"};
    // A fixed seed makes every run draw the same inputs, so a failure can be reproduced.
    QRandomGenerator rng(20240607);
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 3000; ++round) {
        QByteArray rtf = "{\\rtf1";
        // Between 1 and 59 pieces per input.
        const int count = rng.bounded(1, 60);
        for (int i = 0; i < count; ++i) {
            // One draw in eight is a raw byte, which may be non-ASCII or a control byte.
            if (rng.bounded(8) == 0)
                rtf += char(rng.bounded(256));
            else
                rtf += pieces[rng.bounded(int(pieces.size()))];
        }

        QTextDocument doc;
        // Each input starts with the header, so read() must accept it whatever follows.
        QVERIFY(qv::rtf::read(&doc, rtf));
        const QString text = doc.toRawText();
        // Percent-encoding makes the failing input printable.
        QVERIFY2(!hasBrokenText(text), rtf.toPercentEncoding().constData());

        // Whatever was read must survive being written and read again.
        const QByteArray again = qv::rtf::documentToRtf(&doc);
        QVERIFY(isAscii(again));
        QTextDocument back;
        QVERIFY(qv::rtf::read(&back, again));
        // Writing what was read and reading it again must give the same summary.
        QVERIFY2(describe(back) == describe(doc), rtf.toPercentEncoding().constData());

        QTextDocument pasted;
        QTextCursor c(&pasted);
        c.insertText("<>");
        c.setPosition(1);
        qv::rtf::insert(c, rtf);
        const QString pastedText = pasted.toRawText();
        // The paste must stay between the brackets however broken the input.
        QVERIFY(pastedText.startsWith('<') && pastedText.endsWith('>'));
    }
    // One limit for all three thousand rounds.
    QVERIFY2(timer.elapsed() < 60000, "random inputs took too long");
}

void TstRtf::hostileShapesStayLinear_data()
{
    QTest::addColumn<QByteArray>("rtf");   // or HTML (UTF-8), beginning "<html>"
    QTest::addColumn<QString>("text");     // its paragraphs parted by '|'
    // Used for the row counts and repetitions below.
    constexpr int kMillion = 1000 * 1000;
    {
        // Each note held aside until the body ends, in one place, never copied per note.
        QByteArray rtf = "{\\rtf1 ";
        // The expected body and notes, built alongside the input.
        QString body, notes;
        for (int n = 1; n <= kMillion; ++n) {
            // For n = 3 the input adds "x\chftn{\footnote \chftn n}", the body gains "x3" and the
            // notes gain "|3n".
            rtf += "x\\chftn{\\footnote \\chftn n}";
            body += u'x' + QString::number(n);
            notes += u'|' + QString::number(n) + u'n';
        }
        // The body comes first, then every note as a paragraph of its own.
        QTest::newRow("a million footnotes") << rtf + '}' << body + notes;
    }
    // Toggles associated bold a million times inside \dbch, so each toggle starts a new run.
    QTest::newRow("a million toggles of \\ab on Chinese")
        << "{\\rtf1{\\dbch " + QByteArray("\\ab \\'d6\\'d0\\ab0 \\'ce\\'c4").repeated(kMillion) + "}}"
        << QStringLiteral("中文").repeated(kMillion);
    // A font's name of 4 MB over text that changes format 80,000 times: each
    // change would hash the name again.
    QTest::newRow("a font name of 4 MB")
        << "{\\rtf1{\\fonttbl{\\f0 " + QByteArray(4 << 20, 'N') + ";}}\\f0 " +
               QByteArray("\\b a\\i b\\b0 c\\i0 d ").repeated(20000) + "}"
        << QStringLiteral("abcd ").repeated(20000);
    // The same as the toolkit's own HTML, whose families and sizes are read.
    const QByteArray qt = "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body>";
    // Qt's own HTML header marks this as toolkit HTML, whose font-family and font-size are read.
    QTest::newRow("the toolkit's HTML naming a family of 4 MB")
        << qt + "<p style=\"font-family:'" + QByteArray(4 << 20, 'N') + "'\">" +
               QByteArray("<b>a</b><i>b</i>c<u>d</u> ").repeated(20000) + "</p>"
        << QStringLiteral("abcd ").repeated(20000);
    // 100,000 spans, each with a family of its own and a size from 8 to 47 pt (f % 40 plus 8).
    QByteArray families;
    for (int f = 0; f < 100000; ++f)
        families += "<span style=\" font-family:'F" + QByteArray::number(f) + "'; font-size:" +
                    QByteArray::number(8 + f % 40) + "pt;\">x</span>";
    QTest::newRow("the toolkit's HTML naming 100,000 families and 40 sizes")
        << qt + "<p>" + families + "</p>" << QString(100000, u'x');
}

void TstRtf::hostileShapesStayLinear()
{
    // Crafted RTF, and HTML, are read in time and memory in proportion to their length:
    // what it takes from the heap in all (the work of the reading, as the
    // clock would show it) stays a small multiple of its size, and a hang
    // fails the test rather than holding the suite.
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument doc;
    QTextCursor c(&doc);
    // Input beginning "<html>" goes to the HTML importer; all other input goes to the RTF reader.
    const QString html = rtf.startsWith("<html>") ? QString::fromUtf8(rtf) : QString();
    // Both branches insert at the cursor of one document, so the checks below are the same for RTF
    // and HTML.
    const auto insert = [&] { html.isEmpty() ? qv::rtf::insert(c, rtf) : qv::insertHtml(c, html); };
    [[maybe_unused]] qint64 taken = 0;
    // The insert runs inside qv::test::capped with a limit of 1 GiB (1024 shifted left by 20) and
    // the row's tag as its name.
    qv::test::capped(QTest::currentDataTag(), 1024LL << 20, [&] {
#ifdef QV_HEAP_WATCH
        // With QV_HEAP_WATCH defined, the insert runs inside a HeapWatch and its taken count is
        // kept for the bound below.
        const qv::test::HeapWatch watch([&] { insert(); });
        taken = watch.taken;
#else
        insert();
#endif
    });
    // Paragraph separators become '|', the form the expected strings use.
    const QString read = doc.toRawText().replace(QChar::ParagraphSeparator, u'|');
    QVERIFY2(read == text, qPrintable(read.left(200)));
#ifdef QV_HEAP_WATCH
    // A million notes and their million paragraphs take some 60 bytes for
    // each byte of their RTF (the document's blocks and layout most of it),
    // as a quarter of them do: a note copied for each note would take
    // terabytes.
    QVERIFY2(taken <= 128 * rtf.size(), qPrintable(QStringLiteral("%1 bytes taken for %2 of RTF").arg(taken).arg(rtf.size())));
#endif
    // A name longer than any font's is none.
    const QTextCharFormat first = doc.begin().begin().fragment().charFormat();
    // In the 4 MB rows, the first fragment's family must be under a thousand characters; the other
    // rows name no family that long.
    QVERIFY(first.fontFamilies().toStringList().value(0).size() < 1000);
}

// QTEST_MAIN builds a main() that runs the slots in order. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstRtf)
#include "tst_rtf.moc"
