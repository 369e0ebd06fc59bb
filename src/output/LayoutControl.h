#pragma once

#include "LayoutObject.h"

// A label ("lbl": a fixed text, PrintOutName is what it prints) or a data
// field ("txt": a value of the document) of a print layout, with its font.
class LayoutControl : public LayoutObject
{
public:
    LayoutControl() : LayoutObject(Kind::Control) {}
    std::unique_ptr<LayoutObject> clone() const override;

    QString PrintOutName;
    bool ShowCurrencySymbol = false;
    QString PictureFullPathAndFileName = QStringLiteral("n/a");
    QString FontName;
    double FontSize = 0.0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikeThru = false;
    // Red in the lowest byte, then green, then blue.
    qint32 FontColor = 0;
    // 1 left, 2 centred, 3 right, 4 justified.
    qint16 FontAlignment = 0;

    QString FontProperty() const { return m_fontProperty; }
    // Stores the text; "" or "n/a" stops there. Otherwise its eight comma-separated
    // parts set, in order, FontName (as written), FontSize, FontBold, FontItalic,
    // FontUnderline, FontStrikeThru (True/False), FontColor and FontAlignment; later
    // parts are ignored. False, with the reason, for fewer parts or a part that cannot
    // be read; the parts before it keep their new values.
    bool setFontProperty(const QString& text, QString* error = nullptr);

    // The font as FontProperty writes it, from the font members.
    QString packedFont() const;

private:
    QString m_fontProperty;
};
