#include "ApplicationForm.h"

#include "Icons.h"
#include "NumberText.h"
#include "Services.h"
#include "TextEntry.h"
#include "Twips.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace qv {

const QString ApplicationForm::kEmptyMessage =
    QStringLiteral("输入的值不得为空，如果无此项内容请填“无”请重新输入");

namespace {

constexpr float kPageWidth = 11700;
constexpr float kPageHeight = 17500;
constexpr float kViewportTop = 360;
constexpr int kScrollMaxBeforeLayout = 32767;

// The viewport has no look of its own for the focus: while it has it, a line
// in the highlight colour runs along its edge, above the pages. Clicks go
// through it to what lies beneath.
class ViewportFocus final : public QWidget {
public:
    explicit ViewportFocus(QWidget *viewport) : QWidget(viewport)
    {
        setObjectName(QStringLiteral("viewportFocus"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        constexpr int kLine = 2;   // pixels
        QPainter p(this);
        const QColor c = palette().color(QPalette::Highlight);
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), kLine), c);
        p.fillRect(QRect(r.left(), r.bottom() - kLine + 1, r.width(), kLine), c);
        p.fillRect(QRect(r.left(), r.top(), kLine, r.height()), c);
        p.fillRect(QRect(r.right() - kLine + 1, r.top(), kLine, r.height()), c);
    }
};

} // namespace

ApplicationForm::ApplicationForm(const FormDefinition &definition, FormServices services, QWidget *parent)
    : QWidget(parent), m_def(definition), m_services(std::move(services))
{
    Q_ASSERT(m_services.messages);
    setObjectName(QString::fromLatin1("frm") + QString::fromLatin1(definition.kind));
    setWindowIcon(programIcon(QStringLiteral("form")));
    setFont(makeFont(kSong));
    for (const ControlRow &row : definition.controls)
        m_controls << create(row);
    stackInputs();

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
    m_tabs->onGotFocus.add([this](int) { tbsOptions_GotFocus(); });
    m_scroll->onChange = [this] { VScrollFrame_Change(); };
    m_across = new QScrollBar(Qt::Horizontal, m_viewport->widget());
    m_across->setObjectName(QStringLiteral("acrossPages"));
    m_across->setFocusPolicy(Qt::NoFocus);
    m_across->hide();
    connect(m_across, &QScrollBar::valueChanged, this, [this](int v) {
        for (PictureBox *p : m_pages)
            p->setLeft(-float(pixelsToTwips(v)));
    });
    for (const RuleRow &rule : definition.rules)
        wireRule(rule);
    setTabOrder();

    Form_Initialize();
    Form_Load();
    if (m_viewport->TabStop())
        makeViewportStop();
}

void ApplicationForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    focusFirstStop();   // a new window starts with the focus on its tab strip
}

ApplicationForm::~ApplicationForm() = default;

void ApplicationForm::stackInputs()
{
    // Where two input controls overlap, the one that starts further right (or,
    // at the same left, further down) lies above: each shows its mark and its
    // caption from its own top-left corner, so only the blank end of the
    // other lies beneath it. Labels lie beneath them all.
    QList<Control *> inputs;
    for (Control *c : m_controls) {
        const ControlKind k = c->kind();
        if (k == ControlKind::TextBox || k == ControlKind::CheckBox || k == ControlKind::OptionButton)
            inputs << c;
    }
    std::stable_sort(inputs.begin(), inputs.end(), [](const Control *a, const Control *b) {
        return a->Left() != b->Left() ? a->Left() < b->Left() : a->Top() < b->Top();
    });
    for (Control *c : inputs)
        c->widget()->raise();
}

