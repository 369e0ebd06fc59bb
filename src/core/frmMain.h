#pragma once

#include <QWidget>

// The splash window: no title bar and no controls, centred, showing the
// program's picture while start-up finishes.
class frmMain : public QWidget
{
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
};
