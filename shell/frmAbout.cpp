/*
 * Builds the about dialog and starts the system-information tool from it. The constructor creates
 * the labels, buttons and two sunken rules, records the captioned controls in m_controls, and lays
 * them out. It ends by calling Form_Load, which applies resource captions to those controls and
 * then writes the program title and version over them. The Sys Info button and the free function
 * StartSysInfo share one path: read the tool's location from the machine registry, launch it
 * through the services, and report through the services' message box whenever that fails.
 */
#include "frmAbout.h"

#include "Icons.h"

#include "Registry.h"
#include "ResourceCaptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {
const char kProgramTitle[] = "Quorvane";
const char kVersion[] = "1.2.0";
}

frmAbout::frmAbout(const Services &services, QWidget *parent) : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmAbout"));
    setTag(this, QStringLiteral("1064"));
    setWindowTitle(QStringLiteral("关于 Quorvane"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(programIcon(QStringLiteral("app")).pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignTop);

    // Creates a label with its design-time text, name and tag, and adds it to m_controls so that
    // Form_Load's caption pass reaches it.
    auto label = [this](const char *name, const char *tag, const QString &design) {
        auto *l = new QLabel(design, this);
        l->setObjectName(QString::fromLatin1(name));
        setTag(l, QString::fromLatin1(tag));
        m_controls << l;
        return l;
    };
    m_title = label("lblTitle", "1069", QStringLiteral("应用程序标题"));
    m_version = label("lblVersion", "1068", QStringLiteral("版本"));
    m_description = label("lblDescription", "1070", QStringLiteral("应用程序描述"));
    m_disclaimer = label("lblDisclaimer", "1067", QStringLiteral("警告: ..."));
    m_description->setWordWrap(true);
    m_disclaimer->setWordWrap(true);

    auto line = [this](int index) {
        auto *l = new QFrame(this);
        l->setObjectName(QStringLiteral("Line1_%1").arg(index));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };

    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    setTag(m_ok, QStringLiteral("1066"));
    m_ok->setDefault(true);
    m_sysInfo = new QPushButton(QStringLiteral("系统信息(&S)..."), this);
    m_sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    setTag(m_sysInfo, QStringLiteral("1065"));
    // The icon and both buttons join the labels in m_controls; the two rules stay out of it.
    m_controls << picIcon << m_ok << m_sysInfo;

    auto *text = new QVBoxLayout;
    text->addWidget(m_title);
    text->addWidget(m_version);
    text->addSpacing(6);
    text->addWidget(m_description);
    auto *top = new QHBoxLayout;
    top->addWidget(picIcon);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_sysInfo);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_disclaimer, 1);
    bottom->addLayout(buttons);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(line(0));
    all->addWidget(line(1));
    all->addLayout(bottom);
    setMinimumWidth(420);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_sysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    Form_Load();
}

void frmAbout::Form_Load()
{
    // Captions come first, so the version and title written after them are the ones that show.
    ApplyResourceCaptions(this, m_controls);
    m_version->setText(QStringLiteral("版本 ") + QString::fromLatin1(kVersion));
    m_title->setText(QString::fromLatin1(kProgramTitle));
}

void frmAbout::cmdSysInfo_Click() { StartSysInfo(m_services, this); }

void StartSysInfo(const Services &services, QWidget *parent)
{
    const QString unavailable = QStringLiteral("此时系统信息不可用");
    try {
        RegistryStore &registry = *services.registry;
        QString path;
        if (GetKeyValue(registry, RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                        QStringLiteral("PATH"), path)) {
            // A path found under the first key is started as it stands; if that fails the message
            // is shown and the second key is not tried.
            if (!services.launcher->start(path))
                services.messages->information(parent, unavailable);
            return;
        }
        if (GetKeyValue(registry, RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                        QStringLiteral("MSINFO"), path)) {
            // The second key gives a folder: for example C:\Tools becomes C:\Tools\MSINFO32.EXE,
            // then C:/Tools/MSINFO32.EXE for the file check and the start.
            path += QStringLiteral("\\MSINFO32.EXE");
            QString local = path;
            local.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (QFileInfo(local).isFile()) {
                if (!services.launcher->start(local))
                    services.messages->information(parent, unavailable);
                return;
            }
        }
        // Neither key led to a file that exists.
        services.messages->information(parent, unavailable);
    } catch (...) {
        // Any exception thrown during the lookup or the launch ends in the same message.
        services.messages->information(parent, unavailable);
    }
}

} // namespace qv
