#pragma once

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>

class LayoutCanvas;
class QToolButton;
class StateButton;

// One band of the layout editor's page: paints the band's objects as they print,
// with the selection and its handles, and turns presses, drags, double-clicks and
// keys into signals in twips of the band. The band's toggle, extend and retract
// buttons sit on it. What the signals do is the editor's business.
class LayoutBandWidget : public QWidget
{
    Q_OBJECT
    // What a screen reader finds as the band's text: the selected object's X
    // or Y, whichever an arrow key on the band moved last; "" before any.
    Q_PROPERTY(QString stateWords READ stateWords)
public:
    LayoutBandWidget(const LayoutCanvas& canvas, int band, QWidget* parent = nullptr);

    int band() const { return m_band; }
    // Size, buttons and picture of the band from the canvas.
    void refresh();
    // Shows the selection; a screen reader hears the selected object with the
    // band that holds it.
    void refreshSelection();
    QString stateWords() const;
    // Says the selected object's X (Qt::Horizontal) or Y after an arrow key,
    // also when it could not move.
    void sayPosition(Qt::Orientation along);
    // The tag of the text or picture element under a point (twips); "" for none.
    QString elementAt(const QPointF& twips) const;
    static QPointF toTwips(const QPointF& pixels);
    static QPoint toPixels(const QPointF& twips);

signals:
    void elementPressed(const QString& tag);
    // A drag ended: the element's new top-left corner, in twips of its own band.
    void elementDropped(const QString& tag, const QPointF& topLeft);
    void elementDoubleClicked(const QString& tag);
    void keyPressed(QKeyCombination key, const QString& text);
    void toggleClicked(int band);
    void extendClicked(int band);
    void retractClicked(int band);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const QImage& picture(const QString& path);
    // A press of the extend or retract button is answered with the band's
    // height.
    void answerPress(StateButton* button, void (LayoutBandWidget::*clicked)(int));

    const LayoutCanvas& m_canvas;
    int m_band;
    QToolButton* imgTogglePanel;
    StateButton* imgExtend;
    StateButton* imgRetract;
    std::optional<Qt::Orientation> m_movedAlong;
    // The words a screen reader was last told.
    QString m_said;
    QHash<QString, QImage> m_pictures;
    // The element being dragged, the press point within it and where it is now.
    QString m_dragTag;
    QPointF m_grab;
    QPointF m_pressPoint;
    QPointF m_dragPoint;
    bool m_dragging = false;
};
