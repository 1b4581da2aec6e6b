/*
 * Desktop implementations of the Services interfaces: message boxes, clock, per-user settings
 * through QSettings, detached program launching, the system clipboard, modal dialog running and
 * Qt's common dialogs. desktopServices() builds one Services value with a fresh instance of each.
 * The only state they share is the environment snapshot that desktopEnvironment() takes once and
 * every launch reuses.
 */
#include "CommonDialog.h"
#include "Registry.h"
#include "Services.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

namespace qv {
namespace {

class DesktopMessages final : public MessageBoxes {
public:
    void information(QWidget *parent, const QString &text) override
    {
        // The title is fixed and the box has only OK; exec blocks until it is closed, so its
        // result is not needed.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvane"), text, QMessageBox::Ok, parent);
        box.exec();
    }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class UserSettings final : public SettingsStore {
public:
    explicit UserSettings(QSettings::Format format) : m_format(format) {}
    std::optional<QString> value(const QString &app, const QString &section,
                                 const QString &key) const override
    {
        // Each call opens its own QSettings with app as both organisation and application name,
        // and keys are "section/key": section "Print" and key "Copies" read "Print/Copies".
        QSettings s(m_format, QSettings::UserScope, app, app);
        const QVariant v = s.value(section + QLatin1Char('/') + key);
        // An invalid variant means the key is absent, so a stored empty string still comes back as
        // a value rather than as nothing.
        if (!v.isValid())
            return std::nullopt;
        return v.toString();
    }
    void setValues(const QString &app, const QString &section,
                   const QList<std::pair<QString, QString>> &keysAndValues) override
    {
        // One settings object: its one sync, when it goes, writes them all.
        QSettings s(m_format, QSettings::UserScope, app, app);
        for (const auto &[key, value] : keysAndValues)
            s.setValue(section + QLatin1Char('/') + key, value);
    }

private:
    QSettings::Format m_format;
};

class DetachedLauncher final : public ProcessLauncher {
public:
    bool start(const QString &program) override
    {
        // The program lives on its own: its standard channels are not ours, so
        // that nothing it writes after Quorvane has gone (into a pipe that went
        // with it) ends it.
        QProcess process;
        process.setProgram(program);
        // The snapshot taken at the first call, so environment changes this process makes later
        // never reach launched programs.
        process.setProcessEnvironment(desktopEnvironment());
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        // False when the program could not be started; nothing is waited for after that.
        return process.startDetached();
    }
};

class SystemClipboard final : public Clipboard {
public:
    ClipboardContent content(Mode mode, bool rich) const override
    {
        // One look at the owner's formats; the data only of those it offers.
        const QMimeData *data =
            QGuiApplication::clipboard()->mimeData(mode == Mode::Selection ? QClipboard::Selection : QClipboard::Clipboard);
        // No data, or data offering no formats, gives default content with neither text nor HTML.
        if (!data)
            return {};
        const QStringList formats = data->formats();
        if (formats.isEmpty())
            return {};
        ClipboardContent c;
        if (data->hasText())
            c.text = data->text();
        // HTML is read only when the caller asks for rich content, even if the owner offers it.
        if (rich && data->hasHtml())
            c.html = data->html();
        return c;
    }
    void setText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
};

class DialogExec final : public ModalRunner {
public:
    // The dialog's result code, for example QDialog::Accepted, is passed on unchanged.
    int exec(QDialog *dialog) override { return dialog->exec(); }
};

} // namespace

const QProcessEnvironment &desktopEnvironment()
{
    // A function-local static is initialised once, on the first call, so every caller gets the
    // same snapshot.
    static const QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();
    return desktop;
}

std::shared_ptr<SettingsStore> userSettingsStore(QSettings::Format format)
{
    return std::make_shared<UserSettings>(format);
}

Services desktopServices()
{
    Services s;
    s.messages = std::make_shared<DesktopMessages>();
    s.clock = std::make_shared<SystemClock>();
    s.settings = userSettingsStore();
    s.launcher = std::make_shared<DetachedLauncher>();
    s.clipboard = std::make_shared<SystemClipboard>();
    s.registry = std::make_shared<RegistryStore>();   // nothing registered on this platform
    s.modal = std::make_shared<DialogExec>();
    s.dialogs = qtDialogBackend();
    // Where the executable lives, not the working directory.
    s.programFolder = QCoreApplication::applicationDirPath();
    return s;
}

} // namespace qv