Control *ApplicationForm::create(const ControlRow &row)
{
    QWidget *parent = this;
    Control *container = nullptr;
    if (*row.container.name) {
        container = control(QString::fromLatin1(row.container.name), row.container.index);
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
        c = new TextBox(name, row.index, row.multiLine, row.maxLength, parent, m_services.clipboard);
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
    // The form's font is the common one; only a control with another sets its own.
    c->SetFont(row.font, row.font == kSong);
    c->setCaption(QString::fromUtf16(row.caption));
    c->setTag(QString::fromUtf16(row.tag));
    c->setToolTipText(QString::fromUtf16(row.toolTip));
    c->setContainer(container);
    c->Move(row.geometry.left, row.geometry.top, row.geometry.width, row.geometry.height);
    c->setTabIndex(row.tabIndex);
    const bool pictureStop = row.kind == ControlKind::PictureBox && row.pictureStop;
    c->setTabStop(row.tabIndex >= 0 && (pictureStop || (row.kind != ControlKind::PictureBox &&
                                                        row.kind != ControlKind::Label && row.kind != ControlKind::Frame)));
    // A picture box that Tab visits takes the focus by Tab alone: a click on it
    // is a click where no control stands, which leaves the focus where it is.
    if (row.kind == ControlKind::Label || row.kind == ControlKind::Frame || row.kind == ControlKind::PictureBox)
        c->widget()->setFocusPolicy(pictureStop && row.tabIndex >= 0 ? Qt::TabFocus : Qt::NoFocus);
    if (row.kind == ControlKind::Label) {
        // A label is a caption painted on its container beneath the input
        // controls: where it overlaps a box or a choice, the click is theirs.
        c->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->widget()->lower();
    }
    c->SetEnabled(row.enabled);
    switch (row.background) {
    case Background::Default:
        break;
        break;
    case Background::ButtonFace:
        c->setBackColor(QApplication::palette().color(QPalette::Button));
        break;
    case Background::Menu:
        c->setBackColor(QApplication::palette().color(QPalette::Window));
        break;
    }
    c->widget()->show();
    m_byWidget.insert(c->widget(), c);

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
        throw SystemError(438, "object does not support this property or method");
    }
    if (index < 0 || index >= it->size() || !it->at(index))
        throw SystemError(340, "control array element does not exist");
    return it->at(index);
}

int ApplicationForm::UBound(const QString &array) const
{
    const auto it = m_arrays.constFind(array);
    if (it == m_arrays.cend())
        throw SystemError(438, "object does not support this property or method");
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

    selectExclusiveDefaults();

    // The arrays whose emptiness is checked are the required ones. The text is
    // emptied before the required mark is set, so no check runs.
    for (const RuleRow &rule : m_def.rules) {
        if (rule.shape != Rule::FieldCheck)
            continue;
        const QString array = QString::fromLatin1(rule.array);
        for (int i = 0; i <= UBound(array); ++i) {
            TextBox *box = textBox(array, i);
            box->setText(QString());
            box->setToolTipText(QStringLiteral("不得为空"));
            box->setTag(GetFieldTitle(array, i));
        }
    }
    // Some required boxes say more in their tooltip; they stay required.
    for (const ToolTipSuffixRow &row : m_def.toolTipSuffixes) {
        TextBox *box = textBox(QString::fromLatin1(row.array), row.index);
        box->setToolTipText(box->ToolTipText() + QString::fromUtf16(row.suffix));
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
    if (H <= kViewportTop)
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
    layOutAcross();
    placeViewportFocus();
}

void ApplicationForm::layOutAcross()
{
    // A window narrower than a page and its scroll bar scrolls the pages
    // across with a bar of its own along the viewport's foot.
    const int pageWidth = twipsToPixels(kPageWidth) + m_scroll->width();
    const int viewportWidth = m_viewport->widget()->width();
    const bool needed = viewportWidth < pageWidth;
    m_across->setVisible(needed);
    if (!needed) {
        m_across->setValue(0);
        for (PictureBox *p : m_pages)
            p->setLeft(0);
        return;
    }
    const int barHeight = m_across->sizeHint().height();
    m_across->setGeometry(0, m_viewport->widget()->height() - barHeight, viewportWidth - m_scroll->width(), barHeight);
    m_across->setRange(0, pageWidth - viewportWidth);
    m_across->setPageStep(viewportWidth);
    m_across->raise();
    for (PictureBox *p : m_pages)
        p->setLeft(-float(pixelsToTwips(m_across->value())));
}

void ApplicationForm::makeViewportStop()
{
    m_viewportFocus = new ViewportFocus(m_viewport->widget());
    m_viewportFocus->hide();
    m_viewport->widget()->installEventFilter(this);
}

void ApplicationForm::placeViewportFocus()
{
    if (!m_viewportFocus)
        return;
    // Along the edge of what the viewport shows of the pages, inside its bars.
    const QWidget *v = m_viewport->widget();
    const int across = m_across->isHidden() ? 0 : m_across->height();
    m_viewportFocus->setGeometry(0, 0, v->width() - m_scroll->width(), v->height() - across);
    m_viewportFocus->setVisible(v->hasFocus());
    m_viewportFocus->raise();
}

bool ApplicationForm::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's focus counts as a control's, as the boxes' does.
    if (m_viewportFocus && watched == m_viewport->widget()) {
        if (event->type() == QEvent::FocusIn) {
            placeViewportFocus();
            m_viewport->focusIn(static_cast<QFocusEvent *>(event)->reason());
        } else if (event->type() == QEvent::FocusOut) {
            placeViewportFocus();
            m_viewport->focusOut(static_cast<QFocusEvent *>(event)->reason());
        }
    }
    return QWidget::eventFilter(watched, event);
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
    if (box->ToolTipText().contains(QStringLiteral("不得为空")) && box->isBlank(trimmed)) {
        m_services.messages->information(this, box->Tag() + kEmptyMessage);
        box->setBackColor(kRed);
        if (!isFilling() && box->widget()->isVisibleTo(this))
            box->SetFocus();
    } else {
        box->setBackColor(kWhite);
    }
}

