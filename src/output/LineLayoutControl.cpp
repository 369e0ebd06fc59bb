/*
 * Copies a line layout object through its copy constructor.
 */
#include "LineLayoutControl.h"

std::unique_ptr<LayoutObject> LineLayoutControl::clone() const
{
    return std::make_unique<LineLayoutControl>(*this);
}
