#pragma once

#include "LayoutObject.h"

// A line of a print layout. It prints horizontally, lWidth long, at YCo.
class LineLayoutControl : public LayoutObject
{
public:
    LineLayoutControl() : LayoutObject(Kind::Line) {}
    std::unique_ptr<LayoutObject> clone() const override;
};
