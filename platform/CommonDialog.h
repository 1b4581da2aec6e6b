#pragma once
// The main window's one common dialog for Open, Save and Print. It keeps every
// property set on it from one use to the next: each command sets only what it
// needs, and the dialog shows the rest as its last use left it.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace qv {

class CommonDialog;

// How the dialogs are shown: by Qt's dialogs, or by a script in tests.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // The chosen file's full path; nothing when the user cancelled.
    virtual std::optional<QString> showOpen(QWidget *parent, const CommonDialog &dialog) = 0;
    virtual std::optional<QString> showSave(QWidget *parent, const CommonDialog &dialog) = 0;
    // Lets the user choose and set up the printer; false when cancelled.
    virtual bool showPrinter(QWidget *parent, const CommonDialog &dialog, QPrinter &printer) = 0;
};

class CommonDialog {
public:
    static constexpr int CancelledNumber = 32755;    // the error a cancel raises
    static constexpr int OverwritePromptFlag = 2;
    static constexpr int NoPageNumsFlag = 8;

    explicit CommonDialog(std::shared_ptr<DialogBackend> backend);
    ~CommonDialog();

    QString DialogTitle;
    QString Filter;    // "description|pattern", one pair after another
    QString InitDir;
    QString FileName;
    int Flags = 0;
    bool CancelError = false;

    // Each raises SystemError(CancelledNumber) on a cancel when CancelError is set; a
    // cancel leaves FileName as it was.
    void ShowOpen(QWidget *parent);
    void ShowSave(QWidget *parent);
    void ShowPrinter(QWidget *parent);

    // The printer chosen in the print dialog; it keeps its settings between uses.
    QPrinter &printer();
    // The same printer, for whoever prints on it after the dialog is gone,
    // made only when first asked for: making one loads the system's printing
    // support, which start-up need not wait for.
    std::function<std::shared_ptr<QPrinter>()> printerOnDemand();

private:
    struct PrinterSlot;
    void cancelled() const;
    std::shared_ptr<DialogBackend> m_backend;
    std::shared_ptr<PrinterSlot> m_printer;
};

// One entry of a filter: what the dialog shows, and the patterns a file name
// must match. Qt's dialogs read only ASCII patterns from the shown text, so the
// text carries a simplified pattern ("*.xml") and the dialog filters by the
// real ones ("体外诊断试剂_境内注册*.xml") itself.
struct FilterEntry {
    QString shown;
    QStringList patterns;
};
QList<FilterEntry> filterEntries(const QString &filter);

std::shared_ptr<DialogBackend> qtDialogBackend();

// Whether the given widget is the print dialog of qtDialogBackend() and its
// guard against output names it cannot write took hold of Qt's dialog.
bool printDialogGuarded(const QWidget *dialog);

} // namespace qv
