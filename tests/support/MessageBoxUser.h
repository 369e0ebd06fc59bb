#pragma once

#include "ModalWindowCloser.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>

// Answers the program's real message boxes as a user does: each once it has
// taken the activation, and with it the focus, from the window below. OK boxes
// are accepted, questions answered No.
class MessageBoxUser : public ModalWindowWatch
{
public:
    QStringList texts;

    MessageBoxUser()
        : ModalWindowWatch(true, [this](QWidget* window) {
              auto* box = qobject_cast<QMessageBox*>(window);
              if (!box)
                  return;
              texts << box->text();
              box->button(box->button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No)
                  ->click();
          })
    {
    }
};
