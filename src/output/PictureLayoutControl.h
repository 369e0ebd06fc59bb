#pragma once

#include "LayoutObject.h"

// A picture of a print layout (the company logo): the file it prints.
class PictureLayoutControl : public LayoutObject
{
public:
    PictureLayoutControl() : LayoutObject(Kind::Picture) {}
    std::unique_ptr<LayoutObject> clone() const override;

    QString PictureFullPathAndFileName;
};
