#pragma once

// A record window that can drop its unsaved work the way its own "No" to the
// save question would: a never-saved document is removed, edited lines are
// put back from their snapshot. Shutdown calls it on every open record window
// before the line buffers are emptied, so nothing unsaved is left behind as
// if it had been saved.
class UnsavedChangesOwner
{
public:
    virtual ~UnsavedChangesOwner() = default;
    virtual void discardUnsavedChanges() = 0;
};
