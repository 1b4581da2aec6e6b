#include "PrintSteps.h"

#include "ApplicationForm.h"
#include "CodePage.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qv {

const QString kFooterText =
    QStringLiteral("本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：");
const QString kFooterTextTight =
    QStringLiteral("本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。数据核对码：");

PrintPage::PrintPage(PrinterSurface &p)
    : printer(p), ScaleX(std::trunc(p.ScaleWidth()) / kDesignWidth),
      ScaleY(std::trunc(p.ScaleHeight()) / kDesignHeight)
{
}

double PrintPage::x(const Control &c) const { return kLeftMargin + double(c.Left()) * ScaleX; }
double PrintPage::y(const Control &c) const { return BlockTop + double(c.Top()) * ScaleY; }

void setPrinterFont(PrinterSurface &printer, const Control &c)
{
    printer.setFontName(QString::fromUtf16(c.fontSpec().face));
    printer.setFontSize(c.fontSpec().size);
}

namespace {

// A box's text as its filing file holds it: each character that code page 936
// lacks is "?" on paper as in the file.
QString filedText(const QString &text) { return fromCodePage936(toCodePage936(text)); }

// A text at a control's place (lowered where given), in the control's face and size.
void printAtControl(PrintPage &page, const Control &c, const QString &text, double lowered = 0)
{
    PrinterSurface &p = page.printer;
    p.setCurrentX(page.x(c));
    p.setCurrentY(page.y(c) + lowered);
    setPrinterFont(p, c);
    p.Print(text);
}

} // namespace

void PrintCentredHeading(PrintPage &page, const Control &label, double down)
{
    PrinterSurface &p = page.printer;
    setPrinterFont(p, label);
    const double w = p.TextWidth(label.Caption());
    p.setCurrentX(p.ScaleWidth() / 2 - w / 2);
    p.setCurrentY(down);
    p.Print(label.Caption());
}

void PrintPageHeader(PrintPage &page, const ApplicationForm &form)
{
    PrintCentredHeading(page, *form.control(QStringLiteral("LabelGJJ")), 900);
    PrintCentredHeading(page, *form.control(QStringLiteral("LabelTitle")), 1450);
}

void PrintFrameBox(PrintPage &page, const Frame &frame, std::optional<double> bottom, double captionRight)
{
    PrinterSurface &p = page.printer;
    const double L = kLeftMargin, R = kLeftMargin + double(frame.Width()) * page.ScaleX;
    const double T = page.BlockTop;
    const double B = bottom ? *bottom : T + double(frame.Height()) * page.ScaleY;
    p.Line(L, T, R, T);
    p.Line(L, B, R, B);
    p.Line(L, T, L, B);
    p.Line(R, T, R, B);
    p.Line(L, T + kCaptionCellHeight, captionRight, T + kCaptionCellHeight);
    p.Line(captionRight, T, captionRight, T + kCaptionCellHeight);
    setPrinterFont(p, frame);
    p.setCurrentX(1020);
    p.setCurrentY(T + 40);
    p.Print(frame.Caption());
}

void PrintItemCaption(PrintPage &page, const Control &c, double lowered)
{
    printAtControl(page, c, c.Caption(), lowered);
}

void PrintChoiceMark(PrintPage &page, const Control &c)
{
    if (page.printer.ownContentOnly()) {
        // The caption beside either mark, at the same point.
        printAtControl(page, c, QStringLiteral("●") + c.Caption());
        printAtControl(page, c, QStringLiteral("○") + c.Caption());
        return;
    }
    bool on = false;
    if (auto *o = dynamic_cast<const OptionButton *>(&c))
        on = o->Value();
    else if (auto *b = dynamic_cast<const CheckBox *>(&c))
        on = b->Value() == 1;
    printAtControl(page, c, (on ? QStringLiteral("●") : QStringLiteral("○")) + c.Caption());
}

static bool hasLineBreak(const QString &text) { return text.contains(u'\r') || text.contains(u'\n'); }

QStringList WrapLines(PrinterSurface &printer, const QString &text, double width)
{
    // The list grows as far as the text needs: a long text never stops a print.
    // Unshaped widths add up: a line's width is the sum of its characters',
    // each measured on its own, so the wrap takes time linear in the text.
    QStringList lines{QString()};
    const double one = printer.TextWidth(QStringLiteral("1"));
    double lineWidth = 0;
    bool wrapped = false;   // the last line was opened by the width rule
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\r' || ch == u'\n') {
            // A line break (CR LF, CR or LF) starts a new line, unless the
            // width rule has just started one.
            if (ch == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            if (!wrapped) {
                lines.append(QString());
                lineWidth = 0;
            }
            wrapped = false;
            continue;
        }
        // One character: a surrogate pair stays whole.
        const qsizetype length = ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        lines.last().append(text.constData() + i, length);
        // Measured where it stands in the text, without a copy.
        lineWidth += printer.TextWidth(QString::fromRawData(text.constData() + i, length));
        i += length - 1;
        wrapped = lineWidth + one > width;
        if (wrapped) {
            lines.append(QString());
            lineWidth = 0;
        }
    }
    return lines;
}

