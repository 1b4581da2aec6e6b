#include "CommonDialog.h"

#include "Errors.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>

#include <sys/stat.h>

namespace qv {

struct CommonDialog::PrinterSlot {
    std::shared_ptr<QPrinter> printer;
    std::shared_ptr<QPrinter> get()
    {
        if (!printer)
            printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        return printer;
    }
};

CommonDialog::CommonDialog(std::shared_ptr<DialogBackend> backend)
    : m_backend(std::move(backend)), m_printer(std::make_shared<PrinterSlot>())
{
}

CommonDialog::~CommonDialog() = default;

QPrinter &CommonDialog::printer() { return *m_printer->get(); }

std::function<std::shared_ptr<QPrinter>()> CommonDialog::printerOnDemand()
{
    return [slot = m_printer] { return slot->get(); };
}

void CommonDialog::cancelled() const
{
    if (CancelError)
        throw SystemError(CancelledNumber, "cancel was selected");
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

QList<FilterEntry> filterEntries(const QString &filter)
{
    QList<FilterEntry> out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry e;
        e.patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        QStringList simple;
        for (const QString &p : e.patterns) {
            // Keep what follows the last character that is not ASCII: "*.xml".
            qsizetype k = p.size();
            while (k > 0 && p.at(k - 1).unicode() < 0x80)
                --k;
            const QString rest = p.mid(k);
            simple << (k == 0 || rest.startsWith(u'*') ? rest : u'*' + rest);
        }
        e.shown = parts[i] + QStringLiteral(" (") + simple.join(u' ') + u')';
        out << e;
    }
    return out;
}

namespace {

// Lists folders and the files whose names match the current filter's patterns.
class PatternFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setPatterns(const QStringList &patterns)
    {
        m_patterns.clear();
        for (const QString &p : patterns)
            m_patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                             QRegularExpression::CaseInsensitiveOption);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        auto *model = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!model || m_patterns.isEmpty())
            return true;
        const QModelIndex index = model->index(row, 0, parent);
        if (model->isDir(index))
            return true;
        const QString name = model->fileName(index);
        for (const QRegularExpression &re : m_patterns) {
            if (re.match(name).hasMatch())
                return true;
        }
        return false;
    }

private:
    QList<QRegularExpression> m_patterns;
};

// Qt's print dialog tries the file it is to print to by opening it for
// writing when Print is pressed, which waits for ever on a named pipe. A name
// that is there and is not a regular file is refused first, in the dialog's
// own words, and the dialog stays. The guard reaches Qt's check and the
// output file's box by Qt's private names: guarded() says whether it found
// them, so that a Qt that renames them fails the tests instead of blocking.
class PrintDialog final : public QPrintDialog {
public:
    PrintDialog(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent)
    {
        m_file = findChild<QLineEdit *>(QStringLiteral("filename"));
        // Print runs the dialog's own check of its fields, which opens the file.
        auto *buttons = findChild<QDialogButtonBox *>();
        m_guarded = m_file && metaObject()->indexOfMethod("_q_checkFields()") >= 0 && buttons &&
                    QObject::disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields()));
        if (m_guarded)
            QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] {
                if (!refused())
                    QMetaObject::invokeMethod(this, "_q_checkFields");
            });
        else
            qWarning("The print dialog's guard against names it cannot write found no hold on Qt's dialog");
        // The box's completion list is a popup that takes the next click for
        // itself: with an existing name typed, the first press of Print would
        // do nothing at all.
        if (m_file)
            m_file->setCompleter(nullptr);
    }
    bool guarded() const { return m_guarded; }
    void accept() override
    {
        if (!refused())
            QPrintDialog::accept();
    }

private:
    bool refused()
    {
        if (!m_file || !m_file->isEnabled() || m_file->text().isEmpty())
            return false;
        const QString name = m_file->text();
        struct stat st {};
        if (::stat(QFile::encodeName(name).constData(), &st) != 0 || S_ISREG(st.st_mode))
            return false;
        QMessageBox::warning(
            this, windowTitle(),
            (S_ISDIR(st.st_mode) ? QPrintDialog::tr("%1 is a directory.\nPlease choose a different file name.")
                                 : QPrintDialog::tr("File %1 is not writable.\nPlease choose a different file name."))
                .arg(name));
        return true;
    }
    QPointer<QLineEdit> m_file;
    bool m_guarded = false;
};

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
        PrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(d.DialogTitle);
        if (d.Flags & CommonDialog::NoPageNumsFlag)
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
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(d.Flags & CommonDialog::OverwritePromptFlag));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QList<FilterEntry> entries = filterEntries(d.Filter);
        auto *proxy = new PatternFilter(&dialog);
        if (!entries.isEmpty()) {
            QStringList shown;
            for (const FilterEntry &e : entries)
                shown << e.shown;
            dialog.setNameFilters(shown);
            proxy->setPatterns(entries.first().patterns);
            QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, [proxy, entries](const QString &f) {
                for (const FilterEntry &e : entries) {
                    if (e.shown == f)
                        proxy->setPatterns(e.patterns);
                }
            });
        }
        dialog.setProxyModel(proxy);
        if (!d.FileName.isEmpty() && !d.FileName.contains(u'*'))
            dialog.selectFile(d.FileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }
};

} // namespace

std::shared_ptr<DialogBackend> qtDialogBackend() { return std::make_shared<QtDialogs>(); }

bool printDialogGuarded(const QWidget *dialog)
{
    const auto *guarded = dynamic_cast<const PrintDialog *>(dialog);
    return guarded && guarded->guarded();
}

} // namespace qv
