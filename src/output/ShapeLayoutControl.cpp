/*
 * Copies a shape box through its copy constructor, keeping its kind.
 */
#include "ShapeLayoutControl.h"

std::unique_ptr<LayoutObject> ShapeLayoutControl::clone() const
{
    return std::make_unique<ShapeLayoutControl>(*this);
}
