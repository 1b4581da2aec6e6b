#pragma once
// Scripted stand-ins for the outside world: nothing here ever blocks on a modal window.

#include "CommonDialog.h"
#include "Registry.h"
#include "Services.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <functional>

namespace qv::test {

class RecordingMessages final : public MessageBoxes {
public:
    void information(QWidget *, const QString &text) override { shown << text; if (onShow) onShow(text); }
    QStringList shown;
    std::function<void(const QString &)> onShow;   // runs while the box would be open
};

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return time; }
    QDateTime time = QDateTime(QDate(2026, 12, 12), QTime(13, 45, 30));
};

class MemorySettings final : public SettingsStore {
public:
    std::optional<QString> value(const QString &app, const QString &section, const QString &key) const override
    {
        const auto it = values.constFind(app + u'/' + section + u'/' + key);
        if (it == values.cend())
            return std::nullopt;
        return *it;
    }
    void setValues(const QString &app, const QString &section,
                   const QList<std::pair<QString, QString>> &keysAndValues) override
    {
        for (const auto &[key, value] : keysAndValues)
            values.insert(app + u'/' + section + u'/' + key, value);
        ++writes;
    }
    QHash<QString, QString> values;
    int writes = 0;   // rounds of writing: each a lock, a write and a sync of the real store
};

class RecordingLauncher final : public ProcessLauncher {
public:
    bool start(const QString &program) override { started << program; return succeed; }
    QStringList started;
    bool succeed = true;
};

class MemoryClipboard final : public Clipboard {
public:
    ClipboardContent content(Mode mode, bool rich) const override
    {
        ++asked;
        return {mode == Mode::Selection ? selection : held, rich ? html : QString()};
    }
    void setText(const QString &t) override { held = t; }
    QString held;
    QString html;
    QString selection;
    mutable int asked = 0;
};

// The system's clipboard, read as the program reads it. The offscreen platform
// keeps no selection: this one keeps its own, which differs from the
// clipboard, so that a paste of the one is told from a paste of the other.
class OffscreenClipboard final : public Clipboard {
public:
    ClipboardContent content(Mode mode, bool rich) const override
    {
        ++asked;
        if (mode == Mode::Selection)
            return {selection, QString()};
        return system->content(mode, rich);
    }
    void setText(const QString &text) override { system->setText(text); }
    QString selection;
    mutable int asked = 0;

private:
    std::shared_ptr<Clipboard> system = desktopServices().clipboard;
};

// Instead of running a modal window, hands it to a check and returns.
class ScriptedModal final : public ModalRunner {
public:
    int exec(QDialog *dialog) override
    {
        ++runs;
        lastTitle = dialog->windowTitle();
        if (inspect)
            inspect(dialog);
        return result;
    }
    std::function<void(QDialog *)> inspect;
    int runs = 0;
    int result = QDialog::Accepted;
    QString lastTitle;
};

// Dialogs answered by the test: each show is recorded with the dialog's
// properties at that moment; an unset answer cancels.
class ScriptedDialogs final : public DialogBackend {
public:
    struct Shown {
        QString kind;   // "open", "save", "print"
        QString title, filter, initDir, fileName;
        int flags;
        bool cancelError;
    };
    std::optional<QString> showOpen(QWidget *, const CommonDialog &d) override
    {
        record("open", d);
        return onOpen ? onOpen(d) : std::nullopt;
    }
    std::optional<QString> showSave(QWidget *, const CommonDialog &d) override
    {
        record("save", d);
        return onSave ? onSave(d) : std::nullopt;
    }
    bool showPrinter(QWidget *, const CommonDialog &d, QPrinter &printer) override
    {
        record("print", d);
        return onPrint ? onPrint(d, printer) : false;
    }
    QList<Shown> shown;
    std::function<std::optional<QString>(const CommonDialog &)> onOpen, onSave;
    std::function<bool(const CommonDialog &, QPrinter &)> onPrint;

private:
    void record(const char *kind, const CommonDialog &d)
    {
        shown.append({QString::fromLatin1(kind), d.DialogTitle, d.Filter, d.InitDir, d.FileName, d.Flags,
                      d.CancelError});
    }
};

struct TestWorld {
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    std::shared_ptr<RegistryStore> registry = std::make_shared<RegistryStore>();
    std::shared_ptr<ScriptedModal> modal = std::make_shared<ScriptedModal>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<PrinterSource> printers;   // none: the printer of the print dialog
    QString programFolder;

    Services services() const
    {
        Services s;
        s.messages = messages;
        s.clock = clock;
        s.settings = settings;
        s.launcher = launcher;
        s.clipboard = clipboard;
        s.registry = registry;
        s.modal = modal;
        s.dialogs = dialogs;
        s.printers = printers;
        s.programFolder = programFolder;
        return s;
    }
};

} // namespace qv::test
