#pragma once
// The control model of the application forms.
//
// Each control is a Qt widget with the properties the forms work with: Name,
// Index, Tag, ToolTipText, Caption, Text, Value, BackColor, Enabled, TabStop and
// a twips geometry. Events follow the forms' rules rather than Qt's: a text box's
// change handler runs when its text really changes, by typing or by code; a check
// box's click handler whenever its value changes; an option button's click
// handler when it becomes selected. A value set inside a handler runs the other
// control's handler at once, nested. Focus handlers run only when the focus
// really moves between controls (of this form or another window of the
// program), never for window activation, pop-ups or the menu bar.

#include "Errors.h"
#include "TextEntry.h"

#include <QCheckBox>
#include <QColor>
#include <QFocusEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QTabBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QTextEdit;

namespace qv {

class Clipboard;

enum class ControlKind { Label, TextBox, CheckBox, OptionButton, Frame, PictureBox, ScrollBar, TabStrip };

struct FontSpec {
    const char16_t *face = u"宋体";
    double size = 10.5;
    bool bold = false;
};

QFont makeFont(const FontSpec &spec);
bool operator==(const FontSpec &a, const FontSpec &b);

const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

using Handler = std::function<void(int index)>;

// An event of a control: any number of handlers, run in the order they were
// added, each with the control's index.
class Event {
public:
    void add(Handler handler) { m_handlers.push_back(std::move(handler)); }
    void operator()(int index) const
    {
        for (const Handler &h : m_handlers)
            h(index);
    }

private:
    std::vector<Handler> m_handlers;
};

class Control {
public:

    Control(ControlKind kind, QWidget *widget, QString name, int index);
    virtual ~Control();

    // The control while it lives; null once it has gone.
    std::shared_ptr<Control *> life() const { return m_life; }

    ControlKind kind() const { return m_kind; }
    QWidget *widget() const { return m_widget; }
    const QString &Name() const { return m_name; }
    int Index() const { return m_index; }   // -1 outside a control array

    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    QString ToolTipText() const;
    void setToolTipText(const QString &text);
    virtual QString Caption() const { return {}; }
    virtual void setCaption(const QString &) {}

    const FontSpec &fontSpec() const { return m_font; }
    // The control's font; `inherited` when its widget already has it from its
    // container, which spares every widget a font of its own.
    void SetFont(const FontSpec &font, bool inherited = false);

