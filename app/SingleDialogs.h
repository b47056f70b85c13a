#pragma once

#include <QString>

class QTextStream;

// The two ways the program runs one dialog instead of its main window. Both need the
// application object and the data-link service; both return the exit code (cli/ExitCode.h).

// quorlin --build [STRING]: the connection-string editor alone, on initial. OK writes the
// resulting string and a line end to out and gives 0; Cancel writes nothing and gives 1.
int runEditorAlone(const QString &initial, QTextStream &out);

// quorlin FILE.udl: the data-link property sheet on the string the file holds. OK, when the
// settings changed, asks before it saves them back in the data-link file format; Cancel, No, or
// unchanged settings leave the file as it was. A file that another program changed, replaced or
// removed while the sheet was open is asked about again before it is overwritten (Cancel keeps
// it); a read-only one is refused (writeDataLinkFile). A file that cannot be read or written is
// said in a message box and on err. Gives 0 when the file holds what the sheet shows, else 1.
int runDataLinkFileSheet(const QString &path, QTextStream &err);
