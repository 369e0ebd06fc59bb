#pragma once

#include "LayoutObject.h"

// A box of a print layout (the grid around columns and totals).
class ShapeLayoutControl : public LayoutObject
{
public:
    ShapeLayoutControl() : LayoutObject(Kind::Shape) {}
    std::unique_ptr<LayoutObject> clone() const override;
};
