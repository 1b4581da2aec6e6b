#pragma once
// Rich text (HTML) that comes from outside the program — the clipboard, a
// drop — taken in as formatted text and nothing else. Any web page can put
// HTML on the clipboard, and the toolkit's own reading and layout of it are
// not linear (tables in tables, long lists, malformed tags) and open whatever
// an image, a style sheet or a background names (a file, a device, a named
// pipe nobody writes, a URL) on the user-interface thread. So the HTML is read
// here, in one pass in time and memory linear in its length, with no
// recursion, and put straight into the document: its text, paragraphs and
// line breaks, bold, italic, underline and alignment. Everything else gives
// its text: a table row is a paragraph with its cells parted by tabs, a list
// item is a paragraph after its number ("1. ", counting down in a reversed
// list) or its bullet ("• "), any other block is a paragraph; scripts,
// styles and images give nothing; entities are decoded; nothing the markup
// names is ever read. What it reads goes in as FormattedInsert puts it
// (where keeping the formatting would cost too much beside the text, the
// paragraphs that change format most densely come in without it).
//
// Qt's own HTML (the editor's ctrl+c, marked by <meta name="qrichtext">:
// spans with font-family, font-size, font-weight, font-style and
// text-decoration, paragraphs with align, white space kept) reads back as it
// was written, each run in its family and size. Another program's families
// and sizes are not taken: a browser writes a computed family and size on
// every paragraph and span it copies, which would put a web page's look, not
// its formatting, into the document; its text takes the window's font.

#include <QStringView>

class QTextCursor;

namespace qv {

// Puts the formatted text of `html` at the cursor, in place of its selection,
// as one edit, each paragraph with the alignment the HTML gives it, except
// where it joins the text of the line at the cursor (FormattedInsert).
void insertHtml(QTextCursor &cursor, QStringView html);

} // namespace qv
