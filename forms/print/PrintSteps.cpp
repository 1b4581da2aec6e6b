#include "PrintSteps.h"

#include "ApplicationForm.h"
#include "CodePage.h"

#include <cmath>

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
void printAtControl(PrintPage &page, const Control &c, const QString &text, double lowered = 0,
                    PrinterSurface::TextKind kind = PrinterSurface::TextKind::Own)
{
    PrinterSurface &p = page.printer;
    p.setCurrentX(page.x(c));
    p.setCurrentY(page.y(c) + lowered);
    setPrinterFont(p, c);
    p.setTextKind(kind);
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

void PrintPlainText(PrintPage &page, const TextBox &box)
{
    if (page.printer.ownContentOnly()) {
        setPrinterFont(page.printer, box);
        return;
    }
    printAtControl(page, box, filedText(box.Text()), 0, PrinterSurface::TextKind::Value);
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

// The wrap of a text; where its line breaks give it more lines than its box
// holds, the font first shrinks so that they fit (the width rule alone never
// sees a break).
QStringList wrapWithBreaks(PrinterSurface &p, const QString &s, double W, double H, const QString &probe)
{
    QStringList lines = WrapLines(p, s, W);
    const double needed = p.TextHeight(probe) * double(lines.size());
    if (hasLineBreak(s) && needed > H && H > 0) {
        p.setFontSize(p.FontSize() * H / needed);
        lines = WrapLines(p, s, W);
    }
    return lines;
}

// Prints wrapped lines from the box's top; a single-line box starts half a line higher.
void printLines(PrintPage &page, const TextBox &box, const QStringList &lines, double offset)
{
    PrinterSurface &p = page.printer;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double lh = p.TextHeight(lines[i]);
        double down = page.y(box) + lh * double(i) + offset;
        if (!box.MultiLine())
            down -= lh * 0.5;
        p.setCurrentX(page.x(box));
        p.setCurrentY(down);
        p.setTextKind(PrinterSurface::TextKind::Value);
        p.Print(lines[i]);
    }
}

} // namespace

void PrintFittedText(PrintPage &page, const TextBox &box)
{
    PrinterSurface &p = page.printer;
    p.setFontSize(box.fontSpec().size);
    if (p.ownContentOnly())
        return;
    const QString s = filedText(box.Text());
    const double tw = p.TextWidth(s);
    const double W = double(box.Width()) * page.ScaleX;
    const double H = double(box.Height()) * page.ScaleY;
    if (tw <= W && !hasLineBreak(s)) {
        p.setCurrentX(page.x(box));
        p.setCurrentY(page.y(box));
        p.setTextKind(PrinterSurface::TextKind::Value);
        p.Print(s);
        return;
    }
    const double th = p.TextHeight(QStringLiteral("H"));
    if (tw > 2 * W && H < th * tw / W)
        p.setFontSize(p.FontSize() * std::sqrt(H / (th * tw / W)));
    printLines(page, box, wrapWithBreaks(p, s, W, H, QStringLiteral("H")), 0);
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
    if (bytes <= W / wide && !hasLineBreak(s)) {
        p.setCurrentX(page.x(box));
        p.setCurrentY(page.y(box) + offset);
        p.setTextKind(PrinterSurface::TextKind::Value);
        p.Print(s);
        return;
    }
    const double th = p.TextHeight(QStringLiteral("中国"));
    if (bytes > 2 * W / wide && th * tw / W > H)
        p.setFontSize(p.FontSize() * std::sqrt(H * W / (th * tw)));
    printLines(page, box, wrapWithBreaks(p, s, W, H, QStringLiteral("中国")), offset);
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
        PrintPlainText(page, *form.textBox(other, j));
}

void PrintDocumentListPage(PrintPage &page, const ApplicationForm &form, double footerFraction)
{
    const double H = page.printer.ScaleHeight();
    PrintDocumentList(page, form, H / 10, 600, H * 0.75);
    PrintPageFooter(page, footerFraction, kFooterText, form.textVerifyCode()->Text());
}

} // namespace qv
