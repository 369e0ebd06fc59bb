#pragma once

#include "KeyRule.h"

#include <QApplication>

#include <vector>

// The program's application object. Every event first passes the program's key rules, in the
// order that InstallKeyHandling gives them, before Qt hands it on to any filter, Qt's own
// (its accessibility bridge, the menu bar's) among them: the rules judge each key once, and
// nothing installed later can come before them. It takes the desktop's platform theme as
// AdoptDesktopTheme says.
class ProgramApplication : public QApplication
{
    Q_OBJECT

public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    bool hasKeyRules() const { return !m_rules.empty(); }
    void setKeyRules(std::vector<KeyRulePtr> rules);

private:
    // Destroyed before the application object is: the rules refer to its windows.
    std::vector<KeyRulePtr> m_rules;
};
