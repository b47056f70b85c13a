#pragma once

#include <QString>
#include <QStringView>

namespace cli {

enum class LineBreaks { Escape, Keep };

// Text from outside (a driver's name or path, a driver's message) made safe to print on a
// terminal: every control character (C0, DEL, C1) is shown escaped, as \x1b, and so are the
// line and paragraph separators and the bidirectional controls, which would reorder what is
// shown; so nothing in the text can move the cursor, change colours, set the window title or
// ring the bell. Line feeds (and tabs) are kept when asked, for text of several lines.
QString terminalSafe(QStringView text, LineBreaks lineBreaks = LineBreaks::Escape);

} // namespace cli
