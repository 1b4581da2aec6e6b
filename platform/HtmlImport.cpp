#include "HtmlImport.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace qv {

namespace {

bool isOneOf(QStringView name, std::initializer_list<QLatin1StringView> names)
{
    return std::any_of(names.begin(), names.end(),
                       [name](QLatin1StringView n) { return name.compare(n, Qt::CaseInsensitive) == 0; });
}

// Elements that have no content and no end tag.
bool isVoid(QStringView name)
{
    using namespace Qt::Literals::StringLiterals;
    return isOneOf(name, {"area"_L1, "base"_L1, "basefont"_L1, "br"_L1, "col"_L1, "embed"_L1, "frame"_L1, "hr"_L1,
                          "img"_L1, "input"_L1, "keygen"_L1, "link"_L1, "meta"_L1, "param"_L1, "source"_L1,
                          "track"_L1, "wbr"_L1});
}

// Elements whose content is text up to their end tag, whatever it holds.
bool isRawText(QStringView name)
{
    using namespace Qt::Literals::StringLiterals;
    return isOneOf(name, {"script"_L1, "style"_L1, "title"_L1, "textarea"_L1, "xmp"_L1});
}

// The group of elements that the start of another of the group ends (an
// open paragraph by a paragraph, an item by an item, a cell by a cell), as
// HTML lets them go unclosed; 0 for any other element.
int implicitGroup(QStringView name)
{
    using namespace Qt::Literals::StringLiterals;
    if (isOneOf(name, {"p"_L1}))
        return 1;
    if (isOneOf(name, {"li"_L1}))
        return 2;
    if (isOneOf(name, {"dt"_L1, "dd"_L1}))
        return 3;
    if (isOneOf(name, {"td"_L1, "th"_L1}))
        return 4;
    if (isOneOf(name, {"tr"_L1}))
        return 5;
    if (isOneOf(name, {"option"_L1}))
        return 6;
    return 0;
}

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u':' || c == u'_' || c == u'.'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Where the tag that begins at `from` (just past its name) ends: just past its
// '>', or the end of the text. A '>' inside a quoted attribute value is the
// value's.
qsizetype tagEnd(QStringView html, qsizetype from)
{
    const qsizetype n = html.size();
    for (qsizetype i = from; i < n; ++i) {
        const QChar c = html[i];
        if (c == u'>')
            return i + 1;
        if (c != u'=')
            continue;
        qsizetype v = i + 1;
        while (v < n && html[v].isSpace())
            ++v;
        if (v < n && (html[v] == u'"' || html[v] == u'\'')) {
            const qsizetype close = html.indexOf(html[v], v + 1);
            if (close < 0)
                return n;
            i = close;
        }
    }
    return n;
}

// A document that never loads a resource: whatever an image, a style sheet
// or a background names stays unread.
class InertDocument final : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

QString withBoundedNesting(const QString &html)
{
    using namespace Qt::Literals::StringLiterals;
    const QStringView in(html);
    const qsizetype n = in.size();
    QString out;
    out.reserve(n);
    // The open elements kept, innermost last; never more than the bound, so
    // that every search of it costs a constant.
    std::vector<std::pair<QStringView, int>> open;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = in.indexOf(u'<', i);
        if (lt < 0) {
            out.append(in.mid(i));
            break;
        }
        out.append(in.mid(i, lt - i));
        i = lt;
        if (in.mid(lt, 4) == u"<!--") {
            const qsizetype end = in.indexOf(u"-->", lt + 4);
            i = end < 0 ? n : end + 3;
            out.append(in.mid(lt, i - lt));
            continue;
        }
        const bool closing = lt + 1 < n && in[lt + 1] == u'/';
        const qsizetype nameStart = lt + 1 + (closing ? 1 : 0);
        if (!closing && lt + 1 < n && (in[lt + 1] == u'!' || in[lt + 1] == u'?')) {
            const qsizetype end = in.indexOf(u'>', lt);
            i = end < 0 ? n : end + 1;
            out.append(in.mid(lt, i - lt));
            continue;
        }
        if (nameStart >= n || !isAsciiLetter(in[nameStart])) {
            out.append(u'<');   // no tag: a character of the text
            i = lt + 1;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && isNameChar(in[nameEnd]))
            ++nameEnd;
        const QStringView name = in.mid(nameStart, nameEnd - nameStart);
        const qsizetype end = tagEnd(in, nameEnd);
        const QStringView tag = in.mid(lt, end - lt);
        i = end;
        if (closing) {
            // An end tag closes the open element it names and those inside
            // it; one that names none (its start was dropped) is dropped.
            auto it = std::find_if(open.rbegin(), open.rend(), [name](const auto &e) {
                return e.first.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (it != open.rend()) {
                open.erase(std::prev(it.base()), open.end());
                out.append(tag);
            }
            continue;
        }
        if (isRawText(name)) {
            // Its text runs to its own end tag, which is kept with it.
            const QString endTag = "</"_L1 + name.toString();
            const qsizetype close = in.indexOf(endTag, i, Qt::CaseInsensitive);
            const qsizetype stop = close < 0 ? n : tagEnd(in, close + endTag.size());
            out.append(tag);
            out.append(in.mid(i, stop - i));
            i = stop;
            continue;
        }
        if (isVoid(name) || tag.endsWith(u"/>")) {
            out.append(tag);
            continue;
        }
        if (const int group = implicitGroup(name)) {
            if (group == 5 && !open.empty() && open.back().second == 4)
                open.pop_back();   // a row ends the cell before it
            if (!open.empty() && open.back().second == group)
                open.pop_back();
        }
        if (open.size() >= size_t(kMaxHtmlNesting))
            continue;   // too deep: its content alone
        open.emplace_back(name, implicitGroup(name));
        out.append(tag);
    }
    return out;
}

QTextDocumentFragment importHtml(const QString &html)
{
    // The fragment is read and its images taken out in a document that is
    // never laid out and loads nothing: an image is read only when laid out.
    InertDocument scratch;
    QTextCursor cursor(&scratch);
    cursor.insertFragment(QTextDocumentFragment::fromHtml(withBoundedNesting(html), &scratch));
    std::vector<std::pair<int, int>> images;
    for (QTextBlock b = scratch.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && f.charFormat().isImageFormat())
                images.emplace_back(f.position(), f.length());
        }
    }
    for (auto it = images.rbegin(); it != images.rend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return QTextDocumentFragment(&scratch);
}

} // namespace qv
