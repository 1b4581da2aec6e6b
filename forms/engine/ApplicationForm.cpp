#include "ApplicationForm.h"

#include "NumberText.h"
#include "Services.h"
#include "Twips.h"

#include <QApplication>
#include <QPalette>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace qv {

const QString ApplicationForm::kEmptyMessage =
    QStringLiteral("输入的值不得为空，如果无此项内容请填“无”请重新输入");

namespace {

constexpr float kPageWidth = 11700;
constexpr float kPageHeight = 17500;
constexpr float kViewportTop = 360;
constexpr int kScrollMaxBeforeLayout = 32767;

QString trimSpaces(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == u' ')
        ++b;
    while (e > b && text.at(e - 1) == u' ')
        --e;
    return text.mid(b, e - b);
}

} // namespace

ApplicationForm::ApplicationForm(const FormDefinition &definition, MessageBoxes &messages, QWidget *parent)
    : QWidget(parent), m_def(definition), m_messages(messages)
{
    setObjectName(QString::fromLatin1("frm") + QString::fromLatin1(definition.kind));
    setWindowIcon(QIcon(QStringLiteral(":/icons/form.xpm")));
    for (const ControlRow &row : definition.controls)
        m_controls << create(row);

    m_tabs = static_cast<TabStrip *>(m_singles.value(QStringLiteral("tbsOptions")));
    m_viewport = static_cast<PictureBox *>(m_singles.value(QStringLiteral("PictureFrame")));
    m_scroll = static_cast<ScrollBar *>(m_singles.value(QStringLiteral("VScrollFrame")));
    Q_ASSERT(m_tabs && m_viewport && m_scroll);
    for (Control *c : m_arrays.value(QStringLiteral("picOptions")))
        m_pages << static_cast<PictureBox *>(c);
    for (const char16_t *caption : definition.tabs)
        m_tabs->addTab(QString::fromUtf16(caption));
    m_viewport->raise();   // the viewport covers all of the tab strip but its row of tabs
    m_scroll->setSmallChange(1);
    m_scroll->setLargeChange(1);

    m_tabs->onClick = [this] { tbsOptions_Click(); };
    m_tabs->onGotFocus = [this](int) { tbsOptions_GotFocus(); };
    m_scroll->onChange = [this] { VScrollFrame_Change(); };
    wireRules();
    setTabOrder();

    Form_Initialize();
    Form_Load();
}

void ApplicationForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // A new window starts with the focus on its first control in tab order.
    for (Control *c : m_tabOrder) {
        if (c->TabStop() && c->widget()->isVisibleTo(this) && c->widget()->isEnabled()) {
            c->SetFocus();
            break;
        }
    }
}

ApplicationForm::~ApplicationForm() = default;

Control *ApplicationForm::create(const ControlRow &row)
{
    QWidget *parent = this;
    Control *container = nullptr;
    if (*row.container) {
        container = control(QString::fromLatin1(row.container), row.containerIndex);
        parent = container->widget();
    }
    const QString name = QString::fromLatin1(row.name);
    Control *c = nullptr;
    switch (row.kind) {
    case ControlKind::Label:
        c = new Label(name, row.index, parent);
        break;
    case ControlKind::Frame:
        c = new Frame(name, row.index, parent);
        break;
    case ControlKind::PictureBox:
        c = new PictureBox(name, row.index, parent);
        break;
    case ControlKind::TextBox:
        c = new TextBox(name, row.index, row.multiLine, row.maxLength, parent);
        break;
    case ControlKind::CheckBox: {
        auto *box = new CheckBox(name, row.index, parent);
        box->setValue(row.value);
        c = box;
        break;
    }
    case ControlKind::OptionButton: {
        auto *o = new OptionButton(name, row.index, parent);
        o->setValue(row.value != 0);
        c = o;
        break;
    }
    case ControlKind::ScrollBar:
        c = new ScrollBar(name, row.index, parent);
        break;
    case ControlKind::TabStrip:
        c = new TabStrip(name, row.index, parent);
        break;
    }
    c->SetFont(row.font);
    c->setCaption(QString::fromUtf16(row.caption));
    c->setTag(QString::fromUtf16(row.tag));
    c->setToolTipText(QString::fromUtf16(row.toolTip));
    c->setContainer(container);
    c->Move(row.geometry.left, row.geometry.top, row.geometry.width, row.geometry.height);
    c->setTabIndex(row.tabIndex);
    c->setTabStop(row.tabIndex >= 0 && row.kind != ControlKind::PictureBox && row.kind != ControlKind::Label &&
                  row.kind != ControlKind::Frame);
    if (row.kind == ControlKind::Label || row.kind == ControlKind::Frame || row.kind == ControlKind::PictureBox)
        c->widget()->setFocusPolicy(Qt::NoFocus);
    c->SetEnabled(row.enabled);
    if (row.buttonFace)
        c->setBackColor(QApplication::palette().color(QPalette::Button));
    c->widget()->show();

    if (row.index >= 0) {
        auto &members = m_arrays[name];
        if (members.size() <= row.index)
            members.resize(row.index + 1, nullptr);
        members[row.index] = c;
    } else {
        m_singles.insert(name, c);
    }
    return c;
}

