#pragma once

#include <QString>

class QLabel;

// Shows the picture of a line's product as both line editors do: the picture
// itself; "No image" when the line has none; message 124 ("Image not found")
// with the not-found picture when its file is gone; an unreadable file leaves
// "No image".
void ShowLinePicture(QLabel* picture, QLabel* caption, const QString& imagePath);
