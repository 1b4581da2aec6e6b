#include "Controls.h"

#include "Twips.h"

#include <QApplication>
#include <QHash>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <string_view>
#include <utility>

namespace qv {

QFont makeFont(const FontSpec &spec)
{
    QFont f(QString::fromUtf16(spec.face));
    f.setPointSizeF(spec.size);
    f.setBold(spec.bold);
    return f;
}

namespace {

// The control that has the focus as the forms see it: its got-focus handlers
// ran last, and its lost-focus handlers have not run since.
Control *g_focused = nullptr;

bool isMenu(const QWidget *w) { return qobject_cast<const QMenuBar *>(w) || qobject_cast<const QMenu *>(w); }

// Whether the focus, gone from a control to `next`, has gone to no other
// control or window: to the menu bar or a menu, or to a window that holds the
// control and hands the focus back to it (the form's child window takes a
// click where no control stands so).
bool staysWith(const QWidget *control, const QWidget *next)
{
    return isMenu(next) || (next && next->isAncestorOf(control) && !dynamic_cast<const Control *>(next));
}

} // namespace

Control::Control(ControlKind kind, QWidget *widget, QString name, int index)
    : m_kind(kind), m_widget(widget), m_name(std::move(name)), m_index(index),
      m_life(std::make_shared<Control *>(this))
{
    m_widget->setObjectName(index >= 0 ? m_name + QLatin1Char('_') + QString::number(index) : m_name);
}

Control::~Control()
{
    *m_life = nullptr;
    if (g_focused == this)
        g_focused = nullptr;
}

QString Control::ToolTipText() const { return m_widget->toolTip(); }
void Control::setToolTipText(const QString &text) { m_widget->setToolTip(text); }

bool operator==(const FontSpec &a, const FontSpec &b)
{
    return a.size == b.size && a.bold == b.bold && std::u16string_view(a.face) == std::u16string_view(b.face);
}

void Control::SetFont(const FontSpec &font, bool inherited)
{
    m_font = font;
    if (!inherited && m_kind != ControlKind::Frame)
        m_widget->setFont(makeFont(font));
}

void Control::setLeft(float v) { m_left = v; applyGeometry(); }
void Control::setTop(float v) { m_top = v; applyGeometry(); }
void Control::setWidth(float v) { m_width = v; applyGeometry(); }
void Control::setHeight(float v) { m_height = v; applyGeometry(); }

void Control::Move(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
}

void Control::applyGeometry()
{
    m_widget->setGeometry(twipsToPixels(m_left), twipsToPixels(m_top), qMax(0, screenWidth(twipsToPixels(m_width))),
                          qMax(0, twipsToPixels(m_height)));
}

void Control::setContainer(Control *container)
{
    m_container = container;
    if (container && m_widget->parentWidget() != container->widget()) {
        const bool visible = !m_widget->isHidden();
        m_widget->setParent(container->widget());
        m_widget->setVisible(visible);
    }
    applyGeometry();
}

// The control's own setting, whatever its container's.
bool Control::Enabled() const { return !m_widget->testAttribute(Qt::WA_ForceDisabled); }

void Control::SetEnabled(bool on) { m_widget->setEnabled(on); }

bool Control::Visible() const { return !m_widget->isHidden(); }

void Control::SetVisible(bool on) { m_widget->setVisible(on); }

Qt::FocusPolicy Control::focusPolicyFor(bool tabStop) const
{
    return tabStop ? Qt::StrongFocus : Qt::ClickFocus;
}

void Control::setTabStop(bool on)
{
    m_tabStop = on;
    m_widget->setFocusPolicy(focusPolicyFor(on));
}

void Control::setBackColor(const QColor &c)
{
    rememberBackColor(c);
    QPalette p = m_widget->palette();
    p.setColor(QPalette::Window, c);
    m_widget->setPalette(p);
}

void Control::SetFocus(Qt::FocusReason reason)
{
    QWidget *target = m_widget->focusProxy() ? m_widget->focusProxy() : m_widget;
    target->setFocus(reason);
}

void Control::focusIn(Qt::FocusReason)
{
    // Back from a menu, a pop-up or another window: it never left, as far as
    // the forms see.
    if (g_focused == this)
        return;
    // From another control, perhaps by way of the menu bar: that one loses it first.
    if (Control *before = std::exchange(g_focused, this))
        before->fire(before->onLostFocus);
    fire(onGotFocus);
}

void Control::focusOut(Qt::FocusReason reason)
{
    // A pop-up over the control, another window in front, the menu bar taking
    // the keyboard, the form's window taking a click: the control keeps the
    // focus as far as the forms see.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
        staysWith(m_widget, QApplication::focusWidget()))
        return;
    if (g_focused == this)
        g_focused = nullptr;
    fire(onLostFocus);
}

Label::Label(const QString &name, int index, QWidget *parent)
    : QLabel(parent), Control(ControlKind::Label, this, name, index)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int Label::screenWidth(int designPixels) const
{
    // Every form of a kind has the same captions: each is measured once.
    static QHash<QString, int> measured;
    const QFont f = QLabel::font();
    const QString key = f.key() + QLatin1Char('|') + text();
    auto it = measured.constFind(key);
    if (it == measured.cend())
        it = measured.insert(key, QFontMetrics(f).horizontalAdvance(text()) + 2);
    return qMax(designPixels, *it);
}

