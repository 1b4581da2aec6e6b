#pragma once
// The window of an application form, built from its tables: the tab strip, the
// scrolling viewport with the pages, the controls, and the editing behaviour
// that the form's rules choose. The shell reaches a form only through this class.

#include "FormTables.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QScrollBar;

#include <memory>

namespace qv {

class Clipboard;
class MessageBoxes;
class PrinterSource;

// What a form is given by whoever creates it: where its message boxes show,
// where its print jobs go and what its boxes paste (nothing, without a
// clipboard). The form keeps them alive for as long as it lives.
struct FormServices {
    std::shared_ptr<MessageBoxes> messages;
    std::shared_ptr<PrinterSource> printers;
    std::shared_ptr<Clipboard> clipboard = nullptr;
};

class ApplicationForm : public QWidget {
    Q_OBJECT
public:
    ApplicationForm(const FormDefinition &definition, FormServices services, QWidget *parent = nullptr);
    ~ApplicationForm() override;

    const FormDefinition &definition() const { return m_def; }
    QString Caption() const { return windowTitle(); }

    // Every control, in declared order.
    const QList<Control *> &Controls() const { return m_controls; }

    // A control by name and index (-1 for one that is not in an array). A name the
    // form does not have raises error 438; a missing array member error 340.
    Control *control(const QString &name, int index = -1) const;
    int UBound(const QString &array) const;
    // The members of a control array by index (a gap is null); none for another name.
    QList<Control *> members(const QString &array) const { return m_arrays.value(array); }

    TextBox *textBox(const QString &name, int index = -1) const;
    CheckBox *checkBox(const QString &name, int index) const;
    OptionButton *optionButton(const QString &name, int index) const;

    TabStrip *tbsOptions() const { return m_tabs; }
    PictureBox *PictureFrame() const { return m_viewport; }
    ScrollBar *VScrollFrame() const { return m_scroll; }
    TextBox *textVerifyCode() const;
    PictureBox *page(int index) const;
    int pageCount() const { return int(m_pages.size()); }

    // The form's field title of a text box; empty for any other name or index.
    QString GetFieldTitle(const QString &arrayName, int index) const;

    // Public operations the shell calls by name.
    virtual void subSaveFile(const QString &sfile) = 0;
    virtual void subFilePrint() = 0;

    // Window events.
    void Form_Initialize();
    void Form_Load();
    void Form_Resize();
    void tbsOptions_Click();
    void tbsOptions_GotFocus();
    void VScrollFrame_Change();

    // The bar that scrolls the pages across in a narrow window (not a control of the form).
    QScrollBar *acrossBar() const { return m_across; }

    // Editing behaviour.
    void ValidateTextField(TextBox *box, bool trimmed);
    // What an input method composes in the form goes in (or, where the input
    // method drops it, goes) and is checked, before the form is saved or printed.
    void finishComposition();
    void ScrollIntoView(Control *control);

    // The stops Tab visits on the shown page, in order: the tab strip, then the
    // controls that can take the focus now (tab stops, enabled, on the shown
    // page) by tab index. The option buttons of one container are one stop:
    // the selected one, or the first of them when none is.
    QList<Control *> focusCycle() const;

    // While a file is read into the form, a refused box is painted and
    // reported but never given the focus: it may lie on a page that is not
    // shown, and the reading sets one box after another.
    class Filling {
    public:
        explicit Filling(ApplicationForm &form) : m_form(form) { ++m_form.m_filling; }
        ~Filling() { --m_form.m_filling; }
        Filling(const Filling &) = delete;
        Filling &operator=(const Filling &) = delete;

    private:
        ApplicationForm &m_form;
    };
    bool isFilling() const { return m_filling > 0; }
    // Gives the focus to the first stop, the tab strip, as a new form has it.
    void focusFirstStop();

    static const QString kEmptyMessage;   // follows the field title

protected:
    MessageBoxes &messageBoxes() const { return *m_services.messages; }
    PrinterSource *printers() const { return m_services.printers.get(); }
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Control *create(const ControlRow &row);
    void stackInputs();
    void wireRule(const RuleRow &rule);
    QList<Control *> ruleMembers(const char *array) const;
    void layOutAcross();
    // The viewport as a stop, its focus shown by a frame along its edge.
    void makeViewportStop();
    void placeViewportFocus();
    void selectExclusiveDefaults();
    void setTabOrder();
    bool takesTabFocus(const Control *c) const;
    // The control a widget belongs to (the widget itself or a part of it).
    Control *controlOf(const QWidget *widget) const;

    const FormDefinition &m_def;
    FormServices m_services;
    QList<Control *> m_controls;
    QHash<QString, QList<Control *>> m_arrays;   // by index, gaps are null
    QHash<QString, Control *> m_singles;
    QList<PictureBox *> m_pages;
    TabStrip *m_tabs = nullptr;
    PictureBox *m_viewport = nullptr;
    ScrollBar *m_scroll = nullptr;
    QScrollBar *m_across = nullptr;   // pages wider than a narrow window
    QWidget *m_viewportFocus = nullptr;   // the frame that shows the viewport's focus
    QList<Control *> m_tabOrder;
    QHash<const QWidget *, Control *> m_byWidget;
    int m_filling = 0;
    bool m_shown = false;
};

} // namespace qv
