#pragma once
// The checks a form passes before it is saved or printed, and the name its
// filing file is proposed under.

#include <QString>

class QWidget;

namespace qv {

class ApplicationForm;
class MessageBoxes;

// The longest file name the file systems take, in bytes.
constexpr qsizetype kMaxFileNameBytes = 255;

// Caption, "(", the product name with 31 punctuation characters and the space
// replaced by "_", ")", the check code and ".xml". Where that would pass the
// longest file name, the product name is shortened (whole characters) to fit.
QString FilingFileName(const ApplicationForm &form, const QString &code);

// Paints every required text box that is empty or only spaces red; false when
// there is one.
bool CheckRequiredFields(ApplicationForm &form);

// Whether a product class (the index of the selected Option1 member) does not
// need a document (numbered from 1) of the registration forms' list.
bool DocumentExempt(int productClass, int document);

// For the registration forms: warns about documents of the list that the
// selected product class needs and that are not ticked. Always true.
bool CheckSubmittedDocuments(ApplicationForm &form, MessageBoxes &messages, QWidget *parent);

} // namespace qv
