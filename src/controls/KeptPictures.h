#pragma once

#include <QIcon>
#include <QString>

#include <functional>

// Pictures that windows draw or read from the style's image files, made once
// and kept with the style in force (so they go with it, before the
// application ends): a new window then costs no drawing or file reading.
QIcon keptPicture(const QString& name, const std::function<QIcon()>& make);

// Makes the application's style keep the standard pictures it gives: Qt asks for
// one whenever it makes a menu bar or a tool bar (their extension arrows), and
// the style reads it from image files every time.
void keepStandardPictures();
// The name of the style that draws the application's widgets.
QString applicationStyleName();
