#pragma once

#include <QString>

#include <ostream>

// Failed comparisons of texts show the texts.
inline void PrintTo(const QString& textP, std::ostream* streamP)
{
    *streamP << '"' << textP.toStdString() << '"';
}
