#pragma once
// The outside world as the program sees it. The shell is given one Services
// bundle at construction; the real one talks to Qt and the desktop, tests pass
// scripted ones so that nothing ever blocks on a modal window.

#include <QDateTime>
#include <QList>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class QDialog;
class QProcessEnvironment;
class QWidget;

namespace qv {

// Message boxes: OK button only, the program's title.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void information(QWidget *parent, const QString &text) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

// Per-user settings: application name, section, key and a text value.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> value(const QString &app, const QString &section,
                                         const QString &key) const = 0;
    // Values written in one go: the store is locked, written and synced once.
    virtual void setValues(const QString &app, const QString &section,
                           const QList<std::pair<QString, QString>> &keysAndValues) = 0;
};

// Starts another program as a normal window that takes the focus, in the
// desktop's own environment.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    virtual bool start(const QString &program) = 0;
};

// What a paste takes from the clipboard: its text, and the rich text (HTML)
// offered beside it, as a rich-text editor's own copy offers it.
struct ClipboardContent {
    QString text;
    QString html;
    bool isEmpty() const { return text.isEmpty() && html.isEmpty(); }
};

// The clipboard, and the selection: the text last selected anywhere on the
// desktop, which the middle button pastes.
class Clipboard {
public:
    enum class Mode { Clipboard, Selection };
    virtual ~Clipboard() = default;
    // What the clipboard or the selection holds, asked of its owner once: its
    // text, and where `rich`, its rich text. Empty when it holds no text:
    // nothing, data of another kind, an owner that has gone away, or a system
    // that keeps no selection.
    virtual ClipboardContent content(Mode mode, bool rich = false) const = 0;
    QString text() const { return content(Mode::Clipboard).text; }
    virtual void setText(const QString &text) = 0;
};

// Runs a modal window to its end. Tests look at the window instead of waiting.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual int exec(QDialog *dialog) = 0;
};

class RegistryStore;
class DialogBackend;
class PrinterSource;

struct Services {
    std::shared_ptr<MessageBoxes> messages;
    std::shared_ptr<Clock> clock;
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<ProcessLauncher> launcher;
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<RegistryStore> registry;
    std::shared_ptr<ModalRunner> modal;
    std::shared_ptr<DialogBackend> dialogs;
    // Where the forms print; by default the printer chosen in the print dialog.
    std::shared_ptr<PrinterSource> printers;
    QString programFolder;   // the folder that holds the executable and its files
};

// The services of the real desktop.
Services desktopServices();

// The desktop's per-user settings store, kept in files of the given format.
std::shared_ptr<SettingsStore> userSettingsStore(QSettings::Format format = QSettings::NativeFormat);

// The environment as the process found it: the desktop's own, which programs
// started from this one get. The first call takes it; start-up makes that
// call before it changes anything.
const QProcessEnvironment &desktopEnvironment();

} // namespace qv
