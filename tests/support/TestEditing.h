#pragma once
// What the tests do to a form as a user or as the form code would: lay it out
// with a viewport of a given height, make it the active window, type into a
// box, and catch the run-time error a call raises.

#include "ApplicationForm.h"
#include "Errors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

namespace qv::test {

// The message of a required box left empty, after the box's title.
inline const QString kEmpty = QStringLiteral("输入的值不得为空，如果无此项内容请填“无”请重新输入");

// A form of the engine alone, made from a fixture definition: it neither
// saves nor prints.
class FixtureForm final : public ApplicationForm {
public:
    using ApplicationForm::ApplicationForm;
    void subSaveFile(const QString &) override {}
    void subFilePrint() override {}
};

// Lays the form out with a viewport hv twips high.
inline void setViewport(ApplicationForm &form, int hv)
{
    form.resize(900, (hv + 360) / 15);
    form.Form_Resize();   // a hidden resize is delivered late; lay out now
}

// Makes a window the active one, so that its controls can take the focus.
[[nodiscard]] inline bool activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, 60000);
}

// Types text into a box as a user would, one key at a time.
inline void typeInto(TextBox *box, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box->editor(), &press);
    }
}

// The number of the run-time error a call raises; 0 when it raises none.
template <class Call>
int errorOf(Call &&call)
{
    try {
        call();
    } catch (const SystemError &e) {
        return e.number();
    }
    return 0;
}

} // namespace qv::test
