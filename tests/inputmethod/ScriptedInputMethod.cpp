// An input method that does what it is told: a tool for trying the program's
// text boxes under a real input context, loaded by the toolkit as any input
// method is (QT_IM_MODULE=qvscripted, the plugin's folder on QT_PLUGIN_PATH).
//
// It is told by commands, one to a line, their fields parted by one space
// (an empty field, two spaces, is an empty text), its texts percent-encoded
// UTF-8 (%20 a space, %0A a line break):
//   preedit TEXT            composes TEXT (an empty TEXT: "preedit" alone ends it)
//   commit TEXT [S L]       commits TEXT in place of L characters from S
//                           characters after the cursor (before it where S
//                           is negative); the composition ends
//   select S L              selects L characters from S (an input method's
//                           Selection attribute)
//   hide                    hides the composition and keeps it, as the
//                           toolkit's IBus plugin does when its input method
//                           hides it (Escape, its last letter erased): the
//                           next request to commit commits it
//   ask commit|drop|twice   what it does when the toolkit asks it to commit:
//                           commits what it composes (so it starts), ends the
//                           composition with nothing, or commits it and then
//                           X in place of the character before the cursor
//   answer [TEXT]           from now on answers every request of the toolkit
//                           (update, commit, reset) with a commit of what it
//                           composes and a new composition TEXT, as an input
//                           method's own code would, guarded against being
//                           called again while it answers; no TEXT: no more
// from a named pipe given by QV_IM_FIFO (`tests/inputmethod/tell commit Z -1 1`
// writes one there), or, in the program itself, by the `perform` method of
// the object that the application's property "qvScriptedInputMethod" holds. Each
// command goes to the object that has the focus, as an input method's event.
// When the toolkit asks it to commit (the focus leaving, a click), it commits
// what it composes, as the common input methods do.

#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatforminputcontextplugin_p.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTextCharFormat>

#include <fcntl.h>
#include <unistd.h>

namespace {

class ScriptedInputContext final : public QPlatformInputContext {
    Q_OBJECT
public:
    ScriptedInputContext()
    {
        qApp->setProperty("qvScriptedInputMethod", QVariant::fromValue<QObject *>(this));
        const QByteArray fifo = qgetenv("QV_IM_FIFO");
        if (fifo.isEmpty())
            return;
        // Open for writing too, so that a writer closing its end is no end of file.
        m_fd = ::open(fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            qWarning("qvscripted: cannot open %s", fifo.constData());
            return;
        }
        auto *notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &ScriptedInputContext::readCommands);
    }
    ~ScriptedInputContext() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool isValid() const override { return true; }
    void setFocusObject(QObject *object) override { m_focus = object; }
    void update(Qt::InputMethodQueries) override { answer(); }
    void reset() override
    {
        if (!answer())
            m_preedit.clear();
    }
    void commit() override
    {
        if (answer() || m_preedit.isEmpty())
            return;
        const QString text = m_preedit;
        m_preedit.clear();
        QInputMethodEvent event;
        if (m_onCommit != u"drop")
            event.setCommitString(text);
        send(event);
        if (m_onCommit == u"twice") {
            QInputMethodEvent replacing;
            replacing.setCommitString(QStringLiteral("X"), -1, 1);
            send(replacing);
        }
    }

    // How many requests it answered since it was told to.
    Q_INVOKABLE int answers() const { return m_answers; }

    Q_INVOKABLE void perform(const QString &command)
    {
        const QStringList f = command.split(u' ');
        const auto text = [&](int i) { return f.size() > i ? QString::fromUtf8(QByteArray::fromPercentEncoding(f[i].toUtf8())) : QString(); };
        const auto number = [&](int i) { return f.size() > i ? f[i].toInt() : 0; };
        const QString verb = f.value(0);
        if (verb == u"preedit") {
            compose(text(1));
        } else if (verb == u"hide") {
            QInputMethodEvent event;
            send(event);
        } else if (verb == u"ask") {
            m_onCommit = text(1);
        } else if (verb == u"answer") {
            m_answer = text(1);
            m_answers = 0;
        } else if (verb == u"commit") {
            m_preedit.clear();
            QInputMethodEvent event;
            event.setCommitString(text(1), number(2), number(3));
            send(event);
        } else if (verb == u"select") {
            QInputMethodEvent event(m_preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, number(1), number(2))});
            send(event);
        } else {
            qWarning("qvscripted: unknown command %s", qPrintable(command));
        }
    }

private:
    void compose(const QString &text)
    {
        m_preedit = text;
        QList<QInputMethodEvent::Attribute> attributes;
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(m_preedit.size()), 1);
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, int(m_preedit.size()), underlined);
        QInputMethodEvent event(m_preedit, attributes);
        send(event);
    }
    // Where it answers requests: commits what it composes and composes anew,
    // unless it is answering already. Whether it answers.
    bool answer()
    {
        if (m_answer.isEmpty())
            return false;
        // A thousand answers are a chain the program let run on: it stops
        // here, so that a test sees the count instead of waiting for ever.
        if (m_answering || m_answers >= 1000)
            return true;
        ++m_answers;
        m_answering = true;
        QInputMethodEvent committed;
        committed.setCommitString(m_preedit);
        send(committed);
        compose(m_answer);
        m_answering = false;
        return true;
    }
    void send(QInputMethodEvent &event)
    {
        QObject *to = m_focus ? m_focus.data() : QGuiApplication::focusObject();
        if (to)
            QCoreApplication::sendEvent(to, &event);
    }
    void readCommands()
    {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0)
            m_pending.append(buffer, n);
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            if (!line.isEmpty())
                perform(line);
        }
    }

    QPointer<QObject> m_focus;
    QString m_preedit;
    QString m_onCommit = QStringLiteral("commit");
    QString m_answer;
    bool m_answering = false;
    int m_answers = 0;
    int m_fd = -1;
    QByteArray m_pending;
};

class ScriptedInputMethodPlugin final : public QPlatformInputContextPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformInputContextFactoryInterface_iid FILE "scripted.json")
public:
    QPlatformInputContext *create(const QString &key, const QStringList &) override
    {
        return key.compare(u"qvscripted", Qt::CaseInsensitive) == 0 ? new ScriptedInputContext : nullptr;
    }
};

} // namespace

#include "ScriptedInputMethod.moc"