void ApplicationForm::finishComposition()
{
    TextEntry::commitComposition();
    for (Control *c : m_controls) {
        if (c->kind() == ControlKind::TextBox)
            static_cast<TextBox *>(c)->checkComposition();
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

void ApplicationForm::selectExclusiveDefaults()
{
    // Every member is cleared, then the first one selected (its handler runs).
    for (const RuleRow &rule : m_def.rules) {
        if (rule.shape != Rule::Exclusive)
            continue;
        const QString array = QString::fromLatin1(rule.array);
        for (Control *c : members(array)) {
            if (auto *o = dynamic_cast<OptionButton *>(c))
                o->setValue(false);
        }
        optionButton(array, 0)->setValue(true);
    }
}

namespace {

// The members a rule row names of an array: one by index or caption, or the last one.
QList<Control *> namedMembers(const QList<Control *> &all, int member, const char16_t *caption)
{
    QList<Control *> chosen;
    for (Control *c : all) {
        if (!c)
            continue;
        if (caption ? c->Caption() == QString::fromUtf16(caption)
                    : (member == kLastMember ? c == all.last() : c->Index() == member))
            chosen << c;
    }
    return chosen;
}

} // namespace

// A rule that names a control the form does not have is a fault of the form's
// tables: making the form fails at once instead of the rule silently doing nothing.
QList<Control *> ApplicationForm::ruleMembers(const char *array) const
{
    const QList<Control *> all = members(QString::fromLatin1(array));
    if (all.isEmpty())
        throw std::logic_error(std::string("a rule of ") + m_def.kind + " names no control: " + (array ? array : "(none)"));
    return all;
}

void ApplicationForm::wireRule(const RuleRow &rule)
{
    const QString array = QString::fromLatin1(rule.array);
    const QList<Control *> all = ruleMembers(rule.array);
    switch (rule.shape) {
    case Rule::FieldCheck:
        for (Control *c : all) {
            if (auto *box = dynamic_cast<TextBox *>(c))
                box->onChange.add([this, box, trimmed = rule.trimmed](int) { ValidateTextField(box, trimmed); });
        }
        break;
    case Rule::Focus:
        for (Control *c : all) {
            if (!c)
                continue;
            auto *box = dynamic_cast<TextBox *>(c);
            const bool green = rule.green && box;
            c->onGotFocus.add([this, c, box, scroll = rule.scroll, green](int) {
                if (scroll)
                    ScrollIntoView(c);
                if (green)
                    box->setBackColor(kGreen);
            });
            if (green)
                c->onLostFocus.add([box](int) { box->setBackColor(kWhite); });
        }
        break;
    case Rule::DrugAnswer: {
        const QString no = QString::fromLatin1(rule.other);
        ruleMembers(rule.other);
        for (Control *c : all) {
            if (auto *box = dynamic_cast<CheckBox *>(c)) {
                box->onClick.add([this, array, no](int) {
                    bool any = false;
                    for (Control *m : members(array))
                        any = any || static_cast<CheckBox *>(m)->Value() == 1;
                    optionButton(no, 0)->setValue(!any);
                });
            }
        }
        for (Control *c : members(no)) {
            if (auto *o = dynamic_cast<OptionButton *>(c)) {
                o->onClick.add([this, array, o](int) {
                    if (!o->Value())
                        return;
                    for (Control *m : members(array))
                        static_cast<CheckBox *>(m)->setValue(0);
                });
            }
        }
        break;
    }
    case Rule::Exclusive:
        for (Control *c : all) {
            if (auto *o = dynamic_cast<OptionButton *>(c)) {
                o->onClick.add([this, array, o](int) {
                    for (Control *m : members(array)) {
                        if (auto *other = dynamic_cast<OptionButton *>(m); other && other != o && other->Value())
                            other->setValue(false);
                    }
                });
            }
        }
        break;
    case Rule::Enables: {
        QList<Control *> dependants;
        for (Control *d : ruleMembers(rule.other)) {
            if (d && d->Index() >= rule.from && (rule.to == kLastMember || d->Index() <= rule.to))
                dependants << d;
        }
        const QList<Control *> controllers = namedMembers(all, rule.member, rule.caption);
        if (controllers.isEmpty())
            throw std::logic_error(std::string("a rule of ") + m_def.kind + " names no member of " + rule.array);
        for (Control *c : controllers) {
            auto *box = dynamic_cast<CheckBox *>(c);
            if (!box)
                continue;
            box->onClick.add([box, dependants, onlyTicked = rule.onlyTicked](int) {
                const bool on = onlyTicked ? box->Value() == 1 : box->Value() != 0;
                for (Control *d : dependants) {
                    if (on) {
                        d->SetEnabled(true);
                        continue;
                    }
                    // Cleared first, then disabled: a cleared box runs its own handlers.
                    if (auto *t = dynamic_cast<TextBox *>(d))
                        t->setText(QString());
                    else if (auto *b = dynamic_cast<CheckBox *>(d))
                        b->setValue(0);
                    d->SetEnabled(false);
                }
            });
        }
        break;
    }
    }
}

void ApplicationForm::setTabOrder()
{
    // Every control that may ever take the focus by Tab, by tab index; which of
    // them are stops at a given moment is decided when Tab is pressed.
    for (Control *c : m_controls) {
        if (c->TabIndex() >= 0 && c->widget()->focusPolicy() != Qt::NoFocus && c != m_tabs)
            m_tabOrder << c;
    }
    std::stable_sort(m_tabOrder.begin(), m_tabOrder.end(),
                     [](const Control *a, const Control *b) { return a->TabIndex() < b->TabIndex(); });
}

Control *ApplicationForm::controlOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w && w != this; w = w->parentWidget()) {
        if (Control *c = m_byWidget.value(w))
            return c;
    }
    return nullptr;
}

