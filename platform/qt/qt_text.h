#pragma once

#include <QString>

#include "scene/text.h"

namespace vipsor {

// The scene's text as Qt's, sharing its characters: valid while `text` is.
inline QString QtView(TextView text) {
  return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                              static_cast<qsizetype>(text.size()));
}

// A copy of the scene's text as Qt's.
inline QString QtString(TextView text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline Text FromQt(const QString& text) {
  return Text(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

}  // namespace vipsor
