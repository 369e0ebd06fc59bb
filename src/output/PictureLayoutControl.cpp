/*
 * Copies the whole picture control, file path included, through the copy constructor.
 */
#include "PictureLayoutControl.h"

std::unique_ptr<LayoutObject> PictureLayoutControl::clone() const
{
    return std::make_unique<PictureLayoutControl>(*this);
}
