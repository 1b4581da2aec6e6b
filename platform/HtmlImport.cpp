#include "HtmlImport.h"

#include "FormattedInsert.h"

#include <QRandomGenerator>
#include <QTextCharFormat>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

namespace {

using namespace std::string_view_literals;

char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// Whether `s` is `lower` whatever the case of its ASCII letters.
bool is(std::u16string_view s, std::u16string_view lower)
{
    return s.size() == lower.size() && std::equal(s.begin(), s.end(), lower.begin(),
                                                   [](char16_t a, char16_t b) { return folded(a) == b; });
}

bool contains(std::u16string_view s, std::u16string_view lower)
{
    for (size_t i = 0; i + lower.size() <= s.size(); ++i) {
        if (is(s.substr(i, lower.size()), lower))
            return true;
    }
    return false;
}

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiAlnum(char16_t c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

std::u16string_view trimmed(std::u16string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// What an element is to this reading.
enum Flag : std::uint16_t {
    Bold = 1 << 0,
    Italic = 1 << 1,
    Underline = 1 << 2,
    Block = 1 << 3,              // a paragraph of its own: its start and its end part paragraphs
    Aligns = 1 << 4,             // takes an alignment (align, text-align)
    Centred = 1 << 5,
    Void = 1 << 6,               // no content, no end tag
    RawText = 1 << 7,            // its content is text up to its end tag, taken as it stands
    EscapableRawText = 1 << 8,   // the same, its entities decoded
    Hidden = 1 << 9,             // its content is not shown
    Preformatted = 1 << 10,      // its white space is kept
    SkipsFirstNewline = 1 << 11, // a line break just after its start tag is no content
};

// Elements whose start ends another element left open, or that are more than text.
enum class Kind : std::uint8_t {
    Other, P, Li, List, Dl, DlItem, Table, Section, Tr, Cell, Option, Optgroup, Heading, Br, Hr, Meta, Plaintext
};

struct Element {
    Kind kind = Kind::Other;
    std::uint16_t flags = 0;
};

struct KnownElement {
    std::u16string_view name;
    Element element;
};

constexpr std::uint16_t kBox = Block | Aligns;

// Sorted by name.
constexpr KnownElement kKnown[] = {
    {u"address", {Kind::Other, kBox | Italic}}, {u"area", {Kind::Other, Void}}, {u"article", {Kind::Other, kBox}},
    {u"aside", {Kind::Other, kBox}}, {u"b", {Kind::Other, Bold}}, {u"base", {Kind::Other, Void}},
    {u"basefont", {Kind::Other, Void}}, {u"bgsound", {Kind::Other, Void}}, {u"blockquote", {Kind::Other, kBox}},
    {u"body", {Kind::Other, kBox}}, {u"br", {Kind::Br, Void}}, {u"caption", {Kind::Other, kBox}},
    {u"center", {Kind::Other, kBox | Centred}}, {u"cite", {Kind::Other, Italic}}, {u"col", {Kind::Other, Void}},
    {u"datalist", {Kind::Other, Hidden}}, {u"dd", {Kind::DlItem, kBox}}, {u"details", {Kind::Other, kBox}},
    {u"dfn", {Kind::Other, Italic}}, {u"dialog", {Kind::Other, kBox}}, {u"dir", {Kind::List, kBox}},
    {u"div", {Kind::Other, kBox}}, {u"dl", {Kind::Dl, kBox}}, {u"dt", {Kind::DlItem, kBox}},
    {u"em", {Kind::Other, Italic}}, {u"embed", {Kind::Other, Void}}, {u"fieldset", {Kind::Other, kBox}},
    {u"figcaption", {Kind::Other, kBox}}, {u"figure", {Kind::Other, kBox}}, {u"footer", {Kind::Other, kBox}},
    {u"form", {Kind::Other, kBox}}, {u"frame", {Kind::Other, Void}}, {u"h1", {Kind::Heading, kBox | Bold}},
    {u"h2", {Kind::Heading, kBox | Bold}}, {u"h3", {Kind::Heading, kBox | Bold}},
    {u"h4", {Kind::Heading, kBox | Bold}}, {u"h5", {Kind::Heading, kBox | Bold}},
    {u"h6", {Kind::Heading, kBox | Bold}}, {u"header", {Kind::Other, kBox}}, {u"hgroup", {Kind::Other, kBox}},
    {u"hr", {Kind::Hr, Block | Void}}, {u"html", {Kind::Other, Block}}, {u"i", {Kind::Other, Italic}},
    {u"iframe", {Kind::Other, RawText | Hidden}}, {u"image", {Kind::Other, Void}}, {u"img", {Kind::Other, Void}},
    {u"input", {Kind::Other, Void}}, {u"ins", {Kind::Other, Underline}}, {u"keygen", {Kind::Other, Void}},
    {u"legend", {Kind::Other, kBox}}, {u"li", {Kind::Li, kBox}}, {u"link", {Kind::Other, Void}},
    {u"listing", {Kind::Other, kBox | Preformatted | SkipsFirstNewline}}, {u"main", {Kind::Other, kBox}},
    {u"menu", {Kind::List, kBox}}, {u"meta", {Kind::Meta, Void}}, {u"nav", {Kind::Other, kBox}},
    {u"noembed", {Kind::Other, RawText | Hidden}}, {u"noframes", {Kind::Other, RawText | Hidden}},
    {u"noscript", {Kind::Other, RawText | Hidden}}, {u"ol", {Kind::List, kBox}},
    {u"optgroup", {Kind::Optgroup, Block}}, {u"option", {Kind::Option, Block}}, {u"p", {Kind::P, kBox}},
    {u"param", {Kind::Other, Void}}, {u"plaintext", {Kind::Plaintext, Block | Preformatted}},
    {u"pre", {Kind::Other, kBox | Preformatted | SkipsFirstNewline}}, {u"script", {Kind::Other, RawText | Hidden}},
    {u"section", {Kind::Other, kBox}}, {u"select", {Kind::Other, Block}}, {u"source", {Kind::Other, Void}},
    {u"strong", {Kind::Other, Bold}}, {u"style", {Kind::Other, RawText | Hidden}},
    {u"summary", {Kind::Other, kBox}}, {u"table", {Kind::Table, Block}}, {u"tbody", {Kind::Section, Block}},
    {u"td", {Kind::Cell, Aligns}}, {u"template", {Kind::Other, Hidden}},
    {u"textarea", {Kind::Other, Block | Preformatted | EscapableRawText | SkipsFirstNewline}},
    {u"tfoot", {Kind::Section, Block}}, {u"th", {Kind::Cell, Aligns | Bold}}, {u"thead", {Kind::Section, Block}},
    {u"title", {Kind::Other, EscapableRawText | Hidden}}, {u"tr", {Kind::Tr, kBox}},
    {u"track", {Kind::Other, Void}}, {u"u", {Kind::Other, Underline}}, {u"ul", {Kind::List, kBox}},
    {u"var", {Kind::Other, Italic}}, {u"wbr", {Kind::Other, Void}}, {u"xmp", {Kind::Other, Block | Preformatted | RawText}},
};
static_assert(std::is_sorted(std::begin(kKnown), std::end(kKnown),
                             [](const KnownElement &a, const KnownElement &b) { return a.name < b.name; }));

Element known(std::u16string_view name)
{
    // Known names are short and lower case: fold a copy that fits.
    std::array<char16_t, 16> lower;
    if (name.size() > lower.size())
        return {};
    std::transform(name.begin(), name.end(), lower.begin(), folded);
    const std::u16string_view key(lower.data(), name.size());
    const auto it = std::lower_bound(std::begin(kKnown), std::end(kKnown), key,
                                     [](const KnownElement &e, std::u16string_view k) { return e.name < k; });
    return it != std::end(kKnown) && it->name == key ? it->element : Element{};
}

// The named character references of HTML 4 and &apos;, sorted by name.
struct Entity {
    std::string_view name;
    char32_t code;
};
constexpr Entity kEntities[] = {
    {"AElig", 0x00C6}, {"Aacute", 0x00C1}, {"Acirc", 0x00C2}, {"Agrave", 0x00C0}, {"Alpha", 0x0391}, {"Aring", 0x00C5},
    {"Atilde", 0x00C3}, {"Auml", 0x00C4}, {"Beta", 0x0392}, {"Ccedil", 0x00C7}, {"Chi", 0x03A7}, {"Dagger", 0x2021},
    {"Delta", 0x0394}, {"ETH", 0x00D0}, {"Eacute", 0x00C9}, {"Ecirc", 0x00CA}, {"Egrave", 0x00C8}, {"Epsilon", 0x0395},
    {"Eta", 0x0397}, {"Euml", 0x00CB}, {"Gamma", 0x0393}, {"Iacute", 0x00CD}, {"Icirc", 0x00CE}, {"Igrave", 0x00CC},
    {"Iota", 0x0399}, {"Iuml", 0x00CF}, {"Kappa", 0x039A}, {"Lambda", 0x039B}, {"Mu", 0x039C}, {"Ntilde", 0x00D1},
    {"Nu", 0x039D}, {"OElig", 0x0152}, {"Oacute", 0x00D3}, {"Ocirc", 0x00D4}, {"Ograve", 0x00D2}, {"Omega", 0x03A9},
    {"Omicron", 0x039F}, {"Oslash", 0x00D8}, {"Otilde", 0x00D5}, {"Ouml", 0x00D6}, {"Phi", 0x03A6}, {"Pi", 0x03A0},
    {"Prime", 0x2033}, {"Psi", 0x03A8}, {"Rho", 0x03A1}, {"Scaron", 0x0160}, {"Sigma", 0x03A3}, {"THORN", 0x00DE},
    {"Tau", 0x03A4}, {"Theta", 0x0398}, {"Uacute", 0x00DA}, {"Ucirc", 0x00DB}, {"Ugrave", 0x00D9}, {"Upsilon", 0x03A5},
    {"Uuml", 0x00DC}, {"Xi", 0x039E}, {"Yacute", 0x00DD}, {"Yuml", 0x0178}, {"Zeta", 0x0396}, {"aacute", 0x00E1},
    {"acirc", 0x00E2}, {"acute", 0x00B4}, {"aelig", 0x00E6}, {"agrave", 0x00E0}, {"alefsym", 0x2135},
    {"alpha", 0x03B1}, {"amp", 0x0026}, {"and", 0x2227}, {"ang", 0x2220}, {"apos", 0x0027}, {"aring", 0x00E5},
    {"asymp", 0x2248}, {"atilde", 0x00E3}, {"auml", 0x00E4}, {"bdquo", 0x201E}, {"beta", 0x03B2}, {"brvbar", 0x00A6},
    {"bull", 0x2022}, {"cap", 0x2229}, {"ccedil", 0x00E7}, {"cedil", 0x00B8}, {"cent", 0x00A2}, {"chi", 0x03C7},
    {"circ", 0x02C6}, {"clubs", 0x2663}, {"cong", 0x2245}, {"copy", 0x00A9}, {"crarr", 0x21B5}, {"cup", 0x222A},
    {"curren", 0x00A4}, {"dArr", 0x21D3}, {"dagger", 0x2020}, {"darr", 0x2193}, {"deg", 0x00B0}, {"delta", 0x03B4},
    {"diams", 0x2666}, {"divide", 0x00F7}, {"eacute", 0x00E9}, {"ecirc", 0x00EA}, {"egrave", 0x00E8},
    {"empty", 0x2205}, {"emsp", 0x2003}, {"ensp", 0x2002}, {"epsilon", 0x03B5}, {"equiv", 0x2261}, {"eta", 0x03B7},
    {"eth", 0x00F0}, {"euml", 0x00EB}, {"euro", 0x20AC}, {"exist", 0x2203}, {"fnof", 0x0192}, {"forall", 0x2200},
    {"frac12", 0x00BD}, {"frac14", 0x00BC}, {"frac34", 0x00BE}, {"frasl", 0x2044}, {"gamma", 0x03B3}, {"ge", 0x2265},
    {"gt", 0x003E}, {"hArr", 0x21D4}, {"harr", 0x2194}, {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0x00ED},
    {"icirc", 0x00EE}, {"iexcl", 0x00A1}, {"igrave", 0x00EC}, {"image", 0x2111}, {"infin", 0x221E}, {"int", 0x222B},
    {"iota", 0x03B9}, {"iquest", 0x00BF}, {"isin", 0x2208}, {"iuml", 0x00EF}, {"kappa", 0x03BA}, {"lArr", 0x21D0},
    {"lambda", 0x03BB}, {"lang", 0x2329}, {"laquo", 0x00AB}, {"larr", 0x2190}, {"lceil", 0x2308}, {"ldquo", 0x201C},
    {"le", 0x2264}, {"lfloor", 0x230A}, {"lowast", 0x2217}, {"loz", 0x25CA}, {"lrm", 0x200E}, {"lsaquo", 0x2039},
    {"lsquo", 0x2018}, {"lt", 0x003C}, {"macr", 0x00AF}, {"mdash", 0x2014}, {"micro", 0x00B5}, {"middot", 0x00B7},
    {"minus", 0x2212}, {"mu", 0x03BC}, {"nabla", 0x2207}, {"nbsp", 0x00A0}, {"ndash", 0x2013}, {"ne", 0x2260},
    {"ni", 0x220B}, {"not", 0x00AC}, {"notin", 0x2209}, {"nsub", 0x2284}, {"ntilde", 0x00F1}, {"nu", 0x03BD},
    {"oacute", 0x00F3}, {"ocirc", 0x00F4}, {"oelig", 0x0153}, {"ograve", 0x00F2}, {"oline", 0x203E}, {"omega", 0x03C9},
    {"omicron", 0x03BF}, {"oplus", 0x2295}, {"or", 0x2228}, {"ordf", 0x00AA}, {"ordm", 0x00BA}, {"oslash", 0x00F8},
    {"otilde", 0x00F5}, {"otimes", 0x2297}, {"ouml", 0x00F6}, {"para", 0x00B6}, {"part", 0x2202}, {"permil", 0x2030},
    {"perp", 0x22A5}, {"phi", 0x03C6}, {"pi", 0x03C0}, {"piv", 0x03D6}, {"plusmn", 0x00B1}, {"pound", 0x00A3},
    {"prime", 0x2032}, {"prod", 0x220F}, {"prop", 0x221D}, {"psi", 0x03C8}, {"quot", 0x0022}, {"rArr", 0x21D2},
    {"radic", 0x221A}, {"rang", 0x232A}, {"raquo", 0x00BB}, {"rarr", 0x2192}, {"rceil", 0x2309}, {"rdquo", 0x201D},
    {"real", 0x211C}, {"reg", 0x00AE}, {"rfloor", 0x230B}, {"rho", 0x03C1}, {"rlm", 0x200F}, {"rsaquo", 0x203A},
    {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"scaron", 0x0161}, {"sdot", 0x22C5}, {"sect", 0x00A7}, {"shy", 0x00AD},
    {"sigma", 0x03C3}, {"sigmaf", 0x03C2}, {"sim", 0x223C}, {"spades", 0x2660}, {"sub", 0x2282}, {"sube", 0x2286},
    {"sum", 0x2211}, {"sup", 0x2283}, {"sup1", 0x00B9}, {"sup2", 0x00B2}, {"sup3", 0x00B3}, {"supe", 0x2287},
    {"szlig", 0x00DF}, {"tau", 0x03C4}, {"there4", 0x2234}, {"theta", 0x03B8}, {"thetasym", 0x03D1},
    {"thinsp", 0x2009}, {"thorn", 0x00FE}, {"tilde", 0x02DC}, {"times", 0x00D7}, {"trade", 0x2122}, {"uArr", 0x21D1},
    {"uacute", 0x00FA}, {"uarr", 0x2191}, {"ucirc", 0x00FB}, {"ugrave", 0x00F9}, {"uml", 0x00A8}, {"upsih", 0x03D2},
    {"upsilon", 0x03C5}, {"uuml", 0x00FC}, {"weierp", 0x2118}, {"xi", 0x03BE}, {"yacute", 0x00FD}, {"yen", 0x00A5},
    {"yuml", 0x00FF}, {"zeta", 0x03B6}, {"zwj", 0x200D}, {"zwnj", 0x200C}
};
static_assert(std::is_sorted(std::begin(kEntities), std::end(kEntities),
                             [](const Entity &a, const Entity &b) { return a.name < b.name; }));

// What numeric references in 0x80–0x9F stand for: the characters of Windows-1252 there.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F,
    0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178,
};

// The character reference at `at` ('&') of `s`, read no further than `to`:
// where the text goes on after it, or `at` where it is none (the '&' is text).
size_t characterReference(std::u16string_view s, size_t at, size_t to, char32_t &code)
{
    size_t i = at + 1;
    if (i < to && s[i] == u'#') {
        ++i;
        const bool hex = i < to && (s[i] == u'x' || s[i] == u'X');
        if (hex)
            ++i;
        const size_t digits = i;
        code = 0;
        for (; i < to; ++i) {
            const char16_t c = folded(s[i]);
            int d;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else
                break;
            code = std::min<char32_t>(code * (hex ? 16 : 10) + char32_t(d), 0x110000);
        }
        if (i == digits)
            return at;   // no number
        if (i < to && s[i] == u';')
            ++i;
        if (code >= 0x80 && code <= 0x9F)
            code = kWindows1252[code - 0x80];
        else if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        return i;
    }
    while (i < to && i - at <= 32 && isAsciiAlnum(s[i]))
        ++i;
    if (i < to && s[i] == u';' && i > at + 1) {
        std::array<char, 33> name;
        std::transform(s.begin() + qsizetype(at + 1), s.begin() + qsizetype(i), name.begin(),
                       [](char16_t c) { return char(c); });
        const std::string_view key(name.data(), i - at - 1);
        const auto it = std::lower_bound(std::begin(kEntities), std::end(kEntities), key,
                                         [](const Entity &e, std::string_view k) { return e.name < k; });
        if (it != std::end(kEntities) && it->name == key) {
            code = it->code;
            return i + 1;
        }
    }
    return at;
}

// `s` with its character references decoded, appended to `out`.
void appendDecoded(std::u16string &out, std::u16string_view s)
{
    for (size_t i = 0; i < s.size();) {
        char32_t code;
        const size_t next = s[i] == u'&' ? characterReference(s, i, s.size(), code) : i;
        if (next == i) {
            out += s[i++];
            continue;
        }
        if (code > 0xFFFF) {
            out += QChar::highSurrogate(code);
            out += QChar::lowSurrogate(code);
        } else {
            out += char16_t(code);
        }
        i = next;
    }
}

// Where a CSS value goes on past a quoted string beginning at `i`; its end
// where the quote is never closed.
size_t pastQuoted(std::u16string_view s, size_t i)
{
    const size_t close = s.find(s[i], i + 1);
    return close == std::u16string_view::npos ? s.size() : close + 1;
}

// The families a font-family value names, in their order: quoted, or words
// parted by white space. None where it names none, or more or longer than
// fonts have (then no family is said): each run's family is hashed again
// wherever the formats of a paste are looked up.
QStringList families(std::u16string_view v)
{
    constexpr qsizetype kMaxFamilies = 16, kMaxLength = 256;
    QStringList names;
    qsizetype length = 0;
    for (size_t i = 0; i < v.size();) {
        if (isSpace(v[i]) || v[i] == u',') {
            ++i;
            continue;
        }
        QString name;
        if (v[i] == u'"' || v[i] == u'\'') {
            // The toolkit quotes a name that holds a "'" by '"' whether or
            // not it holds a '"' too: the quote that ends it is the one a
            // ',' or the value's end follows.
            size_t close = i;
            for (;;) {
                close = v.find(v[i], close + 1);
                if (close == std::u16string_view::npos) {
                    close = v.size();
                    break;
                }
                size_t next = close + 1;
                while (next < v.size() && isSpace(v[next]))
                    ++next;
                if (next == v.size() || v[next] == u',')
                    break;
            }
            name = QStringView(v.substr(i + 1, close - i - 1)).toString();
            i = close + 1;
        } else {
            size_t end = v.find(u',', i);
            if (end == std::u16string_view::npos)
                end = v.size();
            name = QStringView(v.substr(i, end - i)).toString().simplified();
            i = end;
        }
        length += name.size();
        if (length > kMaxLength || names.size() == kMaxFamilies)
            return {};
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// A font-size in points, as the toolkit writes it ("10.5pt"); none for any
// other unit, which the toolkit's own HTML writes for no text of a document
// window.
std::optional<double> pointSize(std::u16string_view v)
{
    if (v.size() < 3 || !is(v.substr(v.size() - 2), u"pt"))
        return {};
    const std::u16string_view number = v.substr(0, v.size() - 2);
    if (!std::all_of(number.begin(), number.end(), [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.'; }))
        return {};
    bool ok = false;
    const double p = QStringView(number).toDouble(&ok);
    constexpr double kMaxPoints = 1638;   // as RTF's sizes go
    return ok && p > 0 ? std::optional<double>(std::min(p, kMaxPoints)) : std::nullopt;
}

enum Align : std::int8_t { NoAlign = -1, Left, Right, Centre, Justify };
enum Space : std::uint8_t { Collapsed, Kept, LinesKept };

Align alignment(std::u16string_view v)
{
    v = trimmed(v);
    if (is(v, u"left") || is(v, u"start"))
        return Left;
    if (is(v, u"right") || is(v, u"end"))
        return Right;
    if (is(v, u"center") || is(v, u"middle") || is(v, u"-webkit-center"))
        return Centre;
    if (is(v, u"justify"))
        return Justify;
    return NoAlign;
}

// What a start tag's attributes say.
struct Attributes {
    std::int8_t bold = -1, italic = -1, underline = -1;   // -1: not said
    Align align = NoAlign;
    std::int8_t space = -1;
    bool hidden = false;
    bool qtEmptyParagraph = false;   // Qt's mark of an empty paragraph
    bool qtRichText = false;         // <meta name="qrichtext">: HTML the toolkit wrote
    std::optional<int> start;        // a numbered list's first number
    std::optional<int> value;        // a list item's own number
    bool reversed = false;           // a numbered list counts down
    std::optional<std::u16string> family;   // a font-family's value, its references decoded
    std::optional<double> points;           // a font-size in points

    // A number as a browser reads it: a sign, then the digits it begins with.
    static std::optional<int> integer(std::u16string_view v)
    {
        v = trimmed(v);
        const bool negative = !v.empty() && v.front() == u'-';
        if (!v.empty() && (v.front() == u'-' || v.front() == u'+'))
            v.remove_prefix(1);
        if (v.empty() || v.front() < u'0' || v.front() > u'9')
            return {};
        long long n = 0;
        for (size_t i = 0; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i)
            n = std::min<long long>(n * 10 + (v[i] - u'0'), INT_MAX / 2);
        return int(negative ? -n : n);
    }

    void take(std::u16string_view name, std::u16string_view value)
    {
        if (is(name, u"style")) {
            // The toolkit writes a family's name with its characters escaped,
            // and quotes it by &quot; where it holds a "'".
            if (value.find(u'&') == std::u16string_view::npos) {
                style(value);
            } else {
                std::u16string decoded;
                appendDecoded(decoded, value);
                style(decoded);
            }
        }
        else if (is(name, u"align"))
            align = alignment(value);
        else if (is(name, u"hidden"))
            hidden = true;
        else if (is(name, u"name"))
            qtRichText = is(trimmed(value), u"qrichtext");
        else if (is(name, u"start"))
            start = integer(value);
        else if (is(name, u"value"))
            this->value = integer(value);
        else if (is(name, u"reversed"))
            reversed = true;
    }

    // Declarations parted by ';', none of them inside a quoted string.
    void style(std::u16string_view css)
    {
        size_t start = 0;
        for (size_t i = 0; i < css.size();) {
            if (css[i] == u'"' || css[i] == u'\'') {
                i = pastQuoted(css, i);
            } else if (css[i] == u';') {
                declaration(css.substr(start, i - start));
                start = ++i;
            } else {
                ++i;
            }
        }
        declaration(css.substr(start));
    }

    void declaration(std::u16string_view d)
    {
        const size_t colon = d.find(u':');
        if (colon == std::u16string_view::npos)
            return;
        const std::u16string_view property = trimmed(d.substr(0, colon));
        std::u16string_view value = trimmed(d.substr(colon + 1));
        if (const size_t bang = value.rfind(u'!');
            bang != std::u16string_view::npos && is(trimmed(value.substr(bang + 1)), u"important"))
            value = trimmed(value.substr(0, bang));
        if (is(property, u"font-weight")) {
            if (is(value, u"bold") || is(value, u"bolder"))
                bold = 1;
            else if (is(value, u"normal") || is(value, u"lighter"))
                bold = 0;
            else if (!value.empty() && value.size() <= 4 &&
                     std::all_of(value.begin(), value.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
                bold = QStringView(value).toInt() >= 600 ? 1 : 0;
        } else if (is(property, u"font-style")) {
            if (is(value, u"italic") || contains(value, u"oblique"))
                italic = 1;
            else if (is(value, u"normal"))
                italic = 0;
        } else if (is(property, u"text-decoration") || is(property, u"text-decoration-line")) {
            if (contains(value, u"underline"))
                underline = 1;
            else if (contains(value, u"none"))
                underline = 0;
        } else if (is(property, u"text-align")) {
            align = alignment(value);
        } else if (is(property, u"white-space")) {
            if (is(value, u"normal") || is(value, u"nowrap"))
                space = Collapsed;
            else if (is(value, u"pre") || is(value, u"pre-wrap") || is(value, u"break-spaces"))
                space = Kept;
            else if (is(value, u"pre-line"))
                space = LinesKept;
        } else if (is(property, u"display")) {
            hidden = hidden || is(value, u"none");
        } else if (is(property, u"-qt-paragraph-type")) {
            qtEmptyParagraph = is(value, u"empty");
        } else if (is(property, u"font-family")) {
            family = std::u16string(value);
        } else if (is(property, u"font-size")) {
            points = pointSize(value);
        }
    }
};

// An element open at the point of reading, with what its content takes.
struct Open {
    int name;         // its name's number
    int sameBefore;   // the open element of the same name it is in, or -1
    Kind kind;
    std::uint32_t format;   // Bold | Italic | Underline, and its font (Reader::Font) times 8
    Align align;
    Space space;
    bool hidden;
    bool block;
    bool qtEmptyParagraph;
    int cells;   // of a row: the cells begun in it
    bool ordered;     // a numbered list
    int number;       // of a numbered list: its next item's number
    int reversed;     // of a list counting down: its place among those lists, else -1
};

// Tag names, each given a number once, whatever the case of its letters. The
// hash is keyed afresh for each paste, so that no markup can be written whose
// names all fall in one bucket.
struct FoldedHash {
    std::uint64_t key;
    size_t operator()(std::u16string_view s) const
    {
        std::uint64_t h = key;
        for (char16_t c : s) {
            h = (h + folded(c) + key) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        return size_t(h);
    }
};
struct FoldedEqual {
    bool operator()(std::u16string_view a, std::u16string_view b) const
    {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return folded(x) == folded(y); });
    }
};

// Families, keyed afresh for each paste as tag names are.
struct FamilyHash {
    std::uint64_t key;
    size_t operator()(const QString &s) const { return size_t(qHash(s, size_t(key))); }
};

// Reads the HTML once, front to back, and puts what it holds at the cursor.
// Open elements are a stack; each remembers the innermost open element of
// the same name outside it, so that an end tag finds what it closes, and a
// start tag what it ends, in constant time however deep the nesting.
class Reader {
public:
    // Where `out` is none, only counts the items of the lists that count down.
    Reader(FormattedInsert *out, QStringView html)
        : m_out(out), m_html(reinterpret_cast<const char16_t *>(html.utf16()), size_t(html.size())),
          m_names(16, FoldedHash{QRandomGenerator::global()->generate64()}),
          m_fontIds(16, FontHash{QRandomGenerator::global()->generate64()}),
          m_familyIds(16, FamilyHash{QRandomGenerator::global()->generate64()})
    {
        addFormats({});
        m_fontIds.emplace(Font{}, 0);
        m_run.reserve(kRunLength);
    }

    void read();
    // The items of each list that counts down, in the order the lists begin.
    std::vector<int> itemsCountedDown() { read(); return std::move(m_items); }
    void countDownFrom(std::vector<int> items) { m_items = std::move(items); }

private:
    static constexpr qsizetype kRunLength = 4096;
    static constexpr Open kRoot{-1, -1, Kind::Other, 0, NoAlign, Collapsed, false, false, false, 0, false, 0, -1};
    static constexpr Qt::Alignment kAligned[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};

    char16_t at(size_t i) const { return m_html[i]; }
    const Open &state() const { return m_open.empty() ? kRoot : m_open.back(); }
    int id(std::u16string_view name);
    int find(std::u16string_view name) const;
    int lastOpen(std::u16string_view name) const
    {
        const int n = find(name);
        return n < 0 ? -1 : m_lastOpen[size_t(n)];
    }

    // Tokens.
    size_t tagName(size_t from) const;
    size_t attributes(size_t i, Attributes &a) const;
    void startTag(size_t nameStart, size_t nameEnd);
    void endTag(size_t nameStart, size_t nameEnd);
    void text(size_t from, size_t to, bool entities);
    size_t reference(size_t at, size_t to);
    void put(char32_t c);

    // Elements.
    void push(int name, const Element &e, const Attributes &a);
    void pop();
    void popTo(int index);
    void closeParagraph();
    void listMarker(const Attributes &a);

    // What goes into the document.
    void character(char16_t c);
    void content(char16_t c, std::uint32_t format, Align align);
    void lineBreak();
    void paragraphBreak();
    void cellSeparator();
    void boundary();
    void endLine();
    void enterBlock(Align align);
    void append(char16_t c, std::uint32_t format);
    std::uint32_t fontOf(std::uint32_t parent, const Attributes &a);
    void flush();

    FormattedInsert *m_out;
    const std::u16string_view m_html;
    size_t m_i = 0;

    std::unordered_map<std::u16string_view, int, FoldedHash, FoldedEqual> m_names;
    std::vector<Element> m_elements;   // by name number
    std::vector<int> m_lastOpen;       // by name number: the innermost open element of the name, or -1
    std::vector<Open> m_open;
    bool m_qt = false;                 // HTML the toolkit wrote: its paragraphs keep their white space
    bool m_skipNewline = false;
    bool m_afterCr = false;

    // Fonts (a family, a size) as the toolkit's own HTML names them; the
    // first is none. Each has eight formats, one for each of Bold, Italic
    // and Underline or not, in m_charFormats.
    struct Font {
        int family = -1;   // in m_families; -1: none said
        double points = 0;   // none said: 0
        bool operator==(const Font &) const = default;
    };
    struct FontHash {
        std::uint64_t key;
        size_t operator()(const Font &f) const { return size_t(qHashMulti(key, f.family, f.points)); }
    };
    void addFormats(const Font &font);
    std::vector<Font> m_fonts;
    std::unordered_map<Font, std::uint32_t, FontHash> m_fontIds;
    std::vector<QStringList> m_families;
    std::unordered_map<QString, int, FamilyHash> m_familyIds;   // a list of families joined by '\n'
    std::vector<QTextCharFormat> m_charFormats;
    int m_ol = -1;                     // the name number of "ol"
    std::vector<int> m_items;          // of each list counting down, in the order they begin
    int m_countingDown = 0;            // such lists begun
    QString m_run;                     // text not yet put in, all of one format
    std::uint32_t m_runFormat = 0;
    bool m_used = false;               // the block at the cursor holds some of what was read
    bool m_breakPending = false;       // the next content begins a paragraph
    bool m_lineStart = true;           // white space here is none
    bool m_space = false;              // a space is due before the next content
    std::uint32_t m_spaceFormat = 0;
    int m_breaks = 0;                  // line breaks due before the next content
    std::uint32_t m_breakFormat = 0;
    bool m_lastBreakShows = false;     // a line break that ends a paragraph shows
};

int Reader::find(std::u16string_view name) const
{
    const auto it = m_names.find(name);
    return it == m_names.end() ? -1 : it->second;
}

int Reader::id(std::u16string_view name)
{
    const auto [it, added] = m_names.try_emplace(name, int(m_elements.size()));
    if (added) {
        m_elements.push_back(known(name));
        m_lastOpen.push_back(-1);
    }
    return it->second;
}

void Reader::read()
{
    // The names whose open elements decide what a start tag ends.
    for (const std::u16string_view name : {u"p"sv, u"li"sv, u"ul"sv, u"ol"sv, u"menu"sv, u"dir"sv, u"dl"sv, u"dt"sv,
                                           u"dd"sv, u"table"sv, u"caption"sv, u"tr"sv, u"td"sv, u"th"sv, u"thead"sv,
                                           u"tbody"sv, u"tfoot"sv})
        id(name);
    m_ol = id(u"ol");
    const size_t n = m_html.size();
    while (m_i < n) {
        const size_t lt = m_html.find(u'<', m_i);
        const size_t textEnd = lt == std::u16string_view::npos ? n : lt;
        text(m_i, textEnd, true);
        m_i = textEnd;
        if (m_i >= n)
            break;
        const char16_t next = m_i + 1 < n ? at(m_i + 1) : 0;
        if (isAsciiLetter(next)) {
            const size_t nameEnd = tagName(m_i + 1);
            startTag(m_i + 1, nameEnd);
        } else if (next == u'/' && m_i + 2 < n && isAsciiLetter(at(m_i + 2))) {
            const size_t nameEnd = tagName(m_i + 2);
            endTag(m_i + 2, nameEnd);
        } else if (next == u'/' && m_i + 2 < n && at(m_i + 2) == u'>') {
            m_i += 3;   // "</>" is nothing
        } else if (m_html.substr(m_i, 4) == u"<!--") {
            // A comment; "<!-->" and "<!--->" are empty ones.
            size_t end = m_html.find(u"-->", m_i + 2);
            m_i = end == std::u16string_view::npos ? n : end + 3;
        } else if (next == u'!' || next == u'?' || next == u'/') {
            // A declaration, a processing instruction or a broken end tag: up to '>'.
            const size_t end = m_html.find(u'>', m_i + 2);
            m_i = end == std::u16string_view::npos ? n : end + 1;
        } else {
            // No tag: the '<' is text.
            text(m_i, m_i + 1, false);
            ++m_i;
        }
    }
    endLine();
    flush();
}

size_t Reader::tagName(size_t from) const
{
    size_t i = from;
    while (i < m_html.size() && !isSpace(at(i)) && at(i) != u'/' && at(i) != u'>')
        ++i;
    return i;
}

// The attributes of a tag, from just past its name up to its '>'; where the
// tag ends, or npos when the text ends inside it (then it is no tag).
size_t Reader::attributes(size_t i, Attributes &a) const
{
    const size_t n = m_html.size();
    while (i < n) {
        const char16_t c = at(i);
        if (isSpace(c) || c == u'/') {
            ++i;
            continue;
        }
        if (c == u'>')
            return i + 1;
        const size_t nameStart = i++;   // a first '=' belongs to the name
        while (i < n && !isSpace(at(i)) && at(i) != u'/' && at(i) != u'>' && at(i) != u'=')
            ++i;
        const std::u16string_view name = m_html.substr(nameStart, i - nameStart);
        while (i < n && isSpace(at(i)))
            ++i;
        std::u16string_view value;
        if (i < n && at(i) == u'=') {
            ++i;
            while (i < n && isSpace(at(i)))
                ++i;
            if (i < n && (at(i) == u'"' || at(i) == u'\'')) {
                const size_t close = m_html.find(at(i), i + 1);
                if (close == std::u16string_view::npos)
                    return std::u16string_view::npos;
                value = m_html.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const size_t valueStart = i;
                while (i < n && !isSpace(at(i)) && at(i) != u'>')
                    ++i;
                value = m_html.substr(valueStart, i - valueStart);
            }
        }
        a.take(name, value);
    }
    return std::u16string_view::npos;
}

void Reader::startTag(size_t nameStart, size_t nameEnd)
{
    m_skipNewline = false;
    Attributes a;
    const size_t end = attributes(nameEnd, a);
    if (end == std::u16string_view::npos) {
        m_i = m_html.size();
        return;
    }
    m_i = end;
    const int name = id(m_html.substr(nameStart, nameEnd - nameStart));
    const Element e = m_elements[size_t(name)];
    switch (e.kind) {
    case Kind::Br:
        lineBreak();
        return;
    case Kind::Meta:
        m_qt = m_qt || a.qtRichText;
        return;
    case Kind::Hr:
        closeParagraph();
        boundary();
        return;
    case Kind::P:
    case Kind::List:
    case Kind::Dl:
    case Kind::Table:
    case Kind::Other:
    case Kind::Plaintext:
        break;
    case Kind::Li: {
        const int li = lastOpen(u"li");
        if (li > std::max({lastOpen(u"ul"), lastOpen(u"ol"), lastOpen(u"menu"), lastOpen(u"dir")}))
            popTo(li);
        break;
    }
    case Kind::DlItem: {
        const int item = std::max(lastOpen(u"dt"), lastOpen(u"dd"));
        if (item > lastOpen(u"dl"))
            popTo(item);
        break;
    }
    case Kind::Section: {
        const int section = std::max({lastOpen(u"thead"), lastOpen(u"tbody"), lastOpen(u"tfoot")});
        if (section > lastOpen(u"table"))
            popTo(section);
        break;
    }
    case Kind::Tr: {
        const int row = lastOpen(u"tr");
        if (row > lastOpen(u"table"))
            popTo(row);
        break;
    }
    case Kind::Cell: {
        const int table = lastOpen(u"table");
        const int cell = std::max(lastOpen(u"td"), lastOpen(u"th"));
        if (cell > table)
            popTo(cell);
        // The cells of a row are one paragraph, parted by tabs.
        const int row = lastOpen(u"tr");
        if (row > table && m_open[size_t(row)].cells++ > 0)
            cellSeparator();
        break;
    }
    case Kind::Option:
    case Kind::Optgroup:
        if (state().kind == Kind::Option)
            pop();
        break;
    case Kind::Heading:
        if (state().kind == Kind::Heading)
            pop();
        break;
    }
    if (e.flags & Void)
        return;
    if (e.flags & Block) {
        closeParagraph();
        // What is not shown parts nothing.
        if (!state().hidden && !(e.flags & Hidden) && !a.hidden)
            boundary();
    }
    push(name, e, a);
    if (e.kind == Kind::Li)
        listMarker(a);
    m_skipNewline = e.flags & SkipsFirstNewline;
    if (e.kind == Kind::Plaintext) {
        text(m_i, m_html.size(), false);
        m_i = m_html.size();
        return;
    }
    if (e.flags & (RawText | EscapableRawText)) {
        // Its text runs up to its own end tag, whatever it holds.
        const std::u16string_view tag = m_html.substr(nameStart, nameEnd - nameStart);
        size_t close = m_i;
        for (;;) {
            close = m_html.find(u"</", close);
            if (close == std::u16string_view::npos) {
                close = m_html.size();
                break;
            }
            const size_t after = close + 2 + tag.size();
            if (FoldedEqual()(m_html.substr(close + 2, tag.size()), tag) &&
                (after >= m_html.size() || isSpace(at(after)) || at(after) == u'/' || at(after) == u'>'))
                break;
            close += 2;
        }
        if (!state().hidden)
            text(m_i, close, e.flags & EscapableRawText);
        m_i = close;
        m_skipNewline = false;
        pop();
        if (close < m_html.size()) {
            Attributes ignored;
            const size_t end = attributes(close + 2 + tag.size(), ignored);
            m_i = end == std::u16string_view::npos ? m_html.size() : end;
        }
        return;
    }
}

void Reader::endTag(size_t nameStart, size_t nameEnd)
{
    m_skipNewline = false;
    Attributes ignored;
    const size_t end = attributes(nameEnd, ignored);
    m_i = end == std::u16string_view::npos ? m_html.size() : end;
    if (end == std::u16string_view::npos)
        return;
    const std::u16string_view name = m_html.substr(nameStart, nameEnd - nameStart);
    if (is(name, u"br")) {
        lineBreak();
        return;
    }
    const int n = find(name);
    const int open = n < 0 ? -1 : m_lastOpen[size_t(n)];
    if (open >= 0)
        popTo(open);
    else if (is(name, u"p"))
        boundary();   // an end of a paragraph never begun still ends the text before it
}

void Reader::push(int name, const Element &e, const Attributes &a)
{
    const Open &parent = state();
    Open o = parent;
    o.name = name;
    o.sameBefore = m_lastOpen[size_t(name)];
    o.kind = e.kind;
    o.format = parent.format | (e.flags & (Bold | Italic | Underline));
    const auto set = [&o](std::int8_t said, std::uint8_t flag) {
        if (said >= 0)
            o.format = said ? (o.format | flag) : (o.format & ~flag);
    };
    set(a.bold, Bold);
    set(a.italic, Italic);
    set(a.underline, Underline);
    if (m_qt && (a.family || a.points))
        o.format = (o.format & (Bold | Italic | Underline)) | fontOf(o.format >> 3, a) << 3;
    if (e.flags & Centred)
        o.align = Centre;
    if ((e.flags & Aligns) && a.align != NoAlign)
        o.align = a.align;
    if (e.flags & Preformatted)
        o.space = Kept;
    if (m_qt && (e.kind == Kind::P || e.kind == Kind::Li))
        o.space = Kept;   // as the toolkit's style sheet has them
    if (a.space >= 0)
        o.space = Space(a.space);
    o.hidden = parent.hidden || (e.flags & Hidden) || a.hidden;
    o.block = e.flags & Block;
    o.qtEmptyParagraph = a.qtEmptyParagraph;
    o.cells = 0;
    o.ordered = e.kind == Kind::List && name == m_ol;
    o.number = a.start.value_or(1);
    o.reversed = -1;
    if (o.ordered && a.reversed) {
        // It counts down from its items' count, which the count before the reading gave.
        o.reversed = m_countingDown++;
        if (!m_out)
            m_items.push_back(0);
        else if (!a.start && size_t(o.reversed) < m_items.size())
            o.number = m_items[size_t(o.reversed)];
    }
    m_lastOpen[size_t(name)] = int(m_open.size());
    m_open.push_back(o);
}

void Reader::pop()
{
    const Open o = m_open.back();
    m_lastOpen[size_t(o.name)] = o.sameBefore;
    m_open.pop_back();
    if (o.block && !o.hidden)
        boundary();
}

void Reader::popTo(int index)
{
    while (m_open.size() > size_t(index))
        pop();
}

// A list item begins with its number in a numbered list, else a bullet:
// text the reader reads, as a browser shows it.
void Reader::listMarker(const Attributes &a)
{
    if (state().hidden)
        return;
    const int list = std::max({lastOpen(u"ul"), lastOpen(u"ol"), lastOpen(u"menu"), lastOpen(u"dir")});
    QString marker = QStringLiteral("\u2022 ");
    if (list >= 0 && m_open[size_t(list)].ordered) {
        Open &l = m_open[size_t(list)];
        if (!m_out && l.reversed >= 0)
            ++m_items[size_t(l.reversed)];
        const int number = a.value.value_or(l.number);
        if (l.reversed >= 0)
            l.number = number > -INT_MAX / 2 ? number - 1 : number;
        else
            l.number = number < INT_MAX / 2 ? number + 1 : number;
        marker = QString::number(number) + QStringLiteral(". ");
    }
    m_space = false;
    for (const QChar c : std::as_const(marker))
        content(c.unicode(), state().format, state().align);
    m_lineStart = true;   // white space after the marker is none
}

// A block begins: an open paragraph ends, unless a table or cell is open in it.
void Reader::closeParagraph()
{
    const int p = lastOpen(u"p");
    if (p > std::max({lastOpen(u"table"), lastOpen(u"td"), lastOpen(u"th"), lastOpen(u"caption")}))
        popTo(p);
}

// The text from `from` to `to`, its character references decoded where `entities`.
void Reader::text(size_t from, size_t to, bool entities)
{
    if (state().hidden)
        return;
    for (size_t i = from; i < to;) {
        if (entities && at(i) == u'&') {
            i = reference(i, to);
            continue;
        }
        character(at(i++));
    }
}

// Decodes the character reference at `at` ('&'); where the text goes on.
size_t Reader::reference(size_t at, size_t to)
{
    char32_t code;
    const size_t next = characterReference(m_html, at, to, code);
    if (next == at) {
        character(u'&');   // no reference: text
        return at + 1;
    }
    put(code);
    return next;
}

void Reader::put(char32_t c)
{
    if (c > 0xFFFF) {
        character(QChar::highSurrogate(c));
        character(QChar::lowSurrogate(c));
    } else {
        character(char16_t(c));
    }
}

void Reader::character(char16_t c)
{
    const Open &s = state();
    if (s.hidden)
        return;
    if (std::exchange(m_skipNewline, false) && (c == u'\n' || c == u'\r')) {
        m_afterCr = c == u'\r';
        return;
    }
    // CR LF and CR are LF.
    if (c == u'\n' && std::exchange(m_afterCr, false))
        return;
    m_afterCr = c == u'\r';
    if (c == u'\r')
        c = u'\n';
    switch (c) {
    case 0:
        return;
    case QChar::ParagraphSeparator:
        paragraphBreak();
        return;
    case QChar::LineSeparator:
        lineBreak();
        return;
    case 0xFDD0:   // the toolkit's marks of frames
    case 0xFDD1:
        c = 0xFFFD;
        break;
    default:
        break;
    }
    if (isSpace(c)) {
        if (s.space == Kept || (s.space == LinesKept && c == u'\n')) {
            if (c == u'\n') {
                paragraphBreak();
                return;
            }
        } else {
            if (!m_lineStart && !m_space) {
                m_space = true;
                m_spaceFormat = s.format;
            }
            return;
        }
    }
    content(c, s.format, s.align);
}

void Reader::content(char16_t c, std::uint32_t format, Align align)
{
    enterBlock(align);
    for (; m_breaks > 0; --m_breaks)
        append(QChar::LineSeparator, m_breakFormat);
    if (std::exchange(m_space, false))
        append(u' ', m_spaceFormat);
    append(c, format);
    m_lineStart = false;
}

void Reader::lineBreak()
{
    const Open &s = state();
    if (s.hidden)
        return;
    enterBlock(s.align);
    ++m_breaks;
    m_breakFormat = s.format;
    // A browser shows no line after a break that ends a paragraph, unless it
    // is all the paragraph holds; the toolkit writes such a break only where
    // there is one, and one alone in a paragraph it marks empty.
    m_lastBreakShows = m_qt && !s.qtEmptyParagraph;
    m_space = false;
    m_lineStart = true;
}

void Reader::paragraphBreak()
{
    enterBlock(state().align);
    for (; m_breaks > 0; --m_breaks)
        append(QChar::LineSeparator, m_breakFormat);
    m_space = false;
    m_lineStart = true;
    m_breakPending = true;
}

void Reader::cellSeparator()
{
    if (state().hidden)
        return;
    m_space = false;
    content(u'\t', state().format, state().align);
    m_lineStart = true;
}

// A block element begins or ends: the content after it is another paragraph.
void Reader::boundary()
{
    endLine();
    if (m_used)
        m_breakPending = true;
}

void Reader::endLine()
{
    if (m_breaks > 0 && !m_lastBreakShows)
        --m_breaks;
    for (; m_breaks > 0; --m_breaks)
        append(QChar::LineSeparator, m_breakFormat);
    m_space = false;
    m_lineStart = true;
}

// Content arrives: a paragraph due begins, or the block at the cursor takes
// the content and, where the HTML gives one, its alignment.
void Reader::enterBlock(Align align)
{
    if (m_breakPending) {
        flush();
        if (m_out)
            m_out->newParagraph();
        m_breakPending = false;
        if (align != NoAlign && m_out)
            m_out->setAlignment(kAligned[align]);
    } else if (!m_used && align != NoAlign && m_out) {
        m_out->setAlignment(kAligned[align]);
    }
    m_used = true;
}

// What an element's font-family and font-size make of its parent's font:
// the number of the font they name.
std::uint32_t Reader::fontOf(std::uint32_t parent, const Attributes &a)
{
    Font font = m_fonts[parent];
    if (a.points)
        font.points = *a.points;
    if (a.family) {
        const QStringList names = families(*a.family);
        if (!names.isEmpty()) {
            const auto [it, added] = m_familyIds.try_emplace(names.join(u'\n'), int(m_families.size()));
            if (added)
                m_families.push_back(names);
            font.family = it->second;
        }
    }
    const auto [it, added] = m_fontIds.try_emplace(font, std::uint32_t(m_fonts.size()));
    if (added)
        addFormats(font);
    return it->second;
}

void Reader::addFormats(const Font &font)
{
    m_fonts.push_back(font);
    for (int f = 0; f < 8; ++f) {
        QTextCharFormat format;
        format.setFontWeight(f & Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(f & Italic);
        format.setFontUnderline(f & Underline);
        if (font.family >= 0)
            format.setFontFamilies(m_families[size_t(font.family)]);
        if (font.points > 0)
            format.setFontPointSize(font.points);
        m_charFormats.push_back(format);
    }
}

void Reader::append(char16_t c, std::uint32_t format)
{
    if (!m_run.isEmpty() && (format != m_runFormat || m_run.size() >= kRunLength))
        flush();
    m_runFormat = format;
    m_run.append(QChar(c));
}

void Reader::flush()
{
    if (m_run.isEmpty())
        return;
    if (m_out)
        m_out->append(m_run, m_charFormats[m_runFormat]);
    m_run.truncate(0);
}

} // namespace

void insertHtml(QTextCursor &cursor, QStringView html)
{
    const std::u16string_view source(reinterpret_cast<const char16_t *>(html.utf16()), size_t(html.size()));
    FormattedInsert out(cursor);
    Reader reader(&out, html);
    // A list that counts down needs its count before its first item: the
    // same reading, once more before, counts the items of each.
    if (contains(source, u"reversed"))
        reader.countDownFrom(Reader(nullptr, html).itemsCountedDown());
    reader.read();
    out.finish();
}

} // namespace qv
