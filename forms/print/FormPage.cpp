/*
 * Turns a page procedure's named steps into PrintSteps calls. Each step looks up the form's
 * controls by array name and member index, walking arrays from member 0 through UBound inclusive.
 * Drawing happens at the page's BlockTop, which advance and advanceUnscaled move down past a
 * frame.
 */
#include "FormPage.h"

#include "ApplicationForm.h"

namespace qv {
namespace {
// Control names are plain ASCII literals, so Latin-1 conversion keeps them exact.
QString name(const char *s) { return QString::fromLatin1(s); }
} // namespace

void FormPage::frameBox(const char *frame, std::optional<double> bottom, double captionRight)
{
    PrintFrameBox(page, frameOf(form, frame), bottom, captionRight);
}

void FormPage::captions(const char *array, double lowerEach)
{
    for (int i = 0; i <= form.UBound(name(array)); ++i)
        PrintItemCaption(page, *form.control(name(array), i), i * lowerEach);
}

void FormPage::choices(const char *array)
{
    for (int i = 0; i <= form.UBound(name(array)); ++i)
        PrintChoiceMark(page, *form.control(name(array), i));
}

void FormPage::choice(const char *array, int index) { PrintChoiceMark(page, *form.control(name(array), index)); }

void FormPage::fittedTexts(const char *array)
{
    QList<const TextBox *> boxes;
    // The boxes are gathered first so that PrintFittedTexts gets the whole array in one call.
    for (int i = 0; i <= form.UBound(name(array)); ++i)
        boxes << form.textBox(name(array), i);
    PrintFittedTexts(page, boxes);
}

void FormPage::textsToFrame(const char *array)
{
    for (int i = 0; i <= form.UBound(name(array)); ++i)
        PrintTextToFrame(page, *form.textBox(name(array), i));
}

void FormPage::declaration(const char *box, int index, double offset)
{
    PrintDeclarationText(page, *form.textBox(name(box), index), offset);
}

double FormPage::scaledHeight(const char *frame) const
{
    return double(form.control(name(frame))->Height()) * page.ScaleY;
}

// Scaled: a frame 3495 high with ScaleY 0.9 moves the top by 3145.5, where advanceUnscaled would
// move it by 3495 plus its gap.
void FormPage::advance(const char *frame) { page.BlockTop += scaledHeight(frame); }

void FormPage::advanceUnscaled(const char *frame, double gap)
{
    page.BlockTop += double(form.control(name(frame))->Height()) + gap;
}

void FormPage::footer(double fraction, const QString &text)
{
    PrintPageFooter(page, fraction, text, form.textVerifyCode()->Text());
}

} // namespace qv
