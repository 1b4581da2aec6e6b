#include "FormChecks.h"

#include "ApplicationForm.h"
#include "Services.h"

#include <QFile>

#include <algorithm>

namespace qv {

QString FilingFileName(const ApplicationForm &form, const QString &code)
{
    static const QString replaced = QStringLiteral("()&*!@#$%^-+=\\/|{}[]' ;:?<>,.~`");
    QString product = form.textBox(QStringLiteral("TextCPQK"), 0)->Text();
    for (QChar &c : product) {
        // Control characters too: a NUL would cut the name short, and a line
        // break or a tab has no place in one.
        if (replaced.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'_';
    }
    // A name the file system cannot hold (255 bytes) keeps as much of the
    // product name as fits, in whole characters.
    const QString before = form.Caption() + u'(', after = u')' + code + QStringLiteral(".xml");
    // No character takes less than a byte: more characters than the limit never
    // fit, so a long name is cut to that at once and shortened from there.
    if (product.size() > kMaxFileNameBytes) {
        product.truncate(kMaxFileNameBytes);
        if (product.back().isHighSurrogate())
            product.chop(1);
    }
    while (!product.isEmpty() && QFile::encodeName(before + product + after).size() > kMaxFileNameBytes) {
        product.chop(1);
        if (!product.isEmpty() && product.back().isHighSurrogate())
            product.chop(1);
    }
    return before + product + after;
}

bool CheckRequiredFields(ApplicationForm &form)
{
    bool result = true;
    for (Control *c : form.Controls()) {
        if (c->kind() != ControlKind::TextBox)
            continue;
        auto *box = static_cast<TextBox *>(c);
        if (box->isBlank(true) && box->ToolTipText().contains(QStringLiteral("不得为空"))) {
            box->setBackColor(kRed);
            result = false;
        }
    }
    return result;
}

bool DocumentExempt(int productClass, int document)
{
    switch (productClass) {
    case 1:
        return document == 7 || document == 8;
    case 2:
        return (document >= 6 && document <= 12) || document == 15;
    default:
        return false;
    }
}

bool CheckSubmittedDocuments(ApplicationForm &form, MessageBoxes &messages, QWidget *parent)
{
    const QString caption = form.Caption();
    if (!caption.contains(QStringLiteral("境内注册")) && !caption.contains(QStringLiteral("境外注册")))
        return true;
    QString text = QStringLiteral("你应该提交");
    const QString list = QStringLiteral("CheckZLQD");
    for (Control *c : form.Controls()) {
        if (c->kind() != ControlKind::OptionButton || c->Name() != u"Option1" ||
            !static_cast<OptionButton *>(c)->Value())
            continue;
        const int k = c->Index();
        for (int i = 0; i <= form.UBound(list) - 1; ++i) {
            if (form.checkBox(list, i)->Value() == 0 && !DocumentExempt(k, i + 1))
                text += QStringLiteral("第%1份、").arg(i + 1);
        }
    }
    if (text != u"你应该提交") {
        text.chop(1);
        messages.information(parent, text + QStringLiteral("资料！"));
    }
    return true;
}

} // namespace qv
