#pragma once
// The program's one rule for line breaks in a text that comes in from
// outside: every common line break is one line break.

#include <QString>
#include <QStringView>

namespace qv {

// The text with every line break — CR LF, LF, CR, and the Unicode line and
// paragraph separators — written as `lineBreak`. A CR LF stays one line break.
QString withLineBreaks(QStringView text, QStringView lineBreak);

// The line break of what the text boxes hold (and of the filing file).
inline QString withCrLf(QStringView text) { return withLineBreaks(text, u"\r\n"); }
// The line break of a text editor's paragraphs.
inline QString withLf(QStringView text) { return withLineBreaks(text, u"\n"); }

// Whether a position of a text stands between the CR and the LF of a line
// break: a place where no cursor, selection or cut may fall, since a line
// break is one character.
inline bool withinLineBreak(QStringView text, qsizetype at)
{
    return at > 0 && at < text.size() && text[at - 1] == u'\r' && text[at] == u'\n';
}

} // namespace qv
