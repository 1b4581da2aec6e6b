#include "CommonDialog.h"

#include "Errors.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace qv {

CommonDialog::CommonDialog(std::shared_ptr<DialogBackend> backend) : m_backend(std::move(backend)) {}

CommonDialog::~CommonDialog() = default;

QPrinter &CommonDialog::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void CommonDialog::cancelled() const
{
    if (CancelError)
        throw VbError(cdlCancel, "cancel was selected");
}

void CommonDialog::ShowOpen(QWidget *parent)
{
    if (auto path = m_backend->showOpen(parent, *this))
        FileName = *path;
    else
        cancelled();
}

void CommonDialog::ShowSave(QWidget *parent)
{
    if (auto path = m_backend->showSave(parent, *this))
        FileName = *path;
    else
        cancelled();
}

void CommonDialog::ShowPrinter(QWidget *parent)
{
    if (!m_backend->showPrinter(parent, *this, printer()))
        cancelled();
}

QStringList qtNameFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Qt reads the patterns from the last parentheses of an entry.
        description.replace(u'(', u'（').replace(u')', u'）');
        out << description + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    }
    return out;
}

namespace {

class QtDialogs final : public DialogBackend {
public:
    std::optional<QString> showOpen(QWidget *parent, const CommonDialog &d) override
    {
        return run(parent, d, QFileDialog::AcceptOpen);
    }
    std::optional<QString> showSave(QWidget *parent, const CommonDialog &d) override
    {
        return run(parent, d, QFileDialog::AcceptSave);
    }
    bool showPrinter(QWidget *parent, const CommonDialog &d, QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(d.DialogTitle);
        if (d.Flags & CommonDialog::cdlPDNoPageNums)
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    static std::optional<QString> run(QWidget *parent, const CommonDialog &d, QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(parent, d.DialogTitle, d.InitDir);
        dialog.setAcceptMode(mode);
        // The chosen file need not exist: the reader reports a missing one.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(d.Flags & CommonDialog::cdlOFNOverwritePrompt));
        const QStringList filters = qtNameFilters(d.Filter);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (!d.FileName.isEmpty() && !d.FileName.contains(u'*'))
            dialog.selectFile(d.FileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }
};

} // namespace

std::shared_ptr<DialogBackend> qtDialogBackend() { return std::make_shared<QtDialogs>(); }

} // namespace qv
