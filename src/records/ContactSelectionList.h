#pragma once

#include "PickerWindow.h"

// The modal window in which the user picks the customer or the salesperson of
// a document. Both pickers are this window; a Kind holds what differs.
//
// Its result is the public member named by Kind::keyMember (a property by
// name, "msCurrentCustomerInternalUniqueID"): the key of the record chosen
// with Select, "" after Cancel, Escape or the title-bar button. A key stored
// there before the display makes that record's row current; a key of a
// record that is gone chooses nothing.
class ContactSelectionList : public PickerWindow
{
    Q_OBJECT
public:
    using Kind = PickerDefinition;
    using Column = PickerDefinition::Column;

    static const Kind& customerKind();
    static const Kind& salesPersonKind();

    const Kind& kind() const { return definition(); }

protected:
    ContactSelectionList(const Kind& kind, QWidget* parent) : PickerWindow(kind, parent) {}
};
