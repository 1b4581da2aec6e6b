#include "Startup.h"

#include "frmMain.h"
#include "Icons.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <optional>

namespace qv {

namespace {

// Words of Qt's own dialogs that its Chinese catalogue lacks: the file list's
// types, which Qt 6 asks for under a context of their own.
class MissingQtTexts final : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char *source;
            const char16_t *chinese;
        } words[] = {{"Folder", u"文件夹"},        {"File Folder", u"文件夹"}, {"Drive", u"驱动器"},
                     {"File", u"文件"},            {"Shortcut", u"快捷方式"},  {"Alias", u"替身"},
                     {"Unknown", u"未知"}};
        for (const auto &w : words) {
            if (qstrcmp(source, w.source) == 0)
                return QString::fromUtf16(w.chinese);
        }
        return {};
    }
};

// The locale variables of the environment.
constexpr const char *kLocaleVariables[] = {"LC_ALL",      "LC_CTYPE",   "LC_NUMERIC",     "LC_TIME",
                                            "LC_COLLATE",  "LC_MONETARY", "LC_MESSAGES",   "LC_PAPER",
                                            "LC_NAME",     "LC_ADDRESS", "LC_TELEPHONE",   "LC_MEASUREMENT",
                                            "LC_IDENTIFICATION"};
using Environment = QList<std::pair<const char *, std::optional<QByteArray>>>;

Environment localeEnvironment()
{
    Environment e;
    for (const char *name : kLocaleVariables)
        e.append({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt});
    return e;
}

void setEnvironment(const Environment &e)
{
    for (const auto &[name, value] : e) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

} // namespace

void prepareLocale()
{
    desktopEnvironment();   // taken before anything below changes it
    const Environment desktop = localeEnvironment();
    // The dates of the file dialog's list follow the time category, its sizes
    // the numeric category and the names of their units the messages
    // category. LC_ALL would override them: the categories it stood for keep
    // its value one by one.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char *category : kLocaleVariables) {
            if (qstrcmp(category, "LC_ALL") != 0)
                qputenv(category, all);
        }
        qunsetenv("LC_ALL");
    }
    for (const char *category : {"LC_TIME", "LC_NUMERIC", "LC_MESSAGES"})
        qputenv(category, "zh_CN.UTF-8");
    // Qt reads the system's locale now, once, and keeps what it read.
    QLocale::system();
    // The process, and every program it starts, goes on with the desktop's own
    // environment; nothing changes it once the application object exists and
    // other threads may read it.
    setEnvironment(desktop);
    // The C library takes the desktop's categories, each that the system has:
    // one it lacks stays "C" instead of taking every other one with it, as a
    // single call for all of them would.
    for (const int category : {LC_CTYPE, LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY, LC_MESSAGES})
        std::setlocale(category, "");
}

void prepareApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("Quorvane"));
    app.setApplicationVersion(QStringLiteral("1.2.0"));
    app.setWindowIcon(programIcon(QStringLiteral("app")));
    // The program is Chinese throughout, whatever the desktop's language: Qt's
    // own dialogs and buttons too ("确定", "取消", the file and print dialogs).
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    static QTranslator qtTexts;
    if (qtTexts.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    static MissingQtTexts missing;
    QCoreApplication::installTranslator(&missing);
    // The forms name the Windows faces 宋体 and 黑体; map them to a Song and a
    // Hei face of this system so Chinese text never falls back to a Japanese
    // face. AR PL UMing and WenQuanYi Zen Hei come first: their line height is
    // near the design faces' one em, and each of their ideographs has a glyph
    // of its own (the Noto faces share glyphs between ideographs and the radical
    // characters, so a PDF's text would read back as radicals).
    const QStringList song = {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"),
                              QStringLiteral("WenQuanYi Zen Hei")};
    const QStringList hei = {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                             QStringLiteral("AR PL UKai CN")};
    for (const char16_t *name : {u"宋体", u"SimSun", u"新宋体", u"NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf16(name), song);
    for (const char16_t *name : {u"黑体", u"SimHei"})
        QFont::insertSubstitutions(QString::fromUtf16(name), hei);
    // The interface is Chinese: a CJK face first spares every text the search
    // for a fallback face.
    QFont ui = QApplication::font();
    ui.setFamilies({QStringLiteral("Noto Sans CJK SC"), ui.family()});
    QApplication::setFont(ui);
}

frmMain *Main(Services services)
{
    auto *main = new frmMain(std::move(services));
    main->setAttribute(Qt::WA_DeleteOnClose);
    MainForm = main;
    main->MDIForm_Load();
    main->show();
    return main;
}

} // namespace qv
