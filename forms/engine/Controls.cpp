#include "Controls.h"

#include "Services.h"
#include "Twips.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QResizeEvent>

#include <algorithm>
#include <limits>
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
    : m_kind(kind), m_widget(widget), m_name(std::move(name)), m_index(index)
{
    m_widget->setObjectName(index >= 0 ? m_name + QLatin1Char('_') + QString::number(index) : m_name);
}

Control::~Control()
{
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


namespace {

// Any line break as LF, the form the text editor takes.
QString withLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

PasteRoute::PasteRoute(QWidget *editor, QLineEdit *line, QTextEdit *text, std::shared_ptr<Clipboard> clipboard,
                       Insert insert)
    : QObject(editor), m_line(line), m_text(text), m_mouseTarget(text ? text->viewport() : editor),
      m_clipboard(std::move(clipboard)), m_insert(std::move(insert))
{
    editor->installEventFilter(this);
    if (m_mouseTarget != editor)
        m_mouseTarget->installEventFilter(this);
}

void PasteRoute::install(QLineEdit *editor, std::shared_ptr<Clipboard> clipboard, Insert insert)
{
    new PasteRoute(editor, editor, nullptr, std::move(clipboard), std::move(insert));
}

void PasteRoute::install(QTextEdit *editor, std::shared_ptr<Clipboard> clipboard, Insert insert)
{
    new PasteRoute(editor, nullptr, editor, std::move(clipboard), std::move(insert));
}

void PasteRoute::install(QTextEdit *editor, std::shared_ptr<Clipboard> clipboard, Insert insert, Insert insertHtml)
{
    (new PasteRoute(editor, nullptr, editor, std::move(clipboard), std::move(insert)))->m_insertHtml =
        std::move(insertHtml);
}

QString PasteRoute::textOf(Source source) const
{
    if (!m_clipboard)
        return {};
    return source == Source::Selection ? m_clipboard->selectionText() : m_clipboard->text();
}

bool PasteRoute::readOnly() const { return m_line ? m_line->isReadOnly() : m_text->isReadOnly(); }

void PasteRoute::paste(Source source, const QPoint *at)
{
    if (readOnly() || !m_insert)
        return;
    const QString text = textOf(source);
    QString html;
    if (m_insertHtml && m_clipboard)
        html = source == Source::Selection ? m_clipboard->selectionHtml() : m_clipboard->html();
    if (text.isEmpty() && html.isEmpty())
        return;
    if (at && m_line)
        m_line->setCursorPosition(m_line->cursorPositionAt(*at));
    else if (at)
        m_text->setTextCursor(m_text->cursorForPosition(*at));
    if (!html.isEmpty())
        m_insertHtml(html);
    else
        m_insert(text);
}

bool PasteRoute::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Paste))
            return false;
        // ctrl+shift+Insert pastes the selection, where the keyboard has that key.
        const bool selection =
            key->key() == Qt::Key_Insert && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        paste(selection ? Source::Selection : Source::Clipboard);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (watched != m_mouseTarget || mouse->button() != Qt::MiddleButton)
            return false;
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonRelease && m_mouseTarget->rect().contains(at))
            paste(Source::Selection, &at);
        return true;
    }
    case QEvent::ContextMenu:
        showMenu(watched, static_cast<const QContextMenuEvent *>(event));
        return true;
    default:
        return false;
    }
}

