#pragma once

#include <QString>

// One layout object as the editor shows it: the working copy that every edit
// changes until the layout is saved. Positions and sizes are twips within the
// element's band.
struct CanvasElement
{
    enum class Kind
    {
        Text,    // labels ("lbl"), data fields ("txt") and boxes ("shp")
        Picture, // the company logo ("pic")
        Line     // "lne"; vertical when the name begins "lnev"
    };
    enum class Align
    {
        Left,
        Center,
        Right,
        Justify // printed justified, shown aligned left
    };

    Kind kind = Kind::Text;
    // The object's name as the layout spells it.
    QString tag;
    // 0 report header, 1 details, 2 summary, 3 report footer.
    int band = 0;
    qint32 x = 0;
    qint32 y = 0;
    qint32 width = 0;
    qint32 height = 0;
    bool vertical = false;
    bool visible = true;

    QString text;
    // A data field's placeholder ("*...") cannot be typed over.
    bool locked = false;
    QString fontName;
    double fontSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Red in the lowest byte, as the layouts store it.
    qint32 color = 0;
    Align align = Align::Left;
    bool border = false;
    bool showCurrencySymbol = false;
    // The picture file; empty when the object has none.
    QString picturePath;

    // "lbl", "txt", "shp", "pic" or "lne".
    QString type() const { return tag.left(3).toLower(); }
};
