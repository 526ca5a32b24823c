#pragma once

#include <QString>

namespace quorvane {

// The program names its typeface "宋体" (SimSun), a Song-style face that Linux machines
// lack and that fontconfig maps to no Chinese face by itself. Both names are registered
// as Qt font substitutions for the installed Song-style faces, Noto Serif CJK SC first,
// then AR PL UMing CN, then every other installed Simplified Chinese face, so that
// Chinese text always finds glyphs.

// The installed family to draw `name` with: `name` itself when installed, else its first
// installed substitute, else empty. Needs a QGuiApplication; without one nothing is
// installed as far as Qt can tell, and the result is empty.
QString ResolveInstalledFamily(const QString& name);

}  // namespace quorvane