namespace {

// A text wrapped, and how many of its lines carry a character: empty lines
// at its end (the wrap's after a full line, a closing line break's) print
// nothing and take no room.
struct Wrapped {
    QStringList lines;
    qsizetype inked = 0;
};

Wrapped wrapped(PrinterSurface &p, const QString &text, double width)
{
    Wrapped w{WrapLines(p, text, width)};
    w.inked = w.lines.size();
    while (w.inked > 0 && w.lines[w.inked - 1].isEmpty())
        --w.inked;
    return w;
}

// The height, in design twips, that a box's lines may take: the box's own,
// less the foot of it that a box below covers (the change boxes overlap the
// next by 15), so that its lines stop where that box's begin.
double designRoom(const TextBox &box)
{
    double room = box.Height();
    const ApplicationForm *form = nullptr;
    for (const QWidget *w = box.widget(); w && !form; w = w->parentWidget())
        form = qobject_cast<const ApplicationForm *>(w);
    if (!form)
        return room;
    for (const Control *c : form->Controls()) {
        if (c == &box || c->kind() != ControlKind::TextBox || c->container() != box.container())
            continue;
        const bool across = c->Left() < box.Left() + box.Width() && box.Left() < c->Left() + c->Width();
        if (across && c->Top() > box.Top() && c->Top() < box.Top() + room)
            room = c->Top() - box.Top();
    }
    return room;
}

// At most this many wraps step the size down, which keeps the fitting's time
// linear in the text.
constexpr int kFitSteps = 32;

// The text wrapped at the size in force where its lines stand within the room
// (H twips, a line as high as the probe); else at the largest smaller size at
// which they do, left in force. That size is exact where its lines fill the
// room, else within a thousandth of itself. As the size falls the lines only
// ever fall in number, so a size fits when any larger one does. The width the
// lines wrap at is taken afresh at each size.
QStringList fitLines(PrinterSurface &p, const QString &s, const std::function<double()> &width, double H,
                     const QString &probe)
{
    const auto depth = [&](const Wrapped &w) { return double(w.inked) * p.TextHeight(probe); };
    // Lines exactly as tall as the room fit, whatever the rounding of the product.
    const auto fits = [&](double d) { return d <= H * (1 + 1e-9); };
    Wrapped w = wrapped(p, s, width());
    double d = depth(w);
    if (fits(d) || !(H > 0))
        return w.lines;
    // The lines fit at lo (none found yet while it is 0) and not at hi.
    double hi = p.FontSize(), hiDepth = d;
    double lo = 0, loDepth = 0;
    QStringList best;
    for (int step = 0; step < kFitSteps && !(lo > 0 && hi <= lo * 1.001); ++step) {
        // The size at which as many lines as at lo (before any fits: at hi)
        // fill the room; where that is no smaller than hi, the middle of the
        // two by ratio.
        double size = lo > 0 ? lo * H / loDepth : hi * H / hiDepth;
        const bool filling = lo == 0 || size < hi;
        if (!filling)
            size = std::sqrt(lo * hi);
        p.setFontSize(size);
        w = wrapped(p, s, width());
        d = depth(w);
        if (!fits(d)) {
            hi = size;
            hiDepth = d;
            continue;
        }
        lo = size;
        loDepth = d;
        best = std::move(w.lines);
        // Lines that fill the room are as many at any larger size, and taller.
        if (filling && d >= H * (1 - 1e-9))
            break;
    }
    if (lo > 0) {
        p.setFontSize(lo);
        return best;
    }
    p.setFontSize(hi);
    return wrapped(p, s, width()).lines;
}

// A value as it prints: its lines at a size, from its box's place (the
// declaration's lowered by an offset), each line's width.
struct Value {
    QStringList lines;
    QList<double> widths;
    double size = 0;
    double height = 0;   // of a line
    double x = 0, y = 0, offset = 0;
    // The wrapped lines of a single-line box rise, centring two lines on it,
    // unless one line alone carries characters.
    bool rises = false;
    double lift = 0;
};

// A text on one line at its box's place, at the size in force.
Value oneLine(PrintPage &page, const TextBox &box, const QString &s, double width, double offset)
{
    PrinterSurface &p = page.printer;
    return {{s}, {width}, p.FontSize(), p.TextHeight(s), page.x(box), page.y(box), offset};
}

// Wrapped lines at the size in force, from the box's top.
Value lines(PrintPage &page, const TextBox &box, QStringList lines, double offset)
{
    PrinterSurface &p = page.printer;
    Value v{std::move(lines), {}, p.FontSize(), 0, page.x(box), page.y(box), offset};
    v.height = p.TextHeight(v.lines.first());
    qsizetype inked = 0;
    for (const QString &line : v.lines) {
        v.widths << p.TextWidth(line);
        inked += !line.isEmpty();
    }
    v.rises = !box.MultiLine() && inked > 1;
    return v;
}

// A value's lines take their place on the page. Rising lines rise half a line
// where nothing stands there, and only as far as the lines of the values above
// them leave room: their reach, the rise with it, never meets those lines.
void place(PrintPage &page, Value &v)
{
    const double lh = v.height;
    const double top = v.y + v.offset;
    if (v.rises) {
        double widest = 0;
        for (double w : v.widths)
            widest = std::max(widest, w);
        v.lift = lh * 0.5;
        for (const QRectF &r : page.valueLines) {
            if (r.top() < top && r.left() < v.x + widest && v.x < r.right())
                v.lift = std::min(v.lift, std::max(0.0, top - r.bottom()));
        }
    }
    for (qsizetype i = 0; i < v.lines.size(); ++i) {
        if (!v.lines[i].isEmpty())
            page.valueLines << QRectF(v.x, top - v.lift + lh * double(i), v.widths[i], lh);
    }
}

void print(PrintPage &page, const Value &v)
{
    PrinterSurface &p = page.printer;
    p.setFontSize(v.size);
    for (qsizetype i = 0; i < v.lines.size(); ++i) {
        const double lh = p.TextHeight(v.lines[i]);
        double down = v.y + lh * double(i) + v.offset;
        if (v.rises)
            down -= v.lift;
        p.setCurrentX(v.x);
        p.setCurrentY(down);
        p.setTextKind(PrinterSurface::TextKind::Value);
        p.Print(v.lines[i]);
    }
}

// A box's text fitted, measured, in the face and at the size in force: on
// one line where it is no wider than `room`, else wrapped at the width
// `wrapAt` gives at each size.
Value fitted(PrintPage &page, const TextBox &box, double room, const std::function<double()> &wrapAt)
{
    PrinterSurface &p = page.printer;
    const QString s = filedText(box.Text());
    const double tw = p.TextWidth(s);
    if (tw <= room && !hasLineBreak(s))
        return oneLine(page, box, s, tw, 0);
    const double W = wrapAt();
    const double H = double(box.Height()) * page.ScaleY;
    const double th = p.TextHeight(QStringLiteral("H"));
    if (tw > 2 * W && H < th * tw / W)
        p.setFontSize(p.FontSize() * std::sqrt(H / (th * tw / W)));
    return lines(page, box, fitLines(p, s, wrapAt, designRoom(box) * page.ScaleY, QStringLiteral("H")), 0);
}

// The same within the box's own width.
Value fitted(PrintPage &page, const TextBox &box)
{
    const double W = double(box.Width()) * page.ScaleX;
    return fitted(page, box, W, [W] { return W; });
}

// The widest character of a text, at the size in force.
double widestCharacter(PrinterSurface &p, const QString &s)
{
    double widest = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype length = s.at(i).isHighSurrogate() && i + 1 < n && s.at(i + 1).isLowSurrogate() ? 2 : 1;
        widest = std::max(widest, p.TextWidth(QString::fromRawData(s.constData() + i, length)));
        i += length - 1;
    }
    return widest;
}

