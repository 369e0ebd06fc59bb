#pragma once

// Typing and choosing in the boxes of the invoice and quotation editors as the user does.

#include "DocumentEditorFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// The editor active with the focus in box, as after a click into it, and text
// typed over what it showed; the box is not left.
inline void typeWithoutLeaving(DocumentEditor* editor, QLineEdit* box, const QString& text)
{
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    box->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, text);
    QCOMPARE(box->text(), text);
}

// The line edit of a box by its name, that of a choice box too.
inline QLineEdit* entryBox(DocumentEditor* editor, const QString& name)
{
    if (auto* combo = editor->findChild<QComboBox*>(name))
        return combo->lineEdit();
    return child<QLineEdit>(editor, name);
}

// A discount mode chosen from the mode box, as with the mouse.
inline void chooseMode(DocumentEditor* editor, const QString& mode)
{
    auto* box = child<QComboBox>(editor, "cboProductDiscountMode");
    box->setCurrentIndex(box->findText(mode, Qt::MatchFixedString));
    emit box->activated(box->currentIndex());
}