Control *ApplicationForm::control(const QString &name, int index) const
{
    const auto it = m_arrays.constFind(name);
    if (it == m_arrays.cend()) {
        if (Control *c = index < 0 ? m_singles.value(name) : nullptr)
            return c;
        throw VbError(438, "object does not support this property or method");
    }
    if (index < 0 || index >= it->size() || !it->at(index))
        throw VbError(340, "control array element does not exist");
    return it->at(index);
}

int ApplicationForm::UBound(const QString &array) const
{
    const auto it = m_arrays.constFind(array);
    if (it == m_arrays.cend())
        throw VbError(438, "object does not support this property or method");
    return int(it->size()) - 1;
}

TextBox *ApplicationForm::textBox(const QString &name, int index) const
{
    return dynamic_cast<TextBox *>(control(name, index));
}

CheckBox *ApplicationForm::checkBox(const QString &name, int index) const
{
    return dynamic_cast<CheckBox *>(control(name, index));
}

OptionButton *ApplicationForm::optionButton(const QString &name, int index) const
{
    return dynamic_cast<OptionButton *>(control(name, index));
}

TextBox *ApplicationForm::textVerifyCode() const { return textBox(QStringLiteral("textVerifyCode")); }

PictureBox *ApplicationForm::page(int index) const { return m_pages.value(index); }

QString ApplicationForm::GetFieldTitle(const QString &arrayName, int index) const
{
    for (const FieldTitleRow &row : m_def.fieldTitles) {
        if (index == row.index && arrayName == QLatin1String(row.array))
            return QString::fromUtf16(row.title);
    }
    return {};
}

void ApplicationForm::Form_Initialize()
{
    // Captions come from the tables. Pages: only the first one shown.
    for (PictureBox *p : m_pages)
        p->SetVisible(false);
    if (!m_pages.isEmpty())
        m_pages.first()->SetVisible(true);

    for (const char *const name : m_def.rules.exclusiveOptions) {
        const QString array = QString::fromLatin1(name);
        for (int i = 0; i <= UBound(array); ++i) {
            if (auto *o = dynamic_cast<OptionButton *>(m_arrays.value(array).value(i)))
                o->setValue(false);
        }
        optionButton(array, 0)->setValue(true);
    }

    // The text is emptied before the required mark is set, so no check runs.
    for (const char *const name : m_def.requiredArrays) {
        const QString array = QString::fromLatin1(name);
        for (int i = 0; i <= UBound(array); ++i) {
            TextBox *box = textBox(array, i);
            box->setText(QString());
            box->setToolTipText(QStringLiteral("不得为空"));
            box->setTag(GetFieldTitle(array, i));
        }
    }

    for (PictureBox *p : m_pages) {
        p->setContainer(m_viewport);
        p->Move(0, 0, kPageWidth, kPageHeight);
    }
    m_scroll->raise();
}

void ApplicationForm::Form_Load() { setWindowTitle(QString::fromUtf16(m_def.caption)); }

void ApplicationForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void ApplicationForm::Form_Resize()
{
    const float W = float(pixelsToTwips(width()));
    const float H = float(pixelsToTwips(height()));
    m_tabs->setWidth(W);
    m_tabs->setHeight(kViewportTop);
    // No room for a viewport (a minimized window): keep the last layout.
    if (H - kViewportTop < kViewportTop)
        return;
    m_viewport->Move(0, kViewportTop, W, H - kViewportTop);
    m_scroll->setLeft(m_viewport->Width() - m_scroll->Width());
    m_scroll->setHeight(m_viewport->Height());
    m_scroll->setMin(1);
    const float pageHeight = m_pages.isEmpty() ? kPageHeight : m_pages.first()->Height();
    const float hv = m_viewport->Height();
    const double max = roundHalfEven(double(pageHeight - hv) / (double(hv) / 2) + 1.55);
    m_scroll->setMax(int(max));
    m_scroll->setValue(1);
}

void ApplicationForm::VScrollFrame_Change()
{
    if (m_scroll->Max() == kScrollMaxBeforeLayout)
        return;
    const float hv = m_viewport->Height();
    const float top = float(m_scroll->Value() - 1) * hv * -1.0f / 2.0f;
    for (PictureBox *p : m_pages)
        p->setTop(top);
}

void ApplicationForm::tbsOptions_Click()
{
    const int selected = m_tabs->SelectedIndex();
    for (int i = 0; i < m_tabs->count(); ++i) {
        PictureBox *p = page(i);
        if (!p)
            continue;
        if (selected == i + 1) {
            p->SetEnabled(true);
            p->SetVisible(true);
            m_scroll->setValue(1);
        } else {
            p->SetEnabled(false);
            p->SetVisible(false);
        }
    }
}

void ApplicationForm::tbsOptions_GotFocus() { m_scroll->setValue(1); }