bool ApplicationForm::takesTabFocus(const Control *c) const
{
    const QWidget *w = c->widget();
    return c->TabStop() && w->isEnabled() && w->isVisibleTo(this);
}

QList<Control *> ApplicationForm::focusCycle() const
{
    QList<Control *> stops;
    if (takesTabFocus(m_tabs))
        stops << m_tabs;
    for (Control *c : m_tabOrder) {
        if (!takesTabFocus(c))
            continue;
        auto *option = dynamic_cast<OptionButton *>(c);
        if (!option) {
            stops << c;
            continue;
        }
        // A group's stop comes where its first member stands: its selected
        // member, else that first one.
        const QList<OptionButton *> group = option->group();
        if (std::any_of(stops.begin(), stops.end(), [&group](Control *s) { return group.contains(s); }))
            continue;
        const auto selected = std::find_if(group.begin(), group.end(),
                                           [this](OptionButton *o) { return o->Value() && takesTabFocus(o); });
        stops << (selected != group.end() ? *selected : option);
    }
    return stops;
}

bool ApplicationForm::focusNextPrevChild(bool next)
{
    if (!isVisible())
        return QWidget::focusNextPrevChild(next);   // the form is being hidden: the focus leaves it
    const QList<Control *> stops = focusCycle();
    if (stops.isEmpty())
        return true;
    const qsizetype n = stops.size();
    Control *current = controlOf(QApplication::focusWidget());
    qsizetype at = current ? stops.indexOf(current) : -1;
    if (auto *option = dynamic_cast<OptionButton *>(current); option && at < 0) {
        // Another option button of a group stands for the group's stop.
        const QList<OptionButton *> group = option->group();
        at = std::find_if(stops.begin(), stops.end(), [&group](Control *s) { return group.contains(s); }) - stops.begin();
        if (at == n)
            at = -1;
    }
    Control *target = nullptr;
    if (at >= 0) {
        target = stops[(at + (next ? 1 : n - 1)) % n];
    } else if (current && current != m_tabs) {
        // A control that is no stop (the check-code box, clicked): the stop
        // that follows or precedes it by tab index, else the tab strip.
        for (qsizetype i = 0; i < n; ++i) {
            Control *s = stops[next ? i : n - 1 - i];
            if (s != m_tabs && (next ? s->TabIndex() > current->TabIndex() : s->TabIndex() < current->TabIndex())) {
                target = s;
                break;
            }
        }
        if (!target)
            target = next ? stops.first() : stops.last();
    } else {
        target = next ? stops.first() : stops.last();
    }
    target->SetFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ApplicationForm::focusFirstStop()
{
    const QList<Control *> stops = focusCycle();
    if (!stops.isEmpty())
        stops.first()->SetFocus();
}

} // namespace qv