Frame::Frame(const QString &name, int index, QWidget *parent)
    : QWidget(parent), Control(ControlKind::Frame, this, name, index)
{
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFont captionFont = makeFont(fontSpec());
    p.setFont(captionFont);
    const QFontMetrics fm(captionFont);
    const int top = m_caption.isEmpty() ? 0 : fm.height() / 2;
    const QRect box = rect().adjusted(0, top, -2, -2);
    // Etched: a shadow line with a light line beside it.
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(box);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(box.translated(1, 1));
    if (!m_caption.isEmpty()) {
        const int x = 7;
        const QRect textRect(x, 0, fm.horizontalAdvance(m_caption) + 4, fm.height());
        p.fillRect(textRect, palette().color(backgroundRole()));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    }
}

PictureBox::PictureBox(const QString &name, int index, QWidget *parent)
    : QWidget(parent), Control(ControlKind::PictureBox, this, name, index)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setBackColor(const QColor &c)
{
    Control::setBackColor(c);
    setAutoFillBackground(true);
}


CheckBox::CheckBox(const QString &name, int index, QWidget *parent)
    : FocusReporting<QCheckBox>(parent), Control(ControlKind::CheckBox, this, name, index)
{
}

void CheckBox::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    QCheckBox::setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    fire(onClick);
}

void CheckBox::nextCheckState()
{
    // A click ticks an unticked box and unticks anything else.
    setValue(m_value == 0 ? 1 : 0);
}

void CheckBox::checkStateSet()
{
    // Keep the box showing our value whatever Qt tried to set.
    const Qt::CheckState want = m_value == 1 ? Qt::Checked : m_value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
    if (checkState() != want)
        QCheckBox::setCheckState(want);
}

OptionButton::OptionButton(const QString &name, int index, QWidget *parent)
    : FocusReporting<QRadioButton>(parent), Control(ControlKind::OptionButton, this, name, index)
{
    setAutoExclusive(false);
}

QList<OptionButton *> OptionButton::group() const
{
    QList<OptionButton *> members;
    if (QWidget *parent = parentWidget()) {
        for (QObject *sibling : parent->children()) {
            if (auto *o = dynamic_cast<OptionButton *>(sibling))
                members << o;
        }
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const OptionButton *a, const OptionButton *b) { return a->TabIndex() < b->TabIndex(); });
    return members;
}

void OptionButton::setValue(bool selected)
{
    if (selected == m_value)
        return;
    m_value = selected;
    setChecked(selected);
    if (!selected)
        return;
    for (OptionButton *other : group()) {
        if (other != this && other->m_value) {
            other->m_value = false;
            other->setChecked(false);
        }
    }
    fire(onClick);
}

void OptionButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    if (!forward && key != Qt::Key_Up && key != Qt::Key_Left) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    event->accept();
    QList<OptionButton *> reachable = group();
    reachable.removeIf([this](const OptionButton *o) {
        return o != this && !(o->TabStop() && o->isEnabled() && o->isVisibleTo(parentWidget()));
    });
    const qsizetype n = reachable.size(), at = reachable.indexOf(this);
    if (n < 2)
        return;
    OptionButton *to = reachable[(at + (forward ? 1 : n - 1)) % n];
    to->SetFocus();
    to->setValue(true);
}

void OptionButton::nextCheckState()
{
    setValue(true);   // clicking a selected option leaves it selected
}

void OptionButton::checkStateSet()
{
    if (isChecked() != m_value)
        setChecked(m_value);
}

ScrollBar::ScrollBar(const QString &name, int index, QWidget *parent)
    : FocusReporting<QScrollBar>(parent), Control(ControlKind::ScrollBar, this, name, index)
{
    QScrollBar::setRange(0, 32767);
    QScrollBar::setValue(0);
    // The pages move when the value changes, not while the thumb is dragged.
    setTracking(false);
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { syncFromUser(v); });
}

void ScrollBar::applyValue(int v)
{
    if (v == m_value)
        return;
    m_value = v;
    m_updating = true;
    QScrollBar::setValue(v);
    m_updating = false;
    if (onChange)
        onChange();
}

void ScrollBar::setMin(int v)
{
    m_min = v;
    m_updating = true;
    QScrollBar::setRange(qMin(m_min, m_max), qMax(m_min, m_max));
    m_updating = false;
    if (m_value < qMin(m_min, m_max))
        applyValue(qMin(m_min, m_max));
}

void ScrollBar::setMax(int v)
{
    m_max = v;
    m_updating = true;
    QScrollBar::setRange(qMin(m_min, m_max), qMax(m_min, m_max));
    m_updating = false;
    if (m_value > qMax(m_min, m_max))
        applyValue(qMax(m_min, m_max));
}

void ScrollBar::setValue(int v)
{
    applyValue(qBound(qMin(m_min, m_max), v, qMax(m_min, m_max)));
}

void ScrollBar::syncFromUser(int v)
{
    if (!m_updating)
        applyValue(v);
}

TabStrip::TabStrip(const QString &name, int index, QWidget *parent)
    : FocusReporting<QTabBar>(parent), Control(ControlKind::TabStrip, this, name, index)
{
    setFocusPolicy(Qt::StrongFocus);
    setExpanding(false);
    setDrawBase(true);
    // A click on a tab runs Click, also on the tab already selected.
    connect(this, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i == currentIndex() && onClick)
            onClick();
    });
    connect(this, &QTabBar::currentChanged, this, [this](int) {
        if (onClick)
            onClick();
    });
}

} // namespace qv