// A text's room ends this far short of its frame's line: three points, a gap
// that shows on paper between the last character and the line (a few twips
// wide as a printer draws it), as every other value keeps one by its box.
constexpr double kFrameClearance = 60;

} // namespace

void PrintFittedTexts(PrintPage &page, const QList<const TextBox *> &boxes)
{
    PrinterSurface &p = page.printer;
    QList<Value> values;
    for (const TextBox *box : boxes) {
        p.setFontSize(box->fontSpec().size);
        if (!p.ownContentOnly())
            values << fitted(page, *box);
    }
    // Placed from the top of the page down, so that each box's lines see the
    // lines above them, whichever box prints first.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < values.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return values[a].y + values[a].offset < values[b].y + values[b].offset; });
    for (qsizetype i : order)
        place(page, values[i]);
    for (const Value &v : values)
        print(page, v);
}

void PrintTextToFrame(PrintPage &page, const TextBox &box)
{
    PrinterSurface &p = page.printer;
    setPrinterFont(p, box);
    if (p.ownContentOnly())
        return;
    const double x = page.x(box);
    const Control *frame = box.container();
    const double right = frame ? kLeftMargin + double(frame->Width()) * page.ScaleX : x + double(box.Width()) * page.ScaleX;
    const double room = right - kFrameClearance - x;
    // The wrap lets the character that closes a line pass its width by that
    // character's width less that of "1": the width is less that much, so
    // that no line passes the room.
    const QString s = filedText(box.Text());
    Value v = fitted(page, box, room, [&] {
        return room - std::max(0.0, widestCharacter(p, s) - p.TextWidth(QStringLiteral("1")));
    });
    place(page, v);
    print(page, v);
}

