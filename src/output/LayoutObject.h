#pragma once

#include <QString>

#include <memory>
#include <optional>

// What every object of a print layout has: the name of the report object it
// governs, its band, position and size in twips within the band, border,
// visibility and stacking order. The four kinds (LayoutControl,
// PictureLayoutControl, LineLayoutControl, ShapeLayoutControl) add their own.
//
// The packed texts Co ("x,y") and HeightWidth ("height,width") keep the text
// last written to them and set the numbers they hold; writing XCo, YCo,
// lHeight or lWidth leaves the texts as they were.
class LayoutObject
{
public:
    enum class Kind
    {
        Control, // "lbl" labels and "txt" data fields
        Picture, // "pic"
        Line,    // "lne"
        Shape    // "shp"
    };

    virtual ~LayoutObject();

    Kind kind() const { return m_kind; }
    virtual std::unique_ptr<LayoutObject> clone() const = 0;

    // The kind that a type text names ("lbl", "txt", "pic", "lne", "shp", any case).
    static std::optional<Kind> kindFromType(const QString& type);
    // A new object of the kind a type text names; nullptr for any other text.
    static std::unique_ptr<LayoutObject> create(const QString& type);

    QString LayoutControlName;
    QString LayoutContainerName;
    qint32 XCo = 0;
    qint32 YCo = 0;
    qint32 lHeight = 0;
    qint32 lWidth = 0;
    qint16 Border = 0;
    bool Visible = false;
    qint16 ZOrder = 0;

    QString Co() const { return m_co; }
    // Stores the text; a text holding no value ("" or "n/a") stops there. Otherwise
    // XCo and YCo take the whole numbers before and after the first comma. False, with
    // the reason, when a part is missing or no 32-bit number; the parts read before
    // the failing one keep their new values.
    bool setCo(const QString& text, QString* error = nullptr);

    QString HeightWidth() const { return m_heightWidth; }
    // As setCo, for lHeight (before the comma) and lWidth (after it).
    bool setHeightWidth(const QString& text, QString* error = nullptr);

protected:
    explicit LayoutObject(Kind kind) : m_kind(kind) {}
    LayoutObject(const LayoutObject&) = default;
    LayoutObject& operator=(const LayoutObject&) = default;

    // "What" of a failure message: the property and the object's name.
    QString describe(const QString& property) const;

private:
    bool setPair(const QString& text, const QString& property, qint32* first, qint32* second,
                 QString* error);

    Kind m_kind;
    QString m_co;
    QString m_heightWidth;
};
