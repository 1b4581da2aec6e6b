#pragma once
// The filing file: the machine-readable copy of an application form that the
// applicant hands in with the paper. Line-oriented XML in code page 936,
// declared "GB2312", CR LF after every line, values in CDATA sections.

#include "Errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qv {

class ApplicationForm;

// The file's bytes for a form.
QByteArray FilingXmlBytes(const ApplicationForm &form);

// Writes the form's filing file at path. The file is written beside its final
// name and renamed into place, so a failure never damages a file that was there.
// Returns true; a failure raises SystemError (75, path or file access error),
// and a form whose file Open would refuse for its size raises FilingTooLarge
// before anything is written.
bool WriteFilingXml(const QString &path, const ApplicationForm &form);

// The field titles ("产品名称(CPMC)") of the text boxes whose values hold
// characters that the code page lacks, in declared order, each once: the file
// holds "?" in their place.
QStringList FieldsWrittenWithSubstitutes(const ApplicationForm &form);

// Reads a filing file into a form. Setting each control runs the form's own
// handlers. A failure raises SystemError with the number the Open command shows;
// what was read before it stays in the form.
void ReadFilingXml(const QString &path, ApplicationForm &form);
void ReadFilingXmlBytes(const QByteArray &bytes, ApplicationForm &form);

// The largest filing file: Open refuses a larger one unread, and Save never
// writes one. Far beyond any form filled by hand; a paste can get there.
constexpr qint64 kMaxFilingFileSize = 16 * 1024 * 1024;
constexpr bool FitsFilingFile(qint64 bytes) { return bytes <= kMaxFilingFileSize; }

// A form whose file would not fit: its size in bytes, and the field title of
// the box that holds the most, where the user may cut.
class FilingTooLarge : public SystemError {
public:
    FilingTooLarge(qint64 size, QString largestField)
        : SystemError(7, "the form is too large for a filing file"), m_size(size), m_largestField(std::move(largestField))
    {
    }
    qint64 size() const { return m_size; }
    const QString &largestField() const { return m_largestField; }

private:
    qint64 m_size;
    QString m_largestField;
};

} // namespace qv