void PasteRoute::showMenu(QObject *watched, const QContextMenuEvent *event)
{
    QMenu *menu;
    if (m_line) {
        menu = m_line->createStandardContextMenu();
    } else {
        QPoint at = event->pos();
        if (watched != m_mouseTarget)
            at = m_mouseTarget->mapFrom(m_text, at);
        at += QPoint(m_text->horizontalScrollBar()->value(), m_text->verticalScrollBar()->value());
        menu = m_text->createStandardContextMenu(at);
    }
    if (!menu)
        return;
    // The editor's own paste item gives way to one of the program's, in its
    // place and with its text: the line editor's is the one that runs its
    // paste, the text editor's goes by its standard name.
    const QList<QAction *> actions = menu->actions();
    for (QAction *item : actions) {
        const bool isPaste = m_line ? QObject::disconnect(item, SIGNAL(triggered()), m_line, SLOT(paste()))
                                    : item->objectName() == QLatin1String("edit-paste");
        if (!isPaste)
            continue;
        auto *own = new QAction(item->icon(), item->text(), menu);
        own->setObjectName(QStringLiteral("edit-paste"));
        own->setEnabled(!readOnly() && !textOf(Source::Clipboard).isEmpty());
        connect(own, &QAction::triggered, this, [this] { paste(Source::Clipboard); });
        menu->insertAction(item, own);
        menu->removeAction(item);
        break;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

TextBox::TextBox(const QString &name, int index, bool multiLine, int maxLength, QWidget *parent,
                 std::shared_ptr<Clipboard> clipboard)
    : QWidget(parent), Control(ControlKind::TextBox, this, name, index), m_multiLine(multiLine),
      m_maxLength(maxLength)
{
    QWidget *ed;
    if (multiLine) {
        m_plain = new FocusReporting<QTextEdit>(this, this);
        m_plain->setAcceptRichText(false);
        m_plain->setTabChangesFocus(true);
        m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->setFrameShape(QFrame::Box);
        m_plain->document()->setDocumentMargin(1);
        connect(m_plain->document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
            if (m_formatting)
                return;
            m_insertedFrom = from;
            m_insertedTo = from + added;
            // Lines stand one em apart, as in the faces the forms were laid
            // out for, so a box shows as many lines as its height holds.
            QScopedValueRollback formatting(m_formatting, true);
            keepLineHeight(from, from + added);
        });
        connect(m_plain, &QTextEdit::textChanged, this, [this] { editorChanged(); });
        PasteRoute::install(m_plain, std::move(clipboard), [this](const QString &text) { paste(text); });
        ed = m_plain;
    } else {
        m_line = new FocusReporting<QLineEdit>(this, this);
        // A box without a limit of its own holds whatever a file brings, beyond
        // the editor's usual 32,767 characters.
        m_line->setMaxLength(maxLength > 0 ? maxLength : std::numeric_limits<int>::max());
        connect(m_line, &QLineEdit::textChanged, this, [this] { editorChanged(); });
        PasteRoute::install(m_line, std::move(clipboard), [this](const QString &text) { paste(text); });
        ed = m_line;
    }
    setFocusProxy(ed);
    setBackColor(kWhite);
}

namespace {

// Any line break as CR LF, the form a box holds it in (a file's line break
// reads back so, in a one-line box too).
QString withCrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

} // namespace

void TextBox::paste(const QString &text)
{
    // A multi-line box's change path cuts what goes past its limit. A one-line
    // box takes what fits, never half a line break: a pasted line break is
    // CR LF, as Open gives it back, so what Save writes Open reads unchanged.
    if (m_plain) {
        m_plain->insertPlainText(withLf(text));
        return;
    }
    QString t = withCrLf(text);
    if (m_maxLength > 0) {
        const qsizetype room = m_maxLength - m_line->text().size() + m_line->selectedText().size();
        if (t.size() > room) {
            t.truncate(qMax(qsizetype(0), room));
            if (t.endsWith(u'\r'))
                t.chop(1);
        }
    }
    if (!t.isEmpty())
        m_line->insert(t);
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    editor()->setGeometry(rect());
}

QWidget *TextBox::editor() const { return m_plain ? static_cast<QWidget *>(m_plain) : m_line; }

void TextBox::keepLineHeight(int from, int to)
{
    const QFont f = m_plain->font();
    const double em = f.pointSizeF() > 0 ? f.pointSizeF() * m_plain->logicalDpiY() / 72.0 : QFontInfo(f).pixelSize();
    QTextDocument *doc = m_plain->document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        QTextBlockFormat format = b.blockFormat();
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight && format.lineHeight() == em)
            continue;
        format.setLineHeight(em, QTextBlockFormat::FixedHeight);
        QTextCursor c(b);
        c.setBlockFormat(format);   // a format change, not a change of the text
    }
}