void PrintDeclarationText(PrintPage &page, const TextBox &box, double offset)
{
    PrinterSurface &p = page.printer;
    p.setFontSize(box.fontSpec().size);
    if (p.ownContentOnly())
        return;
    const QString s = filedText(box.Text());
    const double bytes = double(s.size()) * 2;   // as 16-bit text
    const double wide = p.TextWidth(QStringLiteral("中国")) / 4;   // half a full-width character
    const double tw = bytes * wide;
    const double W = double(box.Width()) * page.ScaleX;
    const double H = double(box.Height()) * page.ScaleY;
    Value v;
    if (bytes <= W / wide && !hasLineBreak(s)) {
        v = oneLine(page, box, s, p.TextWidth(s), offset);
    } else {
        const double th = p.TextHeight(QStringLiteral("中国"));
        if (bytes > 2 * W / wide && th * tw / W > H)
            p.setFontSize(p.FontSize() * std::sqrt(H * W / (th * tw)));
        v = lines(page, box, fitLines(p, s, [W] { return W; }, designRoom(box) * page.ScaleY, QStringLiteral("中国")),
                  offset);
    }
    place(page, v);
    print(page, v);
}

void PrintPageFooter(PrintPage &page, double fraction, const QString &text, const QString &code)
{
    PrinterSurface &p = page.printer;
    p.setFontSize(9);
    p.setCurrentX(kLeftMargin);
    p.setCurrentY(p.ScaleHeight() * fraction);
    p.Print(p.ownContentOnly() ? text : text + filedText(code));
}

const Frame &frameOf(const ApplicationForm &form, const char *name)
{
    return static_cast<const Frame &>(*form.control(QString::fromLatin1(name)));
}

void PrintDocumentList(PrintPage &page, const ApplicationForm &form, double V, double G, double K)
{
    PrinterSurface &p = page.printer;
    PrintCentredHeading(page, *form.control(QStringLiteral("LabelZLQD")), V);
    page.BlockTop = V + G;

    const Control &frame = *form.control(QStringLiteral("FrameZLQD"));
    const double L = kLeftMargin, R = kLeftMargin + double(frame.Width()) * page.ScaleX;
    const double T = page.BlockTop, B = T + K;
    p.Line(L, T, R, T);
    p.Line(L, B, R, B);
    p.Line(L, T, L, B);
    p.Line(R, T, R, B);

    // Every document's mark first, then every box glyph with the caption over
    // it at the same point: a tick or a hash inside the box.
    const QString list = QStringLiteral("CheckZLQD");
    for (int i = 0; i <= form.UBound(list); ++i) {
        const CheckBox &item = *form.checkBox(list, i);
        if (p.ownContentOnly()) {
            printAtControl(page, item, QStringLiteral("√"));
            printAtControl(page, item, QStringLiteral("＃"));
        } else {
            printAtControl(page, item, item.Value() == 1 ? QStringLiteral("√") : QStringLiteral("＃"));
        }
    }
    for (int i = 0; i <= form.UBound(list); ++i) {
        const CheckBox &item = *form.checkBox(list, i);
        printAtControl(page, item, QStringLiteral("□") + item.Caption());
    }
    const QString other = QStringLiteral("TextQTZL");
    for (int j = 0; j <= form.UBound(other); ++j)
        PrintTextToFrame(page, *form.textBox(other, j));
}

void PrintDocumentListPage(PrintPage &page, const ApplicationForm &form, double footerFraction)
{
    const double H = page.printer.ScaleHeight();
    PrintDocumentList(page, form, H / 10, 600, H * 0.75);
    PrintPageFooter(page, footerFraction, kFooterText, form.textVerifyCode()->Text());
}

} // namespace qv
