#pragma once
// A form of any kind as the tests use it: made through the kinds' table with
// recording message boxes and a recording printer, shown with a viewport of a
// given height.

#include "FormKinds.h"
#include "TestEditing.h"
#include "TestPrinting.h"
#include "TestServices.h"

#include <QApplication>
#include <QtTest>

namespace qv::test {

struct KindForm {
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<RecordingPrinter> printer;
    std::unique_ptr<FilingForm> form;

    // The form prints into the recording, or on another printer where one is given.
    explicit KindForm(const QString &key, QSizeF paper = kA4Paper, int viewportTwips = 9000,
                      std::shared_ptr<PrinterSource> otherPrinter = nullptr)
        : printer(std::make_shared<RecordingPrinter>(paper))
    {
        const FormKind *kind = formKind(key);
        if (!kind)
            qFatal("no form of the kind %s", qPrintable(key));
        form.reset(kind->create({messages, otherPrinter ? otherPrinter : printer}));
        form->show();
        setViewport(viewportTwips);
    }
    void setViewport(int hv) { test::setViewport(*form, hv); }
    FilingForm *operator->() const { return form.get(); }
    FilingForm &operator*() const { return *form; }
    TextBox *byElement(const QString &element) const
    {
        for (Control *c : form->Controls()) {
            if (c->kind() == ControlKind::TextBox && c->Tag().endsWith(u'(' + element + u')'))
                return static_cast<TextBox *>(c);
        }
        return nullptr;
    }
    // Shows the page that holds a control, so that it can take the focus.
    void showPageOf(const Control *c) const
    {
        for (int i = 0; i < form->pageCount(); ++i) {
            if (form->page(i)->widget()->isAncestorOf(c->widget()))
                form->tbsOptions()->setCurrentIndex(i);
        }
    }
};

} // namespace qv::test
