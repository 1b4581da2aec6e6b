#pragma once
// Reading and writing Rich Text Format, enough for text with bold, italic,
// underline, fonts, point sizes and paragraph alignment, in code page 936 and
// Unicode. Used for the clipboard and for the free-text fields of a form.
// The reader takes the associated properties a word processor writes for
// double-byte text too (\ab, \ai, \af, \afs after \dbch), and footnotes and
// endnotes: each mark where it stands, the notes' text after the body.

#include <QByteArray>

class QTextDocument;
class QTextCursor;

namespace qv::rtf {

// True when the bytes start (after optional whitespace) with "{\rtf".
bool looksLikeRtf(const QByteArray &bytes);
// Replaces the document's content with what the RTF holds. Never crashes on
// malformed or truncated input: it shows what it could read. Returns false when
// the input is not RTF at all (then the document is left empty).
bool read(QTextDocument *doc, const QByteArray &rtf);
// Inserts the RTF's content at the cursor (replacing its selection), keeping
// formatting as FormattedInsert puts it; input that is not RTF is inserted as
// plain text (Latin-1/UTF-8 decoded as QString::fromUtf8).
void insert(QTextCursor &cursor, const QByteArray &rtf);
// The selection of the cursor as a complete RTF document (ASCII bytes only).
QByteArray selectionToRtf(const QTextCursor &cursor);
// The whole document as RTF.
QByteArray documentToRtf(const QTextDocument *doc);

} // namespace qv::rtf
