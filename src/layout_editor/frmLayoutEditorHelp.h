#pragma once

#include <QDialog>

// "Layout Editor Help": short how-to notes on the editor's commands.
class frmLayoutEditorHelp : public QDialog
{
    Q_OBJECT
public:
    explicit frmLayoutEditorHelp(QWidget* parent = nullptr);
};
