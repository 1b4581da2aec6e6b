#pragma once
// Rich text (HTML) that comes from outside the program — the clipboard, a
// drop — taken in as formatted text and nothing else. Any web page can put
// HTML on the clipboard; the toolkit's own reading of it opens whatever an
// image, a style sheet or a background names (a file, a device, a named pipe
// nobody writes, a URL) on the user-interface thread, and takes time that grows
// with the square of the depth of nesting.

#include <QString>
#include <QTextDocumentFragment>

namespace qv {

// Elements nested deeper than this count as their content alone.
inline constexpr int kMaxHtmlNesting = 64;

// The HTML with every element nested deeper than kMaxHtmlNesting taken as its
// content alone (its tags dropped, its text kept), in time linear in its length.
QString withBoundedNesting(const QString &html);

// The formatted text of `html`: its nesting bounded, nothing it names read,
// its images left out.
QTextDocumentFragment importHtml(const QString &html);

} // namespace qv