void ApplicationForm::ValidateTextField(TextBox *box, bool trimmed)
{
    const QString text = trimmed ? trimSpaces(box->Text()) : box->Text();
    if (box->ToolTipText().contains(QStringLiteral("不得为空")) && text.isEmpty()) {
        m_messages.information(this, box->Tag() + kEmptyMessage);
        box->setBackColor(kRed);
        box->SetFocus();
    } else {
        box->setBackColor(kWhite);
    }
}

void ApplicationForm::ScrollIntoView(Control *c)
{
    const double hv = m_viewport->Height();
    if (hv <= 0 || !c->container() || !c->container()->container())
        return;
    const float a = c->Top() + c->container()->Top() + c->container()->container()->Top();
    const int v = m_scroll->Value();
    if (a > hv) {
        if (v < m_scroll->Max())
            m_scroll->setValue(v + int(std::floor(a / hv)));
    } else if (a < 0) {
        if (v > 1)
            m_scroll->setValue(v + int(std::floor(a / hv)));
    }
}

void ApplicationForm::wireRules()
{
    const FormRules &rules = m_def.rules;
    for (const TextArrayRule &rule : rules.textArrays) {
        const QString array = QString::fromLatin1(rule.array);
        for (Control *c : m_arrays.value(array)) {
            auto *box = dynamic_cast<TextBox *>(c);
            if (!box)
                continue;
            if (rule.check != TextArrayRule::NoCheck) {
                const bool trimmed = rule.check == TextArrayRule::Trimmed;
                box->onChange = [this, box, trimmed](int) { ValidateTextField(box, trimmed); };
            }
            box->onGotFocus = [this, box, rule](int) {
                if (rule.scrollIntoView)
                    ScrollIntoView(box);
                if (rule.green)
                    box->setBackColor(kGreen);
            };
            if (rule.green)
                box->onLostFocus = [box](int) { box->setBackColor(kWhite); };
        }
    }

    for (const char *const name : rules.scrollOnFocus) {
        for (Control *c : m_arrays.value(QString::fromLatin1(name))) {
            if (c)
                c->onGotFocus = [this, c](int) { ScrollIntoView(c); };
        }
    }

    if (rules.drugChecks && rules.drugNoOption) {
        const QString checks = QString::fromLatin1(rules.drugChecks);
        const QString no = QString::fromLatin1(rules.drugNoOption);
        // "否" is selected exactly while no controlled-drug box is ticked.
        for (Control *c : m_arrays.value(checks)) {
            if (auto *box = dynamic_cast<CheckBox *>(c)) {
                box->onClick = [this, checks, no](int) {
                    bool any = false;
                    for (int i = 0; i <= UBound(checks); ++i)
                        any = any || checkBox(checks, i)->Value() == 1;
                    optionButton(no, 0)->setValue(!any);
                };
            }
        }
        for (Control *c : m_arrays.value(no)) {
            if (auto *o = dynamic_cast<OptionButton *>(c)) {
                o->onClick = [this, checks, no](int index) {
                    if (!optionButton(no, index)->Value())
                        return;
                    for (int i = 0; i <= UBound(checks); ++i)
                        checkBox(checks, i)->setValue(0);
                };
            }
        }
    }

    for (const char *const name : rules.exclusiveOptions) {
        const QString array = QString::fromLatin1(name);
        for (Control *c : m_arrays.value(array)) {
            if (auto *o = dynamic_cast<OptionButton *>(c)) {
                o->onClick = [this, array](int index) {
                    for (int i = 0; i <= UBound(array); ++i) {
                        if (i == index)
                            continue;
                        if (auto *other = dynamic_cast<OptionButton *>(m_arrays.value(array).value(i));
                            other && other->Value())
                            other->setValue(false);
                    }
                };
            }
        }
    }

    if (rules.documentList && rules.otherDocumentsBox) {
        const QString list = QString::fromLatin1(rules.documentList);
        const QString other = QString::fromLatin1(rules.otherDocumentsBox);
        const int otherIndex = rules.otherDocumentsIndex;
        for (Control *c : m_arrays.value(list)) {
            if (auto *box = dynamic_cast<CheckBox *>(c)) {
                box->onClick = [this, list, other, otherIndex](int index) {
                    if (index != UBound(list))
                        return;
                    TextBox *t = textBox(other, otherIndex);
                    if (checkBox(list, index)->Value() != 0) {
                        t->SetEnabled(true);
                    } else {
                        t->setText(QString());
                        t->SetEnabled(false);
                    }
                };
            }
        }
    }
}

void ApplicationForm::setTabOrder()
{
    QList<Control *> &order = m_tabOrder;
    for (Control *c : m_controls) {
        if (c->TabIndex() >= 0 && c->widget()->focusPolicy() != Qt::NoFocus)
            order << c;
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Control *a, const Control *b) { return a->TabIndex() < b->TabIndex(); });
    for (int i = 1; i < order.size(); ++i) {
        QWidget *a = order[i - 1]->widget()->focusProxy() ? order[i - 1]->widget()->focusProxy() : order[i - 1]->widget();
        QWidget *b = order[i]->widget()->focusProxy() ? order[i]->widget()->focusProxy() : order[i]->widget();
        QWidget::setTabOrder(a, b);
    }
}

} // namespace qv