    // Geometry in twips, relative to the container.
    float Left() const { return m_left; }
    float Top() const { return m_top; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    void setLeft(float v);
    void setTop(float v);
    void setWidth(float v);
    void setHeight(float v);
    void Move(float left, float top, float width, float height);

    Control *container() const { return m_container; }
    void setContainer(Control *container);

    bool Enabled() const;
    void SetEnabled(bool on);
    bool Visible() const;
    void SetVisible(bool on);
    bool TabStop() const { return m_tabStop; }
    void setTabStop(bool on);
    int TabIndex() const { return m_tabIndex; }
    void setTabIndex(int i) { m_tabIndex = i; }

    QColor BackColor() const { return m_backColor; }
    virtual void setBackColor(const QColor &c);

protected:
    void rememberBackColor(const QColor &c) { m_backColor = c; }

public:

    void SetFocus(Qt::FocusReason reason = Qt::OtherFocusReason);

    Event onGotFocus, onLostFocus;

protected:
    void applyGeometry();
    // The width the widget takes on screen for a design width; a label needs
    // room for its whole caption.
    virtual int screenWidth(int designPixels) const { return designPixels; }
public:
    // Called from the widgets' focus events. The focus is received only when it
    // comes from elsewhere than this control, and lost only when it goes to
    // another control or window of the program: a menu, a pop-up or another
    // window in front keeps it where it was.
    void focusIn(Qt::FocusReason reason);
    void focusOut(Qt::FocusReason reason);

protected:
    virtual Qt::FocusPolicy focusPolicyFor(bool tabStop) const;
    void fire(const Event &e) { e(m_index); }


private:
    ControlKind m_kind;
    QWidget *m_widget;
    QString m_name;
    int m_index;
    QString m_tag;
    FontSpec m_font;
    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    Control *m_container = nullptr;
    bool m_tabStop = true;
    int m_tabIndex = 0;
    QColor m_backColor;
    std::shared_ptr<Control *> m_life;
};

// A widget that reports its focus changes to the control it belongs to: the
// control it is, or one it stands in (a text box's editor), only while that
// control lives. A widget clears the focus as it goes, which takes it from
// the editor after the text box has gone.
template <class Widget>
class FocusReporting : public Widget {
public:
    explicit FocusReporting(QWidget *parent) : Widget(parent) {}
    FocusReporting(const Control &owner, QWidget *parent) : Widget(parent), m_owner(owner.life()) {}

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        if (Control *c = owner())
            c->focusIn(e->reason());
        Widget::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        if (Control *c = owner())
            c->focusOut(e->reason());
        Widget::focusOutEvent(e);
    }

private:
    // A widget that is its own control gets its events here only while all of it lives.
    Control *owner() { return m_owner ? *m_owner : dynamic_cast<Control *>(this); }
    std::shared_ptr<Control *> m_owner;
};

// A label shows its whole caption on one line: where the caption is wider
// than the label (the design faces set it a little narrower), the label grows
// to the right on screen; its design width stays as it is.
class Label final : public QLabel, public Control {
public:
    Label(const QString &name, int index, QWidget *parent);
    QString Caption() const override { return text(); }
    void setCaption(const QString &c) override
    {
        setText(c);
        applyGeometry();
    }

protected:
    int screenWidth(int designPixels) const override;
};

// A frame drawn the classic way: an etched border with the caption set into its
// top edge. Its controls are placed relative to its outer top-left corner.
// The frame's font is its caption's only: the controls in it do not inherit it.
class Frame final : public QWidget, public Control {
public:
    Frame(const QString &name, int index, QWidget *parent);
    QString Caption() const override { return m_caption; }
    void setCaption(const QString &c) override { m_caption = c; update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

class PictureBox final : public QWidget, public Control {
public:
    PictureBox(const QString &name, int index, QWidget *parent);
    void setBackColor(const QColor &c) override;
};

// A text box: a one-line editor, or a multi-line one with a limit of its own.
// Text enters it one way only (see TextEntry): every line break as CR LF,
// cut to what its limit leaves room for, then its change handler.
class TextBox final : public QWidget, public Control, private TextEntry::Target {
public:
    // Pastes come from the clipboard, when there is one.
    TextBox(const QString &name, int index, bool multiLine, int maxLength, QWidget *parent,
            std::shared_ptr<Clipboard> clipboard = nullptr);

    // Line breaks as CR LF, whatever the editor uses.
    QString Text() const;
    // Runs the change handler when the text really changes. In a multi-line
    // box every line break becomes CR LF; a text longer than MaxLength is cut
    // to it, never within a line break. The editor's undo starts afresh.
    void setText(const QString &text);
    // Whether the box holds nothing, or (where spaces count as nothing) only
    // spaces; what a required box refuses. It reads no more of the text than
    // it needs.
    bool isBlank(bool spacesCount) const;
    bool MultiLine() const { return m_multiLine; }
    int MaxLength() const { return m_maxLength; }   // 0: no limit
    void setBackColor(const QColor &c) override;
    QWidget *editor() const;
    // Runs at once the change check that the end of an input method's
    // composition left for later, if it has not run yet.
    void checkComposition();

    Event onChange;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString admitted(const QString &text) const override;
    QString admittedOver(const QString &text, const QString &replaced) const override;
    bool insert(const ClipboardContent &content) override;
    void composing(bool on) override;

    // The length of the text and of its selected part, a line break counting two.
    qsizetype length() const;
    qsizetype selectedLength() const;
    // What more the box takes: its limit less what it holds, the selection
    // and what else goes (`freed`) counting as room.
    qsizetype room(qsizetype freed = 0) const;
    void editorChanged();
    void applyLineHeight();

    bool m_multiLine;
    int m_maxLength;
    QLineEdit *m_line = nullptr;
    QTextEdit *m_plain = nullptr;
    bool m_updating = false;
    bool m_edited = false;   // the editor's text changed since the handler last ran
    bool m_composing = false;   // an input method's composition: one change when it is over
    bool m_compositionEnded = false;   // its check not run yet
    // The multi-line editor's text as the box holds it, made when asked.
    mutable QString m_text;
    mutable bool m_stale = true;
    double m_lineHeight = 0;
};

class CheckBox final : public FocusReporting<QCheckBox>, public Control {
public:
    CheckBox(const QString &name, int index, QWidget *parent);
    int Value() const { return m_value; }   // 0 unticked, 1 ticked, 2 greyed
    void setValue(int value);
    QString Caption() const override { return text(); }
    void setCaption(const QString &c) override { setText(c); }

    Event onClick;

protected:
    void nextCheckState() override;
    void checkStateSet() override;
    // The whole box takes the click, its caption's blank end too.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    int m_value = 0;
};

class OptionButton final : public FocusReporting<QRadioButton>, public Control {
public:
    OptionButton(const QString &name, int index, QWidget *parent);
    bool Value() const { return m_value; }
    // Selecting unselects the other option buttons of the same container and
    // runs the click handler; unselecting runs nothing.
    void setValue(bool selected);
    // The option buttons of its container, itself among them, in tab order:
    // they exclude each other, and the keyboard treats them as one stop.
    QList<OptionButton *> group() const;
    QString Caption() const override { return text(); }
    void setCaption(const QString &c) override { setText(c); }

    Event onClick;

protected:
    void nextCheckState() override;
    void checkStateSet() override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    // The arrow keys move to the next or previous option button of the same
    // container and select it; Tab leaves the group.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_value = false;
};

// A scroll bar with the form code's own range and value; Change runs whenever
// the value changes, by the user or by code (a new range can move the value).
class ScrollBar final : public FocusReporting<QScrollBar>, public Control {
public:
    ScrollBar(const QString &name, int index, QWidget *parent);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const { return m_value; }
    void setMin(int v);
    void setMax(int v);
    void setValue(int v);
    void setLargeChange(int v) { setPageStep(v); }
    void setSmallChange(int v) { setSingleStep(v); }

    std::function<void()> onChange;

protected:

private:
    void syncFromUser(int v);
    void applyValue(int v);
    int m_min = 0, m_max = 32767, m_value = 0;
    bool m_updating = false;
};

class TabStrip final : public FocusReporting<QTabBar>, public Control {
public:
    TabStrip(const QString &name, int index, QWidget *parent);
    // The selected tab, 1-based.
    int SelectedIndex() const { return currentIndex() + 1; }
    std::function<void()> onClick;

protected:
};

} // namespace qv
