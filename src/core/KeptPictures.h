#pragma once

#include <QIcon>
#include <QString>

#include <functional>

// Pictures that windows draw or read from the style's image files, made once
// and kept with the style in force (so they go with it, before the
// application ends): a new window then costs no drawing or file reading.
QIcon keptPicture(const QString& name, const std::function<QIcon()>& make);
