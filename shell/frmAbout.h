#pragma once
// The about box: title, version, and a button that starts the system-information tool.

#include "Services.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace qv {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(const Services &services, QWidget *parent = nullptr);

    QLabel *lblTitle() const { return m_title; }
    QLabel *lblVersion() const { return m_version; }
    QLabel *lblDescription() const { return m_description; }
    QLabel *lblDisclaimer() const { return m_disclaimer; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdSysInfo() const { return m_sysInfo; }

    void Form_Load();
    void cmdSysInfo_Click();

private:
    Services m_services;   // its own copy: the services live as long as the window
    QLabel *m_title, *m_version, *m_description, *m_disclaimer;
    QPushButton *m_ok, *m_sysInfo;
    QList<QObject *> m_controls;
};

// Finds the system-information tool in the registry and starts it; reports
// "此时系统信息不可用" when it cannot.
void StartSysInfo(const Services &services, QWidget *parent);

} // namespace qv