QString TextBox::limited(const QString &text) const
{
    if (m_maxLength <= 0 || text.size() <= m_maxLength)
        return text;
    QString t = text.left(m_maxLength);
    if (m_multiLine && t.endsWith(u'\r'))
        t.chop(1);   // never half a line break
    return t;
}

void TextBox::setText(const QString &text)
{
    const QString t = limited(m_multiLine ? withCrLf(text) : text);
    if (t == m_text)
        return;
    m_text = t;
    m_updating = true;
    if (m_plain) {
        m_plain->setPlainText(withLf(t));
    } else {
        m_line->setText(t);
        if (!m_line->hasFocus())
            m_line->setCursorPosition(0);   // show the text from its beginning, as typed
    }
    m_updating = false;
    fire(onChange);
}

void TextBox::editorChanged()
{
    if (m_updating)
        return;
    QString t = m_plain ? withCrLf(m_plain->toPlainText()) : m_line->text();
    if (m_plain && m_maxLength > 0 && t.size() > m_maxLength) {
        // A multi-line box has no limit of its own. What goes past it is cut
        // from the end of what was just typed or pasted, as a box with a limit
        // refuses it; the text after it stays. A line break counts two and is
        // never cut in half.
        QScopedValueRollback updating(m_updating, true);
        const QString shown = m_plain->toPlainText();
        const int to = int(qBound(qsizetype(0), qsizetype(m_insertedTo), shown.size()));
        const int from = qBound(0, m_insertedFrom, to);
        qsizetype excess = t.size() - m_maxLength;
        int cut = to;
        while (excess > 0 && cut > from) {
            --cut;
            excess -= shown.at(cut) == u'\n' ? 2 : 1;
        }
        QTextCursor c(m_plain->document());
        c.setPosition(cut);
        c.setPosition(to, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        t = withCrLf(m_plain->toPlainText());
        if (t.size() > m_maxLength) {
            // Not an insertion (a replaced text): the end goes.
            const int pos = m_plain->textCursor().position();
            t = limited(t);
            const QString rest = withLf(t);
            m_plain->setPlainText(rest);
            QTextCursor end = m_plain->textCursor();
            end.setPosition(qMin(pos, int(rest.size())));
            m_plain->setTextCursor(end);
        }
    }
    if (t == m_text)
        return;
    m_text = t;
    fire(onChange);
}

void TextBox::setBackColor(const QColor &c)
{
    // The editor covers the whole box: its base is the box's colour, enabled
    // or not. A palette of its own only where the colour differs from what it
    // would show in any state.
    rememberBackColor(c);
    QWidget *ed = editor();
    const QPalette &shown = ed->palette();
    if (shown.color(QPalette::Active, QPalette::Base) == c && shown.color(QPalette::Inactive, QPalette::Base) == c &&
        shown.color(QPalette::Disabled, QPalette::Base) == c)
        return;
    QPalette p = shown;
    p.setColor(QPalette::Base, c);
    ed->setPalette(p);
}

CheckBox::CheckBox(const QString &name, int index, QWidget *parent)
    : FocusReporting<QCheckBox>(this, parent), Control(ControlKind::CheckBox, this, name, index)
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
    : FocusReporting<QRadioButton>(this, parent), Control(ControlKind::OptionButton, this, name, index)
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
    : FocusReporting<QScrollBar>(this, parent), Control(ControlKind::ScrollBar, this, name, index)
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
    : FocusReporting<QTabBar>(this, parent), Control(ControlKind::TabStrip, this, name, index)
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
