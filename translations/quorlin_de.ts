<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AdvancedPage</name>
    <message>
        <source>Login &amp;timeout for Test Connection:</source>
        <translation>Anmelde&amp;zeitlimit für den Verbindungstest:</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
</context>
<context>
    <name>AllPage</name>
    <message>
        <source>Every &amp;property of the connection. Press F2 to edit the name or the value.</source>
        <translation>Alle Ei&amp;genschaften der Verbindung. F2 bearbeitet den Namen oder den Wert.</translation>
    </message>
    <message>
        <source>Every property of the connection</source>
        <translation>Alle Eigenschaften der Verbindung</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Ent&amp;fernen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is not set</source>
        <translation>%1 ist nicht gesetzt</translation>
    </message>
    <message>
        <source>the X display &quot;%1&quot; named by %2 does not answer</source>
        <translation>die von %2 genannte X-Anzeige „%1“ antwortet nicht</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set, so WAYLAND_DISPLAY names no socket</source>
        <translation>XDG_RUNTIME_DIR ist nicht gesetzt, daher benennt WAYLAND_DISPLAY keinen Socket</translation>
    </message>
    <message>
        <source>the Wayland display &quot;%1&quot; named by WAYLAND_DISPLAY does not answer</source>
        <translation>die von WAYLAND_DISPLAY genannte Wayland-Anzeige „%1“ antwortet nicht</translation>
    </message>
    <message>
        <source>QT_QPA_PLATFORM names no platform</source>
        <translation>QT_QPA_PLATFORM nennt keine Plattform</translation>
    </message>
    <message>
        <source>No usable display: %1. %2</source>
        <translation>Keine nutzbare Anzeige: %1. %2</translation>
    </message>
    <message>
        <source>quorlin %1
Copyright (c) 2026 The Quorlin authors
License: MIT &lt;https://opensource.org/licenses/MIT&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>quorlin %1
Copyright (c) 2026 The Quorlin authors
Lizenz: MIT &lt;https://opensource.org/licenses/MIT&gt;.
Dies ist freie Software: Sie dürfen sie ändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.
</translation>
    </message>
    <message>
        <source>--build is given more than once.</source>
        <translation>--build ist mehr als einmal angegeben.</translation>
    </message>
    <message>
        <source>--build takes no data-link file; give it a connection string.</source>
        <translation>--build nimmt keine Datenverknüpfungsdatei, sondern eine Verbindungszeichenfolge.</translation>
    </message>
    <message>
        <source>The option %1 needs a value.</source>
        <translation>Die Option %1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>Unbekannte Option: %1</translation>
    </message>
    <message>
        <source>--build takes one connection string; quote it if it holds blanks.</source>
        <translation>--build nimmt eine Verbindungszeichenfolge; setzen Sie sie in Anführungszeichen, wenn sie Leerzeichen enthält.</translation>
    </message>
    <message>
        <source>Only one data-link file can be opened at a time.</source>
        <translation>Es kann nur eine Datenverknüpfungsdatei auf einmal geöffnet werden.</translation>
    </message>
    <message>
        <source>Try &apos;quorlin --help&apos; for more information.</source>
        <translation>„quorlin --help“ gibt weitere Informationen.</translation>
    </message>
    <message>
        <source>Argument %1 is not UTF-8 text; it is refused rather than read as something else.</source>
        <translation>Argument %1 ist kein UTF-8-Text; es wird abgelehnt, statt als etwas anderes gelesen zu werden.</translation>
    </message>
    <message>
        <source>The window part of the program cannot be loaded: %1</source>
        <translation>Der Fensterteil des Programms kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>write error: %1</source>
        <translation>Schreibfehler: %1</translation>
    </message>
    <message>
        <source>Usage: quorlin %1</source>
        <translation>Aufruf: quorlin %1</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>diese Hilfe anzeigen und beenden</translation>
    </message>
    <message>
        <source>The windows need a display: start Quorlin in a desktop session, or under xvfb-run to drive them with tools such as xdotool.</source>
        <translation>Die Fenster brauchen eine Anzeige: Quorlin in einer Desktop-Sitzung starten oder unter xvfb-run, um sie mit Werkzeugen wie xdotool zu bedienen.</translation>
    </message>
    <message>
        <source>Usage: quorlin [FILE.udl]
  or:  quorlin --build [STRING]
</source>
        <translation>Aufruf: quorlin [DATEI.udl]
  oder: quorlin --build [ZEICHENFOLGE]
</translation>
    </message>
    <message>
        <source>  or:  quorlin %1
</source>
        <translation>  oder: quorlin %1
</translation>
    </message>
    <message>
        <source>Build database connection strings.

Without arguments, Quorlin opens its main window. With FILE.udl, it opens the data-link
property sheet on that data-link file; OK saves the file back, after asking, and Cancel
leaves it untouched.

Options:
  -h, --help            show this help and exit
  -v, --version         show the version and exit
      --build[=STRING]  open the connection-string editor alone, on STRING or empty;
                        OK prints the resulting string, Cancel prints nothing

Commands, which need no display; quorlin COMMAND --help shows one&apos;s options:
</source>
        <translation>Datenbank-Verbindungszeichenfolgen erstellen.

Ohne Argumente öffnet Quorlin sein Hauptfenster. Mit DATEI.udl öffnet es das
Eigenschaftenblatt der Datenverknüpfung für diese Datei; OK speichert die Datei nach
Rückfrage, Abbrechen lässt sie unverändert.

Optionen:
  -h, --help            diese Hilfe anzeigen und beenden
  -v, --version         die Version anzeigen und beenden
      --build[=ZEICHENFOLGE]
                        nur den Editor für Verbindungszeichenfolgen öffnen, mit
                        ZEICHENFOLGE oder leer; OK gibt die Zeichenfolge aus,
                        Abbrechen gibt nichts aus

Befehle ohne Anzeige; quorlin BEFEHL --help zeigt die Optionen eines Befehls:
</translation>
    </message>
    <message>
        <source>
Qt&apos;s own options, such as -platform NAME, -display DISPLAY, -qwindowgeometry GEOMETRY,
-style STYLE and -reverse, are taken as Qt documents them.

Exit status:
  0   success
  1   failure: a start-up failure, no usable display, a file or string that cannot
      be read or written, or Cancel in an editor started with --build or FILE.udl
  2   test, databases: the connection could not be opened
  64  the command line cannot be read
  74  the output could not be written whole: a full disk, a file size limit or a
      closed standard output or error; this replaces any other status.
      A reader that stops early (as with | head) ends Quorlin quietly by SIGPIPE

The windows need a display. Without one, start Quorlin under xvfb-run, where tools
such as xdotool can drive them; the commands above need no display.
</source>
        <translation>
Qts eigene Optionen wie -platform NAME, -display ANZEIGE, -qwindowgeometry GEOMETRIE,
-style STIL und -reverse gelten, wie Qt sie beschreibt.

Rückgabewert:
  0   Erfolg
  1   Fehler: ein Fehler beim Start, keine nutzbare Anzeige, eine Datei oder
      Zeichenfolge, die nicht gelesen oder geschrieben werden kann, oder Abbrechen
      in einem mit --build oder DATEI.udl gestarteten Editor
  2   test, databases: die Verbindung konnte nicht geöffnet werden
  64  die Befehlszeile ist nicht lesbar
  74  die Ausgabe konnte nicht ganz geschrieben werden: ein volles Laufwerk, eine
      Dateigrößengrenze oder eine geschlossene Standardausgabe oder -fehlerausgabe;
      dieser Wert ersetzt jeden anderen.
      Hört der Leser früher auf (wie bei | head), endet Quorlin still durch SIGPIPE

Die Fenster brauchen eine Anzeige. Ohne eine Quorlin unter xvfb-run starten, wo Werkzeuge
wie xdotool sie bedienen können; die obigen Befehle brauchen keine Anzeige.
</translation>
    </message>
</context>
<context>
    <name>ConnectionCommand</name>
    <message>
        <source>read the password from standard input, which must
hold that one line alone, so that it is not on the
command line</source>
        <translation>das Kennwort von der Standardeingabe lesen, die genau
diese eine Zeile enthalten muss, damit es nicht auf der
Befehlszeile steht</translation>
    </message>
    <message>
        <source>SECONDS</source>
        <translation>SEKUNDEN</translation>
    </message>
    <message>
        <source>the login timeout, from 1 to %1; 15 unless given</source>
        <translation>das Anmeldezeitlimit, von 1 bis %1;
15, wenn nicht angegeben</translation>
    </message>
    <message>
        <source>print one JSON object on one line instead, for scripts</source>
        <translation>stattdessen ein JSON-Objekt auf einer Zeile ausgeben,
für Skripte</translation>
    </message>
    <message>
        <source>STRING</source>
        <translation>ZEICHENFOLGE</translation>
    </message>
    <message>
        <source>%1 takes one connection string; quote it if it holds blanks or semicolons.</source>
        <translation>%1 nimmt eine Verbindungszeichenfolge; setzen Sie sie in Anführungszeichen, wenn sie Leerzeichen oder Semikolons enthält.</translation>
    </message>
    <message>
        <source>The timeout must be a whole number of seconds from 1 to %1.</source>
        <translation>Das Zeitlimit muss eine ganze Zahl von Sekunden zwischen 1 und %1 sein.</translation>
    </message>
    <message>
        <source>The connection string cannot be read: %1</source>
        <translation>Die Verbindungszeichenfolge kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The connection string is empty.</source>
        <translation>Die Verbindungszeichenfolge ist leer.</translation>
    </message>
    <message>
        <source>--password-stdin: %1 Nothing was tried.</source>
        <translation>--password-stdin: %1 Es wurde nichts versucht.</translation>
    </message>
</context>
<context>
    <name>ConnectionPage</name>
    <message>
        <source>1. Specify the source of data:</source>
        <translation>1. Geben Sie die Datenquelle an:</translation>
    </message>
    <message>
        <source>Use &amp;data source name</source>
        <translation>&amp;Datenquellennamen verwenden</translation>
    </message>
    <message>
        <source>Data source name</source>
        <translation>Datenquellenname</translation>
    </message>
    <message>
        <source>R&amp;efresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>Use the driver&apos;s &amp;fields</source>
        <translation>&amp;Felder des Treibers verwenden</translation>
    </message>
    <message>
        <source>2. Enter information to log on to the server:</source>
        <translation>2. Geben Sie die Anmeldedaten für den Server ein:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Kenn&amp;wort:</translation>
    </message>
    <message>
        <source>S&amp;how</source>
        <translation>&amp;Zeigen</translation>
    </message>
    <message>
        <source>&amp;Blank password</source>
        <translation>&amp;Leeres Kennwort</translation>
    </message>
    <message>
        <source>Allow &amp;saving password</source>
        <translation>&amp;Speichern des Kennworts zulassen</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>Connection test progress</source>
        <translation>Fortschritt des Verbindungstests</translation>
    </message>
</context>
<context>
    <name>ConvertCommand</name>
    <message>
        <source>convert needs --to FORM; --to list names the forms.</source>
        <translation>convert braucht --to FORM; --to list nennt die Formen.</translation>
    </message>
    <message>
        <source>There is no form “%1”; --to list names the forms.</source>
        <translation>Es gibt keine Form „%1“; --to list nennt die Formen.</translation>
    </message>
    <message>
        <source>convert takes one connection string; quote it if it holds blanks or semicolons.</source>
        <translation>convert nimmt eine Verbindungszeichenfolge; setzen Sie sie in Anführungszeichen, wenn sie Leerzeichen oder Semikolons enthält.</translation>
    </message>
    <message>
        <source>The string cannot be read as %1 at character %2: %3</source>
        <translation>Die Zeichenfolge kann nicht als %1 gelesen werden, Zeichen %2: %3</translation>
    </message>
    <message>
        <source>The string cannot be read as %1: %2</source>
        <translation>Die Zeichenfolge kann nicht als %1 gelesen werden: %2</translation>
    </message>
    <message>
        <source>A %1 cannot be written for %2.</source>
        <translation>Für %2 kann keine %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>The password is left out; --with-password writes it.</source>
        <translation>Das Kennwort ist weggelassen; --with-password schreibt es mit.</translation>
    </message>
    <message>
        <source>Not carried over: %1</source>
        <translation>Nicht übernommen: %1</translation>
    </message>
    <message>
        <source>Left out: %1 (%2)</source>
        <translation>Weggelassen: %1 (%2)</translation>
    </message>
    <message>
        <source>A %1 cannot be written for these settings.</source>
        <translation>Für diese Einstellungen kann keine %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>The string to convert cannot be read: %1</source>
        <translation>Die umzuwandelnde Zeichenfolge kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The secret %1 is left out; --with-password writes it.</source>
        <translation>Der geheime Wert von %1 ist weggelassen; --with-password schreibt ihn mit.</translation>
    </message>
    <message>
        <source>Weaker security: %1 (%2)</source>
        <translation>Schwächere Sicherheit: %1 (%2)</translation>
    </message>
    <message>
        <source>Nothing written: the %1 would connect less safely than the string given; --allow-weaker-security writes it all the same.</source>
        <translation>Nichts geschrieben: %1 würde weniger sicher verbinden als die angegebene Zeichenfolge; --allow-weaker-security schreibt sie dennoch.</translation>
    </message>
    <message>
        <source>write STRING in another form; the password is left out
unless --with-password is given (--to list names the forms);
when FORM cannot say a TLS or certificate setting, so that
the result would connect less safely, nothing is written
and the exit status is 1, unless --allow-weaker-security
is given;
with - for STRING, it is read from standard input: give a
string that holds a password so, since any user can see a
command line</source>
        <translation>ZEICHENFOLGE in einer anderen Form schreiben; das Kennwort
nur mit --with-password (--to list nennt die Formen);
kann FORM eine TLS- oder Zertifikatseinstellung nicht
ausdrücken, sodass das Ergebnis weniger sicher verbände,
wird nichts geschrieben und der Rückgabewert ist 1, außer
mit --allow-weaker-security;
mit - als ZEICHENFOLGE wird sie von der Standardeingabe
gelesen: so eine Zeichenfolge mit Kennwort übergeben, denn
jeder Benutzer kann eine Befehlszeile sehen</translation>
    </message>
    <message>
        <source>FORM</source>
        <translation>FORM</translation>
    </message>
    <message>
        <source>the form to write; list names the forms</source>
        <translation>die zu schreibende Form; list nennt die Formen</translation>
    </message>
    <message>
        <source>the form of STRING, when it is not to be recognised</source>
        <translation>die Form von ZEICHENFOLGE, wenn sie nicht
erkannt werden soll</translation>
    </message>
    <message>
        <source>write the password and every other secret</source>
        <translation>das Kennwort und jedes andere Geheimnis schreiben</translation>
    </message>
    <message>
        <source>write it even when a TLS or certificate setting is lost</source>
        <translation>auch schreiben, wenn eine TLS- oder
Zertifikatseinstellung verloren geht</translation>
    </message>
    <message>
        <source>STRING|-</source>
        <translation>ZEICHENFOLGE|-</translation>
    </message>
</context>
<context>
    <name>CopyAsMenu</name>
    <message>
        <source>Cop&amp;y as</source>
        <translation>Kopieren &amp;als</translation>
    </message>
    <message>
        <source>Copied text</source>
        <translation>Kopierter Text</translation>
    </message>
</context>
<context>
    <name>DataLinkService</name>
    <message>
        <source>The connection string cannot be read: %1</source>
        <translation>Die Verbindungszeichenfolge kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Select Data Link File</source>
        <translation>Datenverknüpfungsdatei auswählen</translation>
    </message>
    <message>
        <source>Data Link Files (*.udl)</source>
        <translation>Datenverknüpfungsdateien (*.udl)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>DataLinkSheet</name>
    <message>
        <source>Data Link Properties</source>
        <translation>Datenverknüpfungseigenschaften</translation>
    </message>
    <message>
        <source>&amp;Provider</source>
        <translation>&amp;Provider</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>C&amp;onnection</source>
        <translation>&amp;Verbindung</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>&amp;Erweitert</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Save as data-lin&amp;k file…</source>
        <translation>Als Datenverknüpfungsdatei spei&amp;chern…</translation>
    </message>
    <message>
        <source>ODBC drivers</source>
        <translation>ODBC-Treiber</translation>
    </message>
    <message>
        <source>Not available: %1</source>
        <translation>Nicht verfügbar: %1</translation>
    </message>
    <message>
        <source>Data sources</source>
        <translation>Datenquellen</translation>
    </message>
    <message>
        <source>System data source, driver %1</source>
        <translation>System-Datenquelle, Treiber %1</translation>
    </message>
    <message>
        <source>User data source, driver %1</source>
        <translation>Benutzer-Datenquelle, Treiber %1</translation>
    </message>
    <message>
        <source>No ODBC driver is installed, so there is nothing to connect with.</source>
        <translation>Es ist kein ODBC-Treiber installiert, daher gibt es nichts, womit eine Verbindung hergestellt werden kann.</translation>
    </message>
    <message>
        <source>None of the ODBC drivers listed can be loaded, so there is nothing to connect with.</source>
        <translation>Keiner der aufgeführten ODBC-Treiber kann geladen werden, daher gibt es nichts, womit eine Verbindung hergestellt werden kann.</translation>
    </message>
    <message>
        <source>Debian&apos;s packages add one: libsqliteodbc (SQLite), odbc-postgresql (PostgreSQL), odbc-mariadb (MariaDB and MySQL) and tdsodbc (SQL Server and Sybase), for example with “sudo apt install libsqliteodbc”.</source>
        <translation>Debians Pakete fügen einen hinzu: libsqliteodbc (SQLite), odbc-postgresql (PostgreSQL), odbc-mariadb (MariaDB und MySQL) und tdsodbc (SQL Server und Sybase), zum Beispiel mit „sudo apt install libsqliteodbc“.</translation>
    </message>
    <message>
        <source>B&amp;rowse…</source>
        <translation>D&amp;urchsuchen…</translation>
    </message>
    <message>
        <source>Default: %1</source>
        <translation>Standard: %1</translation>
    </message>
    <message>
        <source>Select Database File</source>
        <translation>Datenbankdatei auswählen</translation>
    </message>
    <message>
        <source>SQLite Databases (*.db *.sqlite *.sqlite3 *.db3)</source>
        <translation>SQLite-Datenbanken (*.db *.sqlite *.sqlite3 *.db3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The connection string will not contain the password.</source>
        <translation>Die Verbindungszeichenfolge wird das Kennwort nicht enthalten.</translation>
    </message>
    <message>
        <source>“%1” cannot be a keyword of an ODBC connection string.</source>
        <translation>„%1“ kann kein Schlüsselwort einer ODBC-Verbindungszeichenfolge sein.</translation>
    </message>
    <message>
        <source>There is already a property “%1”.</source>
        <translation>Es gibt bereits eine Eigenschaft „%1“.</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Schlüsselwort</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The driver cannot receive these values intact, so they are left out of the connection string:</source>
        <translation>Der Treiber kann diese Werte nicht unverändert empfangen, daher fehlen sie in der Verbindungszeichenfolge:</translation>
    </message>
    <message>
        <source>The driver cannot receive %1 intact, so the connection string will not contain it.
Use the connection string without it?</source>
        <translation>Der Treiber kann %1 nicht unverändert empfangen, daher wird die Verbindungszeichenfolge es nicht enthalten.
Die Verbindungszeichenfolge ohne diesen Wert verwenden?</translation>
    </message>
    <message>
        <source>Cancel &amp;Test</source>
        <translation>&amp;Test abbrechen</translation>
    </message>
    <message>
        <source>Testing the connection…</source>
        <translation>Die Verbindung wird getestet…</translation>
    </message>
    <message>
        <source>Test connection succeeded.</source>
        <translation>Der Verbindungstest war erfolgreich.</translation>
    </message>
    <message>
        <source>Test connection cancelled.</source>
        <translation>Der Verbindungstest wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Test connection failed: %1</source>
        <translation>Der Verbindungstest ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Test connection failed [SQLSTATE %1]: %2</source>
        <translation>Der Verbindungstest ist fehlgeschlagen [SQLSTATE %1]: %2</translation>
    </message>
    <message>
        <source>Save as Data Link File</source>
        <translation>Als Datenverknüpfungsdatei speichern</translation>
    </message>
    <message>
        <source>Data Link Files (*.udl)</source>
        <translation>Datenverknüpfungsdateien (*.udl)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>The data-link file %1 was saved.</source>
        <translation>Die Datenverknüpfungsdatei %1 wurde gespeichert.</translation>
    </message>
    <message>
        <source>Save as data sour&amp;ce…</source>
        <translation>Als Daten&amp;quelle speichern…</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
    </message>
    <message>
        <source>Browse for %1</source>
        <translation>%1 suchen</translation>
    </message>
    <message>
        <source>Select Certificate File</source>
        <translation>Zertifikatsdatei auswählen</translation>
    </message>
    <message>
        <source>Certificates (*.crt *.pem *.cer)</source>
        <translation>Zertifikate (*.crt *.pem *.cer)</translation>
    </message>
    <message>
        <source>Select Key File</source>
        <translation>Schlüsseldatei auswählen</translation>
    </message>
    <message>
        <source>Private Keys (*.key *.pem)</source>
        <translation>Private Schlüssel (*.key *.pem)</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Datei auswählen</translation>
    </message>
    <message>
        <source>%1 is not a list of libpq parameters (name=value …), so this setting cannot be added to it. Correct %1 on the All tab.</source>
        <translation>%1 ist keine Liste von libpq-Parametern (Name=Wert …), daher kann diese Einstellung nicht hinzugefügt werden. Korrigieren Sie %1 auf der Registerkarte „Alle“.</translation>
    </message>
    <message>
        <source>[SQLSTATE %1] %2</source>
        <translation>[SQLSTATE %1] %2</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <translation>Meldung des Treibers: %1</translation>
    </message>
    <message>
        <source>A data source is saved with its driver: choose a driver on the Provider tab first.</source>
        <translation>Eine Datenquelle wird mit ihrem Treiber gespeichert: Wählen Sie zuerst auf der Registerkarte „Provider“ einen Treiber.</translation>
    </message>
    <message>
        <source>A system data source named %1 already exists.
Do you want to replace it?</source>
        <translation>Es gibt bereits eine System-Datenquelle namens %1.
Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>A user data source named %1 already exists.
Do you want to replace it?</source>
        <translation>Es gibt bereits eine Benutzer-Datenquelle namens %1.
Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>The data source %1 was saved in %2.</source>
        <translation>Die Datenquelle %1 wurde in %2 gespeichert.</translation>
    </message>
    <message>
        <source>The databases could not be listed: %1</source>
        <translation>Die Datenbanken konnten nicht aufgelistet werden: %1</translation>
    </message>
    <message>
        <source>List the server&apos;s databases</source>
        <translation>Die Datenbanken des Servers auflisten</translation>
    </message>
    <message>
        <source>From the data source: %1</source>
        <translation>Aus der Datenquelle: %1</translation>
    </message>
</context>
<context>
    <name>DatabasesCommand</name>
    <message>
        <source>list the databases the server lets this user see, one a
line, as the property sheet&apos;s Database list shows them;
the options are test&apos;s, and so is the exit status</source>
        <translation>die Datenbanken, die der Server diesem Benutzer zeigt, je
eine auf einer Zeile auflisten, wie die Datenbankliste des
Eigenschaftenblatts sie zeigt; Optionen und Rückgabewert
wie bei test</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <translation>Meldung des Treibers: %1</translation>
    </message>
    <message>
        <source>The databases cannot be listed: %1</source>
        <translation>Die Datenbanken können nicht aufgelistet werden: %1</translation>
    </message>
</context>
<context>
    <name>DriversCommand</name>
    <message>
        <source>drivers takes no arguments.</source>
        <translation>drivers nimmt keine Argumente.</translation>
    </message>
    <message>
        <source>Drivers:</source>
        <translation>Treiber:</translation>
    </message>
    <message>
        <source>(none installed)</source>
        <translation>(keiner installiert)</translation>
    </message>
    <message>
        <source>missing: %1</source>
        <translation>fehlt: %1</translation>
    </message>
    <message>
        <source>ready: %1</source>
        <translation>bereit: %1</translation>
    </message>
    <message>
        <source>Data sources:</source>
        <translation>Datenquellen:</translation>
    </message>
    <message>
        <source>(none configured)</source>
        <translation>(keine eingerichtet)</translation>
    </message>
    <message>
        <source>user</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>not checked in time: %1</source>
        <translation>nicht rechtzeitig geprüft: %1</translation>
    </message>
    <message>
        <source>list the installed ODBC drivers with their state, and the
user and system data sources</source>
        <translation>die installierten ODBC-Treiber mit ihrem Zustand sowie die
Benutzer- und System-Datenquellen auflisten</translation>
    </message>
</context>
<context>
    <name>ProviderPage</name>
    <message>
        <source>Select the ODBC &amp;driver or data source you want to connect to:</source>
        <translation>Wählen Sie den ODBC-&amp;Treiber oder die Datenquelle für die Verbindung:</translation>
    </message>
    <message>
        <source>ODBC drivers and data sources</source>
        <translation>ODBC-Treiber und Datenquellen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>&amp;Next &gt;&gt;</source>
        <translation>&amp;Weiter &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>SaveDataSourceDialog</name>
    <message>
        <source>Save as Data Source</source>
        <translation>Als Datenquelle speichern</translation>
    </message>
    <message>
        <source>Data source &amp;name:</source>
        <translation>Datenquellen&amp;name:</translation>
    </message>
    <message>
        <source>&amp;User data source</source>
        <translation>&amp;Benutzer-Datenquelle</translation>
    </message>
    <message>
        <source>&amp;System data source</source>
        <translation>&amp;System-Datenquelle</translation>
    </message>
    <message>
        <source>&amp;User data source, in %1</source>
        <translation>&amp;Benutzer-Datenquelle, in %1</translation>
    </message>
    <message>
        <source>&amp;System data source, in %1</source>
        <translation>&amp;System-Datenquelle, in %1</translation>
    </message>
    <message>
        <source>&amp;System data source (%1 may not be written)</source>
        <translation>&amp;System-Datenquelle (%1 nicht beschreibbar)</translation>
    </message>
    <message>
        <source>The password is not saved: “Allow saving password” is not checked.</source>
        <translation>Das Kennwort wird nicht gespeichert: „Speichern des Kennworts zulassen“ ist nicht aktiviert.</translation>
    </message>
    <message>
        <source>The password is saved in the file, which is then made readable by its owner alone.</source>
        <translation>Das Kennwort wird in der Datei gespeichert, die danach nur noch ihr Eigentümer lesen kann.</translation>
    </message>
</context>
<context>
    <name>SingleDialogs</name>
    <message>
        <source>The connection string in %1 cannot be read: %2</source>
        <translation>Die Verbindungszeichenfolge in %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Die Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Do you want to overwrite it with these settings?</source>
        <translation>Möchten Sie die Datei mit diesen Einstellungen überschreiben?</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Über&amp;schreiben</translation>
    </message>
</context>
<context>
    <name>StandardInput</name>
    <message>
        <source>Standard input is closed.</source>
        <translation>Die Standardeingabe ist geschlossen.</translation>
    </message>
    <message>
        <source>Standard input is empty.</source>
        <translation>Die Standardeingabe ist leer.</translation>
    </message>
    <message>
        <source>Standard input holds a NUL character, which cannot be passed on.</source>
        <translation>Die Standardeingabe enthält ein NUL-Zeichen, das nicht weitergegeben werden kann.</translation>
    </message>
    <message>
        <source>Standard input is not UTF-8 text.</source>
        <translation>Die Standardeingabe ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>Standard input holds more than one line; it must hold the one line alone.</source>
        <translation>Die Standardeingabe enthält mehr als eine Zeile; sie darf nur diese eine Zeile enthalten.</translation>
    </message>
    <message>
        <source>Standard input has no line end within its first %1 bytes.</source>
        <translation>Die Standardeingabe hat innerhalb ihrer ersten %1 Bytes kein Zeilenende.</translation>
    </message>
    <message>
        <source>Standard input holds more than %1 bytes.</source>
        <translation>Die Standardeingabe enthält mehr als %1 Bytes.</translation>
    </message>
</context>
<context>
    <name>TConnEditForm</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source> Source of Connection </source>
        <translation> Verbindungsquelle </translation>
    </message>
    <message>
        <source>Use Data &amp;Link File</source>
        <translation>Daten&amp;verknüpfungsdatei</translation>
    </message>
    <message>
        <source>Data link file</source>
        <translation>Datenverknüpfungsdatei</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Use &amp;Connection String</source>
        <translation>Verbindungs&amp;zeichenfolge</translation>
    </message>
    <message>
        <source>Connection string</source>
        <translation>Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>B&amp;uild...</source>
        <translation>&amp;Erstellen...</translation>
    </message>
    <message>
        <source>The name of the data-link file “%1” is not valid UTF-8, so a connection string cannot name it. Rename the file, or choose another</source>
        <translation>Der Name der Datenverknüpfungsdatei „%1“ ist kein gültiges UTF-8, daher kann eine Verbindungszeichenfolge ihn nicht angeben. Benennen Sie die Datei um, oder wählen Sie eine andere</translation>
    </message>
</context>
<context>
    <name>TDatabase</name>
    <message>
        <source>Quorlin database connection string builder</source>
        <translation>Quorlin – Datenbank-Verbindungszeichenfolgen erstellen</translation>
    </message>
    <message>
        <source>Banner: Database, Connection string builder</source>
        <translation>Banner: Datenbank, Verbindungszeichenfolgen erstellen</translation>
    </message>
    <message>
        <source>Built connection string</source>
        <translation>Erstellte Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>Build database connection string</source>
        <translation>Verbindungszeichenfolge erstellen</translation>
    </message>
</context>
<context>
    <name>TestCommand</name>
    <message>
        <source>Test connection succeeded.</source>
        <translation>Der Verbindungstest war erfolgreich.</translation>
    </message>
    <message>
        <source>Test connection failed: %1</source>
        <translation>Der Verbindungstest ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Test connection failed [SQLSTATE %1]: %2</source>
        <translation>Der Verbindungstest ist fehlgeschlagen [SQLSTATE %1]: %2</translation>
    </message>
    <message>
        <source>[SQLSTATE %1] %2</source>
        <translation>[SQLSTATE %1] %2</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <translation>Meldung des Treibers: %1</translation>
    </message>
    <message>
        <source>open and close one connection and print the verdict,
and on a success what the connection was; --json prints
one JSON object instead, for scripts;
--password-stdin reads the password from standard input,
so that it is not on the command line; the input must hold
that one line alone, and a second line is refused;
the login timeout is 15 seconds unless given</source>
        <translation>eine Verbindung öffnen und schließen und das Ergebnis
ausgeben, bei Erfolg auch, was die Verbindung war; --json
gibt stattdessen ein JSON-Objekt für Skripte aus;
--password-stdin liest das Kennwort von der
Standardeingabe, damit es nicht auf der Befehlszeile steht;
die Eingabe muss genau diese eine Zeile enthalten, eine
zweite Zeile wird abgelehnt; das Anmeldezeitlimit beträgt
15 Sekunden, wenn nicht angegeben</translation>
    </message>
</context>
<context>
    <name>datalinks</name>
    <message>
        <source>A keyword cannot contain a brace.</source>
        <translation>Ein Schlüsselwort darf keine geschweifte Klammer enthalten.</translation>
    </message>
    <message>
        <source>A keyword must be followed by &apos;=&apos;.</source>
        <translation>Auf ein Schlüsselwort muss „=“ folgen.</translation>
    </message>
    <message>
        <source>A value has no keyword.</source>
        <translation>Ein Wert hat kein Schlüsselwort.</translation>
    </message>
    <message>
        <source>A braced value has no closing &apos;}&apos;.</source>
        <translation>Einem Wert in geschweiften Klammern fehlt die schließende „}“.</translation>
    </message>
    <message>
        <source>Only &apos;;&apos; may follow a braced value.</source>
        <translation>Auf einen Wert in geschweiften Klammern darf nur „;“ folgen.</translation>
    </message>
    <message>
        <source>A quoted value has no closing quote.</source>
        <translation>Einem Wert in Anführungszeichen fehlt das schließende Anführungszeichen.</translation>
    </message>
    <message>
        <source>Only &apos;;&apos; may follow a quoted value.</source>
        <translation>Auf einen Wert in Anführungszeichen darf nur „;“ folgen.</translation>
    </message>
    <message>
        <source>psqlODBC cannot receive this value: it needs braces and contains &apos;}&apos;.</source>
        <translation>psqlODBC kann diesen Wert nicht empfangen: Er braucht geschweifte Klammern und enthält „}“.</translation>
    </message>
    <message>
        <source>psqlODBC keeps braces in this value, so a value that contains &apos;;&apos; or starts with &apos;{&apos; cannot be sent.</source>
        <translation>psqlODBC behält die geschweiften Klammern in diesem Wert, daher kann ein Wert, der „;“ enthält oder mit „{“ beginnt, nicht gesendet werden.</translation>
    </message>
    <message>
        <source>MariaDB Connector/ODBC trims blanks around values, so this value would lose its leading or trailing blanks.</source>
        <translation>MariaDB Connector/ODBC entfernt Leerzeichen um Werte, daher würde dieser Wert seine führenden oder abschließenden Leerzeichen verlieren.</translation>
    </message>
    <message>
        <source>The SQLite ODBC driver does not read braces, so a value cannot contain &apos;;&apos;.</source>
        <translation>Der SQLite-ODBC-Treiber liest keine geschweiften Klammern, daher darf ein Wert kein „;“ enthalten.</translation>
    </message>
    <message>
        <source>FreeTDS ends a braced value at the first &apos;};&apos;, which this value contains.</source>
        <translation>FreeTDS beendet einen Wert in geschweiften Klammern beim ersten „};“, und dieser Wert enthält es.</translation>
    </message>
    <message>
        <source>This keyword cannot be written in an ODBC connection string.</source>
        <translation>Dieses Schlüsselwort kann nicht in eine ODBC-Verbindungszeichenfolge geschrieben werden.</translation>
    </message>
    <message>
        <source>A NUL character or a broken UTF-16 sequence cannot be passed to an ODBC driver.</source>
        <translation>Ein NUL-Zeichen oder eine fehlerhafte UTF-16-Folge kann nicht an einen ODBC-Treiber übergeben werden.</translation>
    </message>
    <message>
        <source>The data-link file “%1” holds a string that cannot be read: %2</source>
        <translation>Die Datenverknüpfungsdatei „%1“ enthält eine Zeichenfolge, die nicht gelesen werden kann: %2</translation>
    </message>
    <message>
        <source>The connection test stopped unexpectedly: the driver crashed, or the test was killed.</source>
        <translation>Der Verbindungstest wurde unerwartet beendet: Der Treiber ist abgestürzt, oder der Test wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The data-link file “%1” %2</source>
        <translation>Die Datenverknüpfungsdatei „%1“ %2</translation>
    </message>
    <message>
        <source>is larger than 1 MB.</source>
        <translation>ist größer als 1 MB.</translation>
    </message>
    <message>
        <source>is empty.</source>
        <translation>ist leer.</translation>
    </message>
    <message>
        <source>is not in UTF-16LE: it lacks the byte-order mark.</source>
        <translation>ist nicht in UTF-16LE: Ihr fehlt die Byte-Reihenfolge-Markierung.</translation>
    </message>
    <message>
        <source>is cut short: it has an odd number of bytes.</source>
        <translation>ist unvollständig: Sie hat eine ungerade Anzahl von Bytes.</translation>
    </message>
    <message>
        <source>holds invalid UTF-16 text.</source>
        <translation>enthält ungültigen UTF-16-Text.</translation>
    </message>
    <message>
        <source>does not start with the line [oledb].</source>
        <translation>beginnt nicht mit der Zeile [oledb].</translation>
    </message>
    <message>
        <source>is cut short: the comment line after [oledb] is missing.</source>
        <translation>ist unvollständig: Die Kommentarzeile nach [oledb] fehlt.</translation>
    </message>
    <message>
        <source>The data-link file “%1” cannot be opened: %2</source>
        <translation>Die Datenverknüpfungsdatei „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>is not a regular file.</source>
        <translation>ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The data-link file “%1” cannot be read: %2</source>
        <translation>Die Datenverknüpfungsdatei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The data-link file “%1” cannot be written: %2</source>
        <translation>Die Datenverknüpfungsdatei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The data-link file “%1” already exists.</source>
        <translation>Die Datenverknüpfungsdatei „%1“ ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>No driver library is named.</source>
        <translation>Es ist keine Treiberbibliothek angegeben.</translation>
    </message>
    <message>
        <source>The driver library cannot be read.</source>
        <translation>Die Treiberbibliothek kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The driver library is not installed.</source>
        <translation>Die Treiberbibliothek ist nicht installiert.</translation>
    </message>
    <message>
        <source>Extended Properties is not an ODBC connection string (%1); it is kept as it is.</source>
        <translation>Extended Properties ist keine ODBC-Verbindungszeichenfolge (%1); der Wert bleibt unverändert.</translation>
    </message>
    <message>
        <source>.NET connection string</source>
        <translation>.NET-Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>The keys do not tell which .NET provider the string is for (Npgsql, MySqlConnector, SqlClient or Microsoft.Data.Sqlite).</source>
        <translation>Die Schlüssel verraten nicht, für welchen .NET-Provider die Zeichenfolge ist (Npgsql, MySqlConnector, SqlClient oder Microsoft.Data.Sqlite).</translation>
    </message>
    <message>
        <source>%1 needs to know which database it is for.</source>
        <translation>%1 muss wissen, für welche Datenbank sie ist.</translation>
    </message>
    <message>
        <source>Host %1</source>
        <translation>Host %1</translation>
    </message>
    <message>
        <source>MySqlConnector takes one port for all its servers, and no &apos;,&apos; in a server&apos;s name.</source>
        <translation>MySqlConnector nimmt einen Port für alle Server und kein „,“ im Namen eines Servers.</translation>
    </message>
    <message>
        <source>Host 1</source>
        <translation>Host 1</translation>
    </message>
    <message>
        <source>SqlClient reads &apos;,&apos; in a server name as the start of its port.</source>
        <translation>SqlClient liest „,“ in einem Servernamen als Beginn des Ports.</translation>
    </message>
    <message>
        <source>SQLite has no server.</source>
        <translation>SQLite hat keinen Server.</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>SQLite has no users.</source>
        <translation>SQLite hat keine Benutzer.</translation>
    </message>
    <message>
        <source>JDBC URL</source>
        <translation>JDBC-URL</translation>
    </message>
    <message>
        <source>A JDBC URL takes the user and password as parameters (?user=...&amp;password=...), not before the host.</source>
        <translation>Eine JDBC-URL nimmt Benutzer und Kennwort als Parameter (?user=...&amp;password=...), nicht vor dem Host.</translation>
    </message>
    <message>
        <source>The database name holds a broken percent-encoding.</source>
        <translation>Der Datenbankname enthält eine fehlerhafte Prozent-Kodierung.</translation>
    </message>
    <message>
        <source>This JDBC URL needs // and a host after its prefix.</source>
        <translation>Diese JDBC-URL braucht // und einen Host nach ihrem Präfix.</translation>
    </message>
    <message>
        <source>Each property must have the form key=value.</source>
        <translation>Jede Eigenschaft muss die Form Schlüssel=Wert haben.</translation>
    </message>
    <message>
        <source>A value in braces has no closing brace.</source>
        <translation>Einem Wert in geschweiften Klammern fehlt die schließende Klammer.</translation>
    </message>
    <message>
        <source>A value in braces must be followed by &apos;;&apos;.</source>
        <translation>Auf einen Wert in geschweiften Klammern muss „;“ folgen.</translation>
    </message>
    <message>
        <source>%1 can only name a host by its name or address, not a socket folder or a name with other characters.</source>
        <translation>%1 kann einen Host nur über seinen Namen oder seine Adresse angeben, nicht über einen Socket-Ordner oder einen Namen mit anderen Zeichen.</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver ends the database name at &apos;?&apos;.</source>
        <translation>Der JDBC-Treiber von MariaDB beendet den Datenbanknamen bei „?“.</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver ends a value at &apos;&amp;&apos;.</source>
        <translation>Der JDBC-Treiber von MariaDB beendet einen Wert bei „&amp;“.</translation>
    </message>
    <message>
        <source>A value at the end of a URL would lose its trailing blanks when pasted.</source>
        <translation>Ein Wert am Ende einer URL würde beim Einfügen seine abschließenden Leerzeichen verlieren.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver takes no password.</source>
        <translation>Der SQLite-JDBC-Treiber nimmt kein Kennwort.</translation>
    </message>
    <message>
        <source>A file name that ends in a blank would lose it at the end of a URL.</source>
        <translation>Ein Dateiname, der auf ein Leerzeichen endet, würde es am Ende einer URL verlieren.</translation>
    </message>
    <message>
        <source>A SQL Server JDBC URL starts with jdbc:sqlserver://.</source>
        <translation>Eine JDBC-URL für SQL Server beginnt mit jdbc:sqlserver://.</translation>
    </message>
    <message>
        <source>This is not a JDBC URL for PostgreSQL, MariaDB, MySQL, SQL Server or SQLite.</source>
        <translation>Dies ist keine JDBC-URL für PostgreSQL, MariaDB, MySQL, SQL Server oder SQLite.</translation>
    </message>
    <message>
        <source>A JDBC URL needs to know which database it is for.</source>
        <translation>Eine JDBC-URL muss wissen, für welche Datenbank sie ist.</translation>
    </message>
    <message>
        <source>libpq keyword/value string</source>
        <translation>libpq-Schlüsselwort/Wert-Zeichenfolge</translation>
    </message>
    <message>
        <source>Each setting must have the form keyword=value.</source>
        <translation>Jede Einstellung muss die Form Schlüsselwort=Wert haben.</translation>
    </message>
    <message>
        <source>A setting has no keyword.</source>
        <translation>Eine Einstellung hat kein Schlüsselwort.</translation>
    </message>
    <message>
        <source>“%1” is not a libpq keyword.</source>
        <translation>„%1“ ist kein libpq-Schlüsselwort.</translation>
    </message>
    <message>
        <source>The text holds no settings.</source>
        <translation>Der Text enthält keine Einstellungen.</translation>
    </message>
    <message>
        <source>%1 is for PostgreSQL only.</source>
        <translation>%1 gibt es nur für PostgreSQL.</translation>
    </message>
    <message>
        <source>libpq URI</source>
        <translation>libpq-URI</translation>
    </message>
    <message>
        <source>A libpq URI starts with postgresql:// or postgres://.</source>
        <translation>Eine libpq-URI beginnt mit postgresql:// oder postgres://.</translation>
    </message>
    <message>
        <source>%1 separates hosts with &apos;,&apos;, so a host name cannot contain one.</source>
        <translation>%1 trennt Hosts mit „,“, daher darf ein Hostname keines enthalten.</translation>
    </message>
    <message>
        <source>MySQL URI</source>
        <translation>MySQL-URI</translation>
    </message>
    <message>
        <source>A MySQL URI starts with mysql:// or mariadb://.</source>
        <translation>Eine MySQL-URI beginnt mit mysql:// oder mariadb://.</translation>
    </message>
    <message>
        <source>%1 is for MariaDB and MySQL only.</source>
        <translation>%1 gibt es nur für MariaDB und MySQL.</translation>
    </message>
    <message>
        <source>The driver and the driver manager would read this value differently.</source>
        <translation>Treiber und Treiber-Manager würden diesen Wert unterschiedlich lesen.</translation>
    </message>
    <message>
        <source>Only OLE DB strings for the ODBC provider (MSDASQL) can be read.</source>
        <translation>Nur OLE-DB-Zeichenfolgen für den ODBC-Provider (MSDASQL) können gelesen werden.</translation>
    </message>
    <message>
        <source>Extended Properties is not an ODBC connection string: %1</source>
        <translation>Extended Properties ist keine ODBC-Verbindungszeichenfolge: %1</translation>
    </message>
    <message>
        <source>ODBC connection string</source>
        <translation>ODBC-Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>The ODBC driver takes one server only.</source>
        <translation>Der ODBC-Treiber nimmt nur einen Server.</translation>
    </message>
    <message>
        <source>The ODBC driver takes no user name.</source>
        <translation>Der ODBC-Treiber nimmt keinen Benutzernamen.</translation>
    </message>
    <message>
        <source>The setting is given twice; the first one counts.</source>
        <translation>Die Einstellung ist zweimal angegeben; die erste gilt.</translation>
    </message>
    <message>
        <source>SQLAlchemy URL</source>
        <translation>SQLAlchemy-URL</translation>
    </message>
    <message>
        <source>The odbc_connect parameter is not an ODBC connection string: %1</source>
        <translation>Der Parameter odbc_connect ist keine ODBC-Verbindungszeichenfolge: %1</translation>
    </message>
    <message>
        <source>A SQLAlchemy URL starts with dialect+driver:// (for example postgresql+psycopg2://).</source>
        <translation>Eine SQLAlchemy-URL beginnt mit Dialekt+Treiber:// (zum Beispiel postgresql+psycopg2://).</translation>
    </message>
    <message>
        <source>SQLAlchemy&apos;s dialect “%1” is not one of PostgreSQL, MySQL, MariaDB, SQL Server or SQLite.</source>
        <translation>Der SQLAlchemy-Dialekt „%1“ ist weder PostgreSQL noch MySQL, MariaDB, SQL Server oder SQLite.</translation>
    </message>
    <message>
        <source>A SQLite URL has no host: sqlite:///relative.db or sqlite:////absolute.db.</source>
        <translation>Eine SQLite-URL hat keinen Host: sqlite:///relativ.db oder sqlite:////absolut.db.</translation>
    </message>
    <message>
        <source>A SQLAlchemy URL names one host; more go in the query.</source>
        <translation>Eine SQLAlchemy-URL nennt einen Host; weitere gehören in die Abfrage.</translation>
    </message>
    <message>
        <source>%1 cannot hold a file name with &apos;?&apos;.</source>
        <translation>%1 kann keinen Dateinamen mit „?“ enthalten.</translation>
    </message>
    <message>
        <source>SQLite takes no password.</source>
        <translation>SQLite nimmt kein Kennwort.</translation>
    </message>
    <message>
        <source>A database name that ends in a blank would lose it at the end of a URL.</source>
        <translation>Ein Datenbankname, der auf ein Leerzeichen endet, würde es am Ende einer URL verlieren.</translation>
    </message>
    <message>
        <source>%1 cannot hold a database name with &apos;?&apos;.</source>
        <translation>%1 kann keinen Datenbanknamen mit „?“ enthalten.</translation>
    </message>
    <message>
        <source>%1 can only name a host by its name or address.</source>
        <translation>%1 kann einen Host nur über seinen Namen oder seine Adresse angeben.</translation>
    </message>
    <message>
        <source>Nothing copied: a %1 cannot express these settings (%2).</source>
        <translation>Nichts kopiert: Eine %1 kann diese Einstellungen nicht ausdrücken (%2).</translation>
    </message>
    <message>
        <source>Copied as a %1.</source>
        <translation>Als %1 kopiert.</translation>
    </message>
    <message>
        <source>Copied as a %1, without what it cannot express: %2.</source>
        <translation>Als %1 kopiert, ohne das, was sie nicht ausdrücken kann: %2.</translation>
    </message>
    <message>
        <source>This looks like a %1, but it cannot be read at position %2: %3</source>
        <translation>Dies sieht wie eine %1 aus, kann aber an Position %2 nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>This looks like a %1, but it cannot be read: %2</source>
        <translation>Dies sieht wie eine %1 aus, kann aber nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Read from a %1.</source>
        <translation>Aus einer %1 gelesen.</translation>
    </message>
    <message>
        <source>Not carried over, having no place in the ODBC string: %1.</source>
        <translation>Nicht übernommen, da ohne Platz in der ODBC-Zeichenfolge: %1.</translation>
    </message>
    <message>
        <source>DSN comes first, so the driver manager connects through the data source and ignores this keyword; it is left out.</source>
        <translation>DSN steht zuerst, daher verbindet der Treiber-Manager über die Datenquelle und ignoriert dieses Schlüsselwort; es wird weggelassen.</translation>
    </message>
    <message>
        <source>DRIVER or FILEDSN comes first, so the driver manager connects through the driver and ignores this keyword; it is left out.</source>
        <translation>DRIVER oder FILEDSN steht zuerst, daher verbindet der Treiber-Manager über den Treiber und ignoriert dieses Schlüsselwort; es wird weggelassen.</translation>
    </message>
    <message>
        <source>The database file “%1” does not exist: its folder “%2” does not exist.</source>
        <translation>Die Datenbankdatei „%1“ ist nicht vorhanden: Ihr Ordner „%2“ ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The database file “%1” does not exist.</source>
        <translation>Die Datenbankdatei „%1“ ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>(cut: %1 bytes in all)</source>
        <translation>(gekürzt: insgesamt %1 Bytes)</translation>
    </message>
    <message>
        <source>A data source needs a name.</source>
        <translation>Eine Datenquelle braucht einen Namen.</translation>
    </message>
    <message>
        <source>A data source&apos;s name cannot begin or end with a blank: odbc.ini drops them.</source>
        <translation>Der Name einer Datenquelle darf nicht mit einem Leerzeichen beginnen oder enden: odbc.ini verwirft sie.</translation>
    </message>
    <message>
        <source>A data source&apos;s name cannot hold a line break or another control character.</source>
        <translation>Der Name einer Datenquelle darf keinen Zeilenumbruch und kein anderes Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>“%1” is the name of a section that ODBC keeps for itself.</source>
        <translation>„%1“ ist der Name eines Abschnitts, den ODBC für sich selbst reserviert.</translation>
    </message>
    <message>
        <source>A data source&apos;s name can be at most %1 bytes long.</source>
        <translation>Der Name einer Datenquelle darf höchstens %1 Bytes lang sein.</translation>
    </message>
    <message>
        <source>A data source&apos;s name cannot contain any of [ ] { } ( ) , ; ? * = ! @ \.</source>
        <translation>Der Name einer Datenquelle darf keines der Zeichen [ ] { } ( ) , ; ? * = ! @ \ enthalten.</translation>
    </message>
    <message>
        <source>The keyword “%1” cannot be written in odbc.ini.</source>
        <translation>Das Schlüsselwort „%1“ kann nicht in odbc.ini geschrieben werden.</translation>
    </message>
    <message>
        <source>The value of %1 holds a line break or another control character, which odbc.ini cannot hold.</source>
        <translation>Der Wert von %1 enthält einen Zeilenumbruch oder ein anderes Steuerzeichen, das odbc.ini nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>The value of %1 begins or ends with a blank, which odbc.ini would drop.</source>
        <translation>Der Wert von %1 beginnt oder endet mit einem Leerzeichen, das odbc.ini verwerfen würde.</translation>
    </message>
    <message>
        <source>A data source is saved with its driver: choose one on the Provider tab.</source>
        <translation>Eine Datenquelle wird mit ihrem Treiber gespeichert: Wählen Sie einen auf der Registerkarte „Provider“.</translation>
    </message>
    <message>
        <source>The driver&apos;s name cannot be written in odbc.ini.</source>
        <translation>Der Name des Treibers kann nicht in odbc.ini geschrieben werden.</translation>
    </message>
    <message>
        <source>The provider reads &apos;,&apos;, &apos;:&apos; and blanks at the ends of a host name as its own.</source>
        <translation>Der Provider deutet „,“, „:“ und Leerzeichen am Anfang oder Ende eines Hostnamens als eigene Angaben.</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Provider</translation>
    </message>
    <message>
        <source>These keys alone do not say which .NET provider the string is for.</source>
        <translation>Diese Schlüssel allein verraten nicht, für welchen .NET-Provider die Zeichenfolge ist.</translation>
    </message>
    <message>
        <source>libpq cannot receive a NUL character.</source>
        <translation>libpq kann kein NUL-Zeichen empfangen.</translation>
    </message>
    <message>
        <source>The driver library cannot be loaded: %1</source>
        <translation>Die Treiberbibliothek kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>(The file is there, so it is probably built for another kind of machine.)</source>
        <translation>(Die Datei ist vorhanden, wurde also wahrscheinlich für eine andere Rechnerarchitektur erstellt.)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>sie ist nicht installiert</translation>
    </message>
    <message>
        <source>Its setup library %1 cannot be loaded (%2); connecting does not need it.</source>
        <translation>Die Setup-Bibliothek %1 dieses Treibers kann nicht geladen werden (%2); für die Verbindung wird sie nicht gebraucht.</translation>
    </message>
    <message>
        <source>The data-link file “%1” was deleted or moved after it was opened.</source>
        <translation>Die Datenverknüpfungsdatei „%1“ wurde nach dem Öffnen gelöscht oder verschoben.</translation>
    </message>
    <message>
        <source>The data-link file “%1” was changed on disk after it was opened.</source>
        <translation>Die Datenverknüpfungsdatei „%1“ wurde nach dem Öffnen auf dem Datenträger geändert.</translation>
    </message>
    <message>
        <source>unixODBC cannot read the file.</source>
        <translation>unixODBC kann die Datei nicht lesen.</translation>
    </message>
    <message>
        <source>unixODBC does not find %1 in the data source.</source>
        <translation>unixODBC findet %1 nicht in der Datenquelle.</translation>
    </message>
    <message>
        <source>unixODBC finds %1 in the data source, where %2 was written.</source>
        <translation>unixODBC findet %1 in der Datenquelle, wo %2 geschrieben wurde.</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>unixODBC reads another value of %1 than was written.</source>
        <translation>unixODBC liest für %1 einen anderen Wert, als geschrieben wurde.</translation>
    </message>
    <message>
        <source>A system data source is read by every user, so it cannot hold a password (%1): save the password in a user data source, or leave it out.</source>
        <translation>Eine System-Datenquelle wird von jedem Benutzer gelesen, daher darf sie kein Kennwort enthalten (%1): Speichern Sie das Kennwort in einer Benutzer-Datenquelle, oder lassen Sie es weg.</translation>
    </message>
    <message>
        <source>The data source was not saved: %1</source>
        <translation>Die Datenquelle wurde nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>The data source was not saved in %1, which was left as it was: %2</source>
        <translation>Die Datenquelle wurde nicht in %1 gespeichert; die Datei blieb unverändert: %2</translation>
    </message>
    <message>
        <source>The data source was written to %1, and the old file put back, because unixODBC does not read it back as written: %2</source>
        <translation>Die Datenquelle wurde in %1 geschrieben und die alte Datei wiederhergestellt, weil unixODBC sie nicht so zurückliest, wie sie geschrieben wurde: %2</translation>
    </message>
    <message>
        <source>The data source was written to %1, but unixODBC does not read it back as written: %2 Putting the old file back failed too: %3</source>
        <translation>Die Datenquelle wurde in %1 geschrieben, aber unixODBC liest sie nicht so zurück, wie sie geschrieben wurde: %2 Auch das Wiederherstellen der alten Datei ist fehlgeschlagen: %3</translation>
    </message>
    <message>
        <source>There are %1 ports for %2 hosts.</source>
        <translation>Es gibt %1 Ports für %2 Hosts.</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver reads settings after a &apos;?&apos; in the file name, so it would open another file.</source>
        <translation>Der SQLite-JDBC-Treiber liest nach einem „?“ im Dateinamen Einstellungen, daher würde er eine andere Datei öffnen.</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver reads a file name that starts with &quot;file:&quot; or &quot;:resource:&quot; as a URI or a resource, so it would open another file.</source>
        <translation>Der SQLite-JDBC-Treiber liest einen Dateinamen, der mit „file:“ oder „:resource:“ beginnt, als URI oder Ressource, daher würde er eine andere Datei öffnen.</translation>
    </message>
    <message>
        <source>SQLAlchemy cannot take hosts written as host:port in the query beside a port given apart.</source>
        <translation>SQLAlchemy kann in der Abfrage keine als Host:Port geschriebenen Hosts neben einem gesondert angegebenen Port annehmen.</translation>
    </message>
    <message>
        <source>A SQLAlchemy URL for %1 names one host only.</source>
        <translation>Eine SQLAlchemy-URL für %1 nennt nur einen Host.</translation>
    </message>
    <message>
        <source>A SQLAlchemy URL&apos;s query names the port more than once.</source>
        <translation>Die Abfrage einer SQLAlchemy-URL nennt den Port mehr als einmal.</translation>
    </message>
    <message>
        <source>The driver library %1 is not a regular file (it may be a named pipe or a device), so it was not loaded.</source>
        <translation>Die Treiberbibliothek %1 ist keine reguläre Datei (vielleicht eine benannte Pipe oder ein Gerät), daher wurde sie nicht geladen.</translation>
    </message>
    <message>
        <source>Loading it stopped the check: it crashed (%1).</source>
        <translation>Beim Laden brach die Prüfung ab: Die Bibliothek ist abgestürzt (%1).</translation>
    </message>
    <message numerus="yes">
        <source>Loading it stopped the check: it did not finish within %n second(s).</source>
        <translation>
            <numerusform>Beim Laden brach die Prüfung ab: Das Laden dauerte länger als %n Sekunde.</numerusform>
            <numerusform>Beim Laden brach die Prüfung ab: Das Laden dauerte länger als %n Sekunden.</numerusform>
        </translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it crashed (%1)</source>
        <translation>sie ist abgestürzt (%1)</translation>
    </message>
    <message>
        <source>it did not finish loading in time</source>
        <translation>sie wurde nicht rechtzeitig fertig geladen</translation>
    </message>
    <message>
        <source>The driver list %1 is not a regular file (it may be a named pipe or a device), so it was not read.</source>
        <translation>Die Treiberliste %1 ist keine reguläre Datei (vielleicht eine benannte Pipe oder ein Gerät), daher wurde sie nicht gelesen.</translation>
    </message>
    <message>
        <source>The driver list %1 is larger than %2 bytes, far more than any driver list, so it was not read.</source>
        <translation>Die Treiberliste %1 ist größer als %2 Bytes, weit mehr als jede Treiberliste, daher wurde sie nicht gelesen.</translation>
    </message>
    <message>
        <source>The driver list %1 cannot be read: %2</source>
        <translation>Die Treiberliste %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>unixODBC ignores the whole driver list %1: line %2, before the first section, is not blank, a comment or a section header at the start of the line.</source>
        <translation>unixODBC ignoriert die gesamte Treiberliste %1: Zeile %2 vor dem ersten Abschnitt ist weder leer noch ein Kommentar noch ein Abschnittskopf am Zeilenanfang.</translation>
    </message>
    <message>
        <source>unixODBC&apos;s configuration file %1 is not a regular file (it may be a named pipe or a device), so unixODBC would wait on it for ever; it was not asked.</source>
        <translation>Die Konfigurationsdatei %1 von unixODBC ist keine reguläre Datei (vielleicht eine benannte Pipe oder ein Gerät), daher würde unixODBC endlos darauf warten; unixODBC wurde nicht gefragt.</translation>
    </message>
    <message>
        <source>“%1” cannot be written as the name of a section of odbc.ini.</source>
        <translation>„%1“ kann nicht als Name eines Abschnitts von odbc.ini geschrieben werden.</translation>
    </message>
    <message>
        <source>The name “%1” is too long for a section of odbc.ini.</source>
        <translation>Der Name „%1“ ist zu lang für einen Abschnitt von odbc.ini.</translation>
    </message>
    <message>
        <source>The key %1 is given twice; unixODBC would read only the first.</source>
        <translation>Der Schlüssel %1 ist zweimal angegeben; unixODBC würde nur den ersten lesen.</translation>
    </message>
    <message>
        <source>Line %1 is longer than unixODBC reads in one piece (%2 bytes), next to or inside the section to replace, so it cannot be replaced exactly. Shorten that line by hand first.</source>
        <translation>Zeile %1 neben oder in dem zu ersetzenden Abschnitt ist länger, als unixODBC in einem Stück liest (%2 Bytes), daher kann der Abschnitt nicht exakt ersetzt werden. Kürzen Sie diese Zeile zuerst von Hand.</translation>
    </message>
    <message>
        <source>“%1” cannot be written as a key of odbc.ini.</source>
        <translation>„%1“ kann nicht als Schlüssel von odbc.ini geschrieben werden.</translation>
    </message>
    <message>
        <source>The value of %1 holds a line break, which odbc.ini cannot hold.</source>
        <translation>Der Wert von %1 enthält einen Zeilenumbruch, den odbc.ini nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>The value of %1 is too long for odbc.ini: unixODBC reads at most %2 bytes of a line, and this line would have %3.</source>
        <translation>Der Wert von %1 ist zu lang für odbc.ini: unixODBC liest höchstens %2 Bytes einer Zeile, und diese Zeile hätte %3.</translation>
    </message>
    <message>
        <source>unixODBC cannot read this file: line %1 stands before the first section and is neither blank nor a comment, so it reads no data source from it. Correct that line by hand first.</source>
        <translation>unixODBC kann diese Datei nicht lesen: Zeile %1 steht vor dem ersten Abschnitt und ist weder leer noch ein Kommentar, daher liest unixODBC keine Datenquelle daraus. Korrigieren Sie diese Zeile zuerst von Hand.</translation>
    </message>
    <message>
        <source>With the new name, line %1 (the section&apos;s header) would be longer than unixODBC reads in one piece (%2 bytes).</source>
        <translation>Mit dem neuen Namen wäre Zeile %1 (der Kopf des Abschnitts) länger, als unixODBC in einem Stück liest (%2 Bytes).</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>%1 is not a list of libpq parameters (name=value …), so this setting cannot be added to it.</source>
        <translation>%1 ist keine Liste von libpq-Parametern (Name=Wert …), daher kann diese Einstellung nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Server: %1</translation>
    </message>
    <message>
        <source>Driver: %1</source>
        <translation>Treiber: %1</translation>
    </message>
    <message>
        <source>Database: %1</source>
        <translation>Datenbank: %1</translation>
    </message>
    <message>
        <source>User: %1</source>
        <translation>Benutzer: %1</translation>
    </message>
    <message>
        <source>Encryption: TLS</source>
        <translation>Verschlüsselung: TLS</translation>
    </message>
    <message>
        <source>Encryption: TLS, %1</source>
        <translation>Verschlüsselung: TLS, %1</translation>
    </message>
    <message>
        <source>Server certificate: verified</source>
        <translation>Serverzertifikat: geprüft</translation>
    </message>
    <message>
        <source>Server certificate: not verified</source>
        <translation>Serverzertifikat: nicht geprüft</translation>
    </message>
    <message>
        <source>Encryption: none</source>
        <translation>Verschlüsselung: keine</translation>
    </message>
    <message>
        <source>Encryption: unknown (the driver does not say)</source>
        <translation>Verschlüsselung: unbekannt (der Treiber sagt es nicht)</translation>
    </message>
    <message>
        <source>Log-on took %1 ms</source>
        <translation>Die Anmeldung dauerte %1 ms</translation>
    </message>
    <message>
        <source>[SQLSTATE %1] %2</source>
        <translation>[SQLSTATE %1] %2</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <translation>Der Treiber meldete: %1</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>“%1” port %2</source>
        <translation>„%1“ Port %2</translation>
    </message>
    <message>
        <source>The server&apos;s host name does not resolve to an address. Check its spelling, or give its IP address.</source>
        <translation>Der Hostname des Servers lässt sich nicht in eine Adresse auflösen. Prüfen Sie die Schreibweise, oder geben Sie seine IP-Adresse an.</translation>
    </message>
    <message>
        <source>The host name “%1” does not resolve to an address. Check its spelling, or give the server&apos;s IP address.</source>
        <translation>Der Hostname „%1“ lässt sich nicht in eine Adresse auflösen. Prüfen Sie die Schreibweise, oder geben Sie die IP-Adresse des Servers an.</translation>
    </message>
    <message>
        <source>Nothing accepts connections at that server and port. Check that the server runs and listens on that port, and that the port is the right one.</source>
        <translation>An diesem Server und Port nimmt nichts Verbindungen an. Prüfen Sie, ob der Server läuft und an diesem Port lauscht und ob es der richtige Port ist.</translation>
    </message>
    <message>
        <source>Nothing accepts connections at %1. Check that the server runs and listens on that port, and that the port is the right one.</source>
        <translation>An %1 nimmt nichts Verbindungen an. Prüfen Sie, ob der Server läuft und an diesem Port lauscht und ob es der richtige Port ist.</translation>
    </message>
    <message>
        <source>The server did not answer within the login timeout. Check the host and port, and any firewall between; a busy server may need a longer timeout.</source>
        <translation>Der Server hat nicht innerhalb des Anmeldezeitlimits geantwortet. Prüfen Sie Host und Port sowie jede Firewall dazwischen; ein ausgelasteter Server braucht vielleicht ein längeres Zeitlimit.</translation>
    </message>
    <message>
        <source>%1 did not answer within the login timeout. Check the host and port, and any firewall between; a busy server may need a longer timeout.</source>
        <translation>%1 hat nicht innerhalb des Anmeldezeitlimits geantwortet. Prüfen Sie Host und Port sowie jede Firewall dazwischen; ein ausgelasteter Server braucht vielleicht ein längeres Zeitlimit.</translation>
    </message>
    <message>
        <source>Something answers at that server and port, but not as this driver&apos;s server does. Check the port: it may belong to another service.</source>
        <translation>An diesem Server und Port antwortet etwas, aber nicht wie der Server dieses Treibers. Prüfen Sie den Port: Er gehört vielleicht zu einem anderen Dienst.</translation>
    </message>
    <message>
        <source>Something answers at %1, but not as this driver&apos;s server does. Check the port: it may belong to another service.</source>
        <translation>An %1 antwortet etwas, aber nicht wie der Server dieses Treibers. Prüfen Sie den Port: Er gehört vielleicht zu einem anderen Dienst.</translation>
    </message>
    <message>
        <source>The TLS connection to the server failed.</source>
        <translation>Die TLS-Verbindung zum Server ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Check the TLS settings against the server&apos;s: the mode, the CA certificate and the host name.</source>
        <translation>Vergleichen Sie die TLS-Einstellungen mit denen des Servers: den Modus, das CA-Zertifikat und den Hostnamen.</translation>
    </message>
    <message>
        <source>The server refused the user name or the password. Check both, and that this user may log on from this computer.</source>
        <translation>Der Server hat den Benutzernamen oder das Kennwort abgelehnt. Prüfen Sie beide und ob sich dieser Benutzer von diesem Computer aus anmelden darf.</translation>
    </message>
    <message>
        <source>The database does not exist on this server, or this user may not use it. Check its name, or choose another.</source>
        <translation>Die Datenbank gibt es auf diesem Server nicht, oder dieser Benutzer darf sie nicht verwenden. Prüfen Sie ihren Namen, oder wählen Sie eine andere.</translation>
    </message>
    <message>
        <source>The database “%1” does not exist on this server, or this user may not use it. Check its name, or choose another.</source>
        <translation>Die Datenbank „%1“ gibt es auf diesem Server nicht, oder dieser Benutzer darf sie nicht verwenden. Prüfen Sie ihren Namen, oder wählen Sie eine andere.</translation>
    </message>
    <message>
        <source>MySQL&apos;s JDBC URL is read in its plain form, jdbc:mysql://hosts/database?properties.</source>
        <translation>MySQLs JDBC-URL wird in seiner einfachen Form gelesen, jdbc:mysql://hosts/database?properties.</translation>
    </message>
    <message>
        <source>User names given per host cannot be carried; give one before all the hosts.</source>
        <translation>Benutzernamen je Host können nicht übernommen werden; geben Sie einen vor allen Hosts an.</translation>
    </message>
    <message>
        <source>The user is named both before the hosts and in the query; only one can be carried.</source>
        <translation>Der Benutzer steht sowohl vor den Hosts als auch in der Abfrage; nur eine Angabe kann übernommen werden.</translation>
    </message>
    <message>
        <source>SQL Server&apos;s JDBC driver reads no [address] in its URL; an IPv6 address goes in serverName=….</source>
        <translation>Der JDBC-Treiber von SQL Server liest keine [Adresse] in seiner URL; eine IPv6-Adresse gehört in serverName=….</translation>
    </message>
    <message>
        <source>A &apos;#&apos; must be written %23 in a MySQL URI.</source>
        <translation>Ein „#“ muss in einer MySQL-URI als %23 geschrieben werden.</translation>
    </message>
    <message>
        <source>An &apos;@&apos; in the user name or password must be written %40.</source>
        <translation>Ein „@“ im Benutzernamen oder Kennwort muss als %40 geschrieben werden.</translation>
    </message>
    <message>
        <source>The odbc_connect parameter names a driver for %1, but SQLAlchemy&apos;s mssql dialect works only with SQL Server.</source>
        <translation>Der Parameter odbc_connect nennt einen Treiber für %1, aber der mssql-Dialekt von SQLAlchemy arbeitet nur mit SQL Server.</translation>
    </message>
    <message>
        <source>Warning: a %1 would connect less safely than these settings, without %2. It is copied only when you confirm.</source>
        <translation>Warnung: %1 würde weniger sicher verbinden als diese Einstellungen, ohne %2. Kopiert wird erst nach Ihrer Bestätigung.</translation>
    </message>
    <message>
        <source>Copy as</source>
        <translation>Kopieren als</translation>
    </message>
    <message>
        <source>The copied text would connect less safely than these settings, without: %1.

Copy it all the same?</source>
        <translation>Der kopierte Text würde weniger sicher verbinden als diese Einstellungen, ohne: %1.

Trotzdem kopieren?</translation>
    </message>
    <message>
        <source>Only a TCP connection can be carried: a named pipe (np:), shared memory (lpc:) or the administrator&apos;s connection (admin:) cannot.</source>
        <translation>Nur eine TCP-Verbindung lässt sich übertragen: eine Named Pipe (np:), gemeinsamer Speicher (lpc:) oder die Administratorverbindung (admin:) nicht.</translation>
    </message>
    <message>
        <source>%1 takes no key %2.</source>
        <translation>%1 kennt keinen Schlüssel %2.</translation>
    </message>
    <message>
        <source>.NET connection string (Npgsql)</source>
        <translation>.NET-Verbindungszeichenfolge (Npgsql)</translation>
    </message>
    <message>
        <source>.NET connection string (MySqlConnector)</source>
        <translation>.NET-Verbindungszeichenfolge (MySqlConnector)</translation>
    </message>
    <message>
        <source>.NET connection string (SqlClient)</source>
        <translation>.NET-Verbindungszeichenfolge (SqlClient)</translation>
    </message>
    <message>
        <source>.NET connection string (Microsoft.Data.Sqlite)</source>
        <translation>.NET-Verbindungszeichenfolge (Microsoft.Data.Sqlite)</translation>
    </message>
    <message>
        <source>SqlClient reads a server name that starts with tcp:, np:, lpc: or admin: as a protocol and a name.</source>
        <translation>SqlClient liest einen Servernamen, der mit tcp:, np:, lpc: oder admin: beginnt, als Protokoll und Namen.</translation>
    </message>
    <message>
        <source>SqlClient drops the blanks at the ends of a server name.</source>
        <translation>SqlClient entfernt die Leerzeichen an den Enden eines Servernamens.</translation>
    </message>
    <message>
        <source>%1 is for %2 only.</source>
        <translation>%1 ist nur für %2.</translation>
    </message>
    <message>
        <source>A setting of the SQLite JDBC driver has no name.</source>
        <translation>Eine Einstellung des SQLite-JDBC-Treibers hat keinen Namen.</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver needs a value for its setting %1.</source>
        <translation>Der SQLite-JDBC-Treiber braucht einen Wert für seine Einstellung %1.</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver cannot read this value from a URL: it ends a value at &apos;&amp;&apos; or &apos;=&apos;, trims its blanks and refuses an empty one.</source>
        <translation>Der SQLite-JDBC-Treiber kann diesen Wert nicht aus einer URL lesen: Er beendet einen Wert bei &apos;&amp;&apos; oder &apos;=&apos;, entfernt seine Leerzeichen an den Enden und lehnt einen leeren ab.</translation>
    </message>
    <message>
        <source>%1 hands its hosts to libpq as a list separated by &apos;,&apos;, so a host name cannot contain one.</source>
        <translation>%1 übergibt seine Hosts an libpq als durch &apos;,&apos; getrennte Liste, daher darf ein Hostname keines enthalten.</translation>
    </message>
    <message>
        <source>A query parameter must have the form key=value.</source>
        <translation>Ein Abfrageparameter muss die Form Schlüssel=Wert haben.</translation>
    </message>
    <message>
        <source>A query parameter holds a broken percent-encoding.</source>
        <translation>Ein Abfrageparameter enthält eine fehlerhafte Prozent-Kodierung.</translation>
    </message>
    <message>
        <source>The PostgreSQL JDBC driver refuses a host list without a host.</source>
        <translation>Der PostgreSQL-JDBC-Treiber lehnt eine Hostliste ohne Host ab.</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver refuses a URL whose %1 is not a whole number.</source>
        <translation>Der JDBC-Treiber von MariaDB lehnt eine URL ab, deren %1 keine ganze Zahl ist.</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver refuses a URL whose %1 is not true, false, 1 or 0.</source>
        <translation>Der JDBC-Treiber von MariaDB lehnt eine URL ab, deren %1 nicht true, false, 1 oder 0 ist.</translation>
    </message>
    <message>
        <source>A &apos;:&apos; after the host must be followed by the port: MariaDB&apos;s JDBC driver refuses an empty one.</source>
        <translation>Auf einen „:“ nach dem Host muss der Port folgen: Der JDBC-Treiber von MariaDB lehnt einen leeren ab.</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver refuses an empty host in its list.</source>
        <translation>Der JDBC-Treiber von MariaDB lehnt einen leeren Host in seiner Liste ab.</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver takes an IPv6 address in brackets without a port as port 0: write its port after it, as [address]:3306.</source>
        <translation>Der JDBC-Treiber von MariaDB nimmt für eine IPv6-Adresse in eckigen Klammern ohne Port den Port 0: Schreiben Sie den Port dahinter, etwa [Adresse]:3306.</translation>
    </message>
    <message>
        <source>A &apos;:&apos; after the host must be followed by the port: the PostgreSQL JDBC driver refuses an empty one.</source>
        <translation>Auf einen „:“ nach dem Host muss der Port folgen: Der PostgreSQL-JDBC-Treiber lehnt einen leeren ab.</translation>
    </message>
    <message>
        <source>The PostgreSQL JDBC driver needs a &apos;/&apos; after the hosts, before the database.</source>
        <translation>Der PostgreSQL-JDBC-Treiber braucht ein „/“ nach den Hosts, vor der Datenbank.</translation>
    </message>
    <message>
        <source>The PostgreSQL JDBC driver refuses a database name with a &apos;/&apos;: write it %2F.</source>
        <translation>Der PostgreSQL-JDBC-Treiber lehnt einen Datenbanknamen mit „/“ ab: Schreiben Sie es als %2F.</translation>
    </message>
    <message>
        <source>libpq refuses an empty query parameter: an &apos;&amp;&apos; first, or two together.</source>
        <translation>libpq lehnt einen leeren Abfrageparameter ab: ein „&amp;“ am Anfang oder zwei hintereinander.</translation>
    </message>
    <message>
        <source>A query parameter holds a second &apos;=&apos;, which libpq refuses: write it %3D.</source>
        <translation>Ein Abfrageparameter enthält ein zweites „=“, das libpq ablehnt: Schreiben Sie es als %3D.</translation>
    </message>
    <message>
        <source>libpq reads a URI&apos;s scheme in lower case only: postgresql:// or postgres://.</source>
        <translation>libpq liest das Schema einer URI nur in Kleinbuchstaben: postgresql:// oder postgres://.</translation>
    </message>
    <message>
        <source>A &apos;:&apos; after the host must be followed by the port: SQLAlchemy refuses an empty one.</source>
        <translation>Auf einen „:“ nach dem Host muss der Port folgen: SQLAlchemy lehnt einen leeren ab.</translation>
    </message>
    <message>
        <source>SQLAlchemy&apos;s MySQL dialects take %1 as a number or a true/false value, and refuse this one.</source>
        <translation>Die MySQL-Dialekte von SQLAlchemy nehmen %1 als Zahl oder Wahrheitswert und lehnen diesen Wert ab.</translation>
    </message>
    <message>
        <source>%1 cannot hold a database name with &apos;@&apos; after a port or a password.</source>
        <translation>%1 kann nach einem Port oder Kennwort keinen Datenbanknamen mit „@“ enthalten.</translation>
    </message>
    <message>
        <source>SqlClient takes %1 as a whole number from %2 to %3.</source>
        <translation>SqlClient nimmt %1 als ganze Zahl von %2 bis %3.</translation>
    </message>
    <message>
        <source>SqlClient takes %1 as one of %2.</source>
        <translation>SqlClient nimmt für %1 einen der Werte %2.</translation>
    </message>
    <message>
        <source>PostgreSQL&apos;s driver</source>
        <translation>der PostgreSQL-Treiber</translation>
    </message>
    <message>
        <source>the SQLite driver</source>
        <translation>der SQLite-Treiber</translation>
    </message>
    <message>
        <source>the driver</source>
        <translation>der Treiber</translation>
    </message>
    <message>
        <source>%1: %2 does not know this keyword, and ignores it.</source>
        <translation>%1: %2 kennt dieses Schlüsselwort nicht und übergeht es.</translation>
    </message>
    <message>
        <source>%1: %2 does not know this keyword, and ignores it; did you mean %3?</source>
        <translation>%1: %2 kennt dieses Schlüsselwort nicht und übergeht es; meinten Sie %3?</translation>
    </message>
    <message>
        <source>“%1” is not a libpq keyword; did you mean %2?</source>
        <translation>„%1“ ist kein libpq-Schlüsselwort; meinten Sie %2?</translation>
    </message>
    <message>
        <source>JDBC URL (MySQL Connector/J)</source>
        <translation>JDBC-URL (MySQL Connector/J)</translation>
    </message>
    <message>
        <source>%1 connects over TCP only, not through a socket file.</source>
        <translation>%1 verbindet nur über TCP, nicht über eine Socket-Datei.</translation>
    </message>
</context>
<context>
    <name>datalinks::Collector</name>
    <message>
        <source>This keyword is given more than once with different values; the driver manager uses the last one, and the others are left out.</source>
        <translation>Dieses Schlüsselwort ist mehrfach mit unterschiedlichen Werten angegeben; der Treiber-Manager verwendet den letzten, die anderen werden weggelassen.</translation>
    </message>
</context>
<context>
    <name>datalinks::ConnectionTest</name>
    <message>
        <source>The value of %1 cannot be passed to this driver intact. %2</source>
        <translation>Der Wert von %1 kann nicht unverändert an diesen Treiber übergeben werden. %2</translation>
    </message>
    <message>
        <source>The connection test program “%1” cannot be started.</source>
        <translation>Das Verbindungstestprogramm „%1“ kann nicht gestartet werden.</translation>
    </message>
    <message numerus="yes">
        <source>The server did not answer within %n second(s).</source>
        <translation>
            <numerusform>Der Server hat nicht innerhalb von %n Sekunde geantwortet.</numerusform>
            <numerusform>Der Server hat nicht innerhalb von %n Sekunden geantwortet.</numerusform>
        </translation>
    </message>
    <message>
        <source>The connection test was cancelled.</source>
        <translation>Der Verbindungstest wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The connection string is %1 bytes long, more than the %2 bytes a connection test takes; nothing was tried.</source>
        <translation>Die Verbindungszeichenfolge ist %1 Bytes lang, mehr als die %2 Bytes, die ein Verbindungstest annimmt; es wurde nichts versucht.</translation>
    </message>
    <message>
        <source>The connection test cannot be started: %1</source>
        <translation>Der Verbindungstest kann nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The driver&apos;s own output:</source>
        <translation>Ausgabe des Treibers:</translation>
    </message>
    <message>
        <source>The driver ran out of memory: it used all the address space the test allows and was stopped.</source>
        <translation>Dem Treiber ging der Speicher aus: Er hat den gesamten Adressraum belegt, den der Test erlaubt, und wurde beendet.</translation>
    </message>
    <message>
        <source>The connection test gave an answer that could not be understood.</source>
        <translation>Der Verbindungstest lieferte eine Antwort, die nicht verstanden wurde.</translation>
    </message>
    <message>
        <source>The connection succeeded.</source>
        <translation>Die Verbindung war erfolgreich.</translation>
    </message>
    <message>
        <source>The connection was made, but the driver did not finish closing it.</source>
        <translation>Die Verbindung wurde hergestellt, aber der Treiber wurde mit dem Schließen nicht fertig.</translation>
    </message>
    <message>
        <source>The connection was made, but the driver crashed while closing it.</source>
        <translation>Die Verbindung wurde hergestellt, aber der Treiber ist beim Schließen abgestürzt.</translation>
    </message>
    <message>
        <source>The connection was made, but the driver failed while closing it (the test ended with exit code %1).</source>
        <translation>Die Verbindung wurde hergestellt, aber der Treiber ist beim Schließen gescheitert (der Test endete mit Rückgabewert %1).</translation>
    </message>
    <message>
        <source>A SQLite database is a single file: there is no list of databases to choose from.</source>
        <translation>Eine SQLite-Datenbank ist eine einzelne Datei: Es gibt keine Liste von Datenbanken zur Auswahl.</translation>
    </message>
</context>
<context>
    <name>datalinks::DriverKeywords</name>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>Read only</source>
        <translation>Nur lesen</translation>
    </message>
    <message>
        <source>Commands sent on connection</source>
        <translation>Beim Verbinden gesendete Befehle</translation>
    </message>
    <message>
        <source>libpq parameters</source>
        <translation>libpq-Parameter</translation>
    </message>
    <message>
        <source>TCP keepalive idle time (s)</source>
        <translation>TCP-Keepalive-Leerlaufzeit (s)</translation>
    </message>
    <message>
        <source>TCP keepalive interval (s)</source>
        <translation>TCP-Keepalive-Intervall (s)</translation>
    </message>
    <message>
        <source>Use declare/fetch cursors</source>
        <translation>Declare/Fetch-Cursor verwenden</translation>
    </message>
    <message>
        <source>Fetch max count</source>
        <translation>Höchstzahl je Abruf</translation>
    </message>
    <message>
        <source>Use server-side prepare</source>
        <translation>Serverseitiges Vorbereiten verwenden</translation>
    </message>
    <message>
        <source>Bools as char</source>
        <translation>Boolesche Werte als Zeichen</translation>
    </message>
    <message>
        <source>Text as LongVarChar</source>
        <translation>Text als LongVarChar</translation>
    </message>
    <message>
        <source>Max varchar size</source>
        <translation>Höchstgröße varchar</translation>
    </message>
    <message>
        <source>Max LongVarChar size</source>
        <translation>Höchstgröße LongVarChar</translation>
    </message>
    <message>
        <source>Show system tables</source>
        <translation>Systemtabellen zeigen</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Debug log</source>
        <translation>Debug-Protokoll</translation>
    </message>
    <message>
        <source>Communication log</source>
        <translation>Kommunikationsprotokoll</translation>
    </message>
    <message>
        <source>Socket</source>
        <translation>Socket</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Zeichensatz</translation>
    </message>
    <message>
        <source>Initial statement</source>
        <translation>Anfangsanweisung</translation>
    </message>
    <message>
        <source>Option flags</source>
        <translation>Optionsbits</translation>
    </message>
    <message>
        <source>Connection timeout (s)</source>
        <translation>Verbindungszeitlimit (s)</translation>
    </message>
    <message>
        <source>Read timeout (s)</source>
        <translation>Lese-Zeitlimit (s)</translation>
    </message>
    <message>
        <source>Write timeout (s)</source>
        <translation>Schreib-Zeitlimit (s)</translation>
    </message>
    <message>
        <source>Verify server certificate</source>
        <translation>Serverzertifikat prüfen</translation>
    </message>
    <message>
        <source>CA certificate</source>
        <translation>CA-Zertifikat</translation>
    </message>
    <message>
        <source>CA certificate folder</source>
        <translation>Ordner der CA-Zertifikate</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Client-Zertifikat</translation>
    </message>
    <message>
        <source>Client key</source>
        <translation>Client-Schlüssel</translation>
    </message>
    <message>
        <source>Client key password</source>
        <translation>Kennwort des Client-Schlüssels</translation>
    </message>
    <message>
        <source>TLS ciphers</source>
        <translation>TLS-Verschlüsselungsverfahren</translation>
    </message>
    <message>
        <source>TLS versions</source>
        <translation>TLS-Versionen</translation>
    </message>
    <message>
        <source>Use TCP/IP</source>
        <translation>TCP/IP verwenden</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>Automatisch neu verbinden</translation>
    </message>
    <message>
        <source>Plugin folder</source>
        <translation>Plugin-Ordner</translation>
    </message>
    <message>
        <source>Database file</source>
        <translation>Datenbankdatei</translation>
    </message>
    <message>
        <source>Lock timeout (ms)</source>
        <translation>Sperr-Zeitlimit (ms)</translation>
    </message>
    <message>
        <source>Do not create a missing database</source>
        <translation>Fehlende Datenbank nicht anlegen</translation>
    </message>
    <message>
        <source>Password (SEE builds only)</source>
        <translation>Kennwort (nur SEE-Builds)</translation>
    </message>
    <message>
        <source>Use the step API</source>
        <translation>Step-API verwenden</translation>
    </message>
    <message>
        <source>PRAGMA synchronous</source>
        <translation>PRAGMA synchronous</translation>
    </message>
    <message>
        <source>PRAGMA journal_mode</source>
        <translation>PRAGMA journal_mode</translation>
    </message>
    <message>
        <source>Pretend transactions</source>
        <translation>Transaktionen vortäuschen</translation>
    </message>
    <message>
        <source>No wide-character types</source>
        <translation>Keine Breitzeichentypen</translation>
    </message>
    <message>
        <source>Long column names</source>
        <translation>Lange Spaltennamen</translation>
    </message>
    <message>
        <source>Short column names</source>
        <translation>Kurze Spaltennamen</translation>
    </message>
    <message>
        <source>Foreign keys</source>
        <translation>Fremdschlüssel</translation>
    </message>
    <message>
        <source>Integers as BIGINT</source>
        <translation>Ganzzahlen als BIGINT</translation>
    </message>
    <message>
        <source>Julian day conversion</source>
        <translation>Umrechnung julianischer Tage</translation>
    </message>
    <message>
        <source>Extensions to load</source>
        <translation>Zu ladende Erweiterungen</translation>
    </message>
    <message>
        <source>Trace file</source>
        <translation>Ablaufprotokolldatei</translation>
    </message>
    <message>
        <source>TDS version</source>
        <translation>TDS-Version</translation>
    </message>
    <message>
        <source>Use Kerberos</source>
        <translation>Kerberos verwenden</translation>
    </message>
    <message>
        <source>Client character set</source>
        <translation>Zeichensatz des Clients</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Anwendungsname</translation>
    </message>
    <message>
        <source>Workstation</source>
        <translation>Arbeitsstation</translation>
    </message>
    <message>
        <source>Query timeout (s)</source>
        <translation>Abfrage-Zeitlimit (s)</translation>
    </message>
    <message>
        <source>Multiple active result sets</source>
        <translation>Mehrere aktive Ergebnismengen</translation>
    </message>
    <message>
        <source>Application intent</source>
        <translation>Anwendungsabsicht</translation>
    </message>
    <message>
        <source>TLS (SSL) mode</source>
        <translation>TLS-Modus (SSL)</translation>
    </message>
    <message>
        <source>Use TLS</source>
        <translation>TLS verwenden</translation>
    </message>
    <message>
        <source>No TLS: the password travels in clear text.</source>
        <translation>Kein TLS: Das Kennwort wird im Klartext übertragen.</translation>
    </message>
    <message>
        <source>TLS only if the server insists; no certificate check.</source>
        <translation>TLS nur, wenn der Server darauf besteht; keine Zertifikatsprüfung.</translation>
    </message>
    <message>
        <source>TLS when the server offers it; no certificate check.</source>
        <translation>TLS, wenn der Server es anbietet; keine Zertifikatsprüfung.</translation>
    </message>
    <message>
        <source>Always TLS; certificate checked only if a CA is given.</source>
        <translation>Immer TLS; Zertifikatsprüfung nur, wenn eine CA angegeben ist.</translation>
    </message>
    <message>
        <source>Always TLS; a trusted CA must have issued the certificate.</source>
        <translation>Immer TLS; das Zertifikat muss von einer vertrauenswürdigen CA ausgestellt sein.</translation>
    </message>
    <message>
        <source>Always TLS, a trusted CA, and a certificate that names the server.</source>
        <translation>Immer TLS, eine vertrauenswürdige CA und ein Zertifikat, das den Server nennt.</translation>
    </message>
    <message>
        <source>No TLS, unless the certificate check below asks for it.</source>
        <translation>Kein TLS, außer die Zertifikatsprüfung unten verlangt es.</translation>
    </message>
    <message>
        <source>TLS when offered; a server without TLS is still used in clear.</source>
        <translation>TLS, wenn angeboten; ein Server ohne TLS wird trotzdem im Klartext verwendet.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not checked.</source>
        <translation>Das Zertifikat des Servers wird nicht geprüft.</translation>
    </message>
    <message>
        <source>TLS required; certificate checked for the CA and the host name.</source>
        <translation>TLS erforderlich; das Zertifikat wird auf CA und Hostnamen geprüft.</translation>
    </message>
    <message>
        <source>No encryption, except of the login if the server needs it.</source>
        <translation>Keine Verschlüsselung, außer für die Anmeldung, wenn der Server es verlangt.</translation>
    </message>
    <message>
        <source>Encryption when the server can, else clear text.</source>
        <translation>Verschlüsselung, wenn der Server sie beherrscht, sonst Klartext.</translation>
    </message>
    <message>
        <source>Encryption, or failure if the server cannot.</source>
        <translation>Verschlüsselung, sonst schlägt die Verbindung fehl.</translation>
    </message>
</context>
<context>
    <name>datalinks::Forms</name>
    <message>
        <source>an unknown database</source>
        <translation>eine unbekannte Datenbank</translation>
    </message>
</context>
<context>
    <name>datalinks::SharedFile</name>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>your disk quota is used up</source>
        <translation>Ihr Speicherkontingent ist aufgebraucht</translation>
    </message>
    <message>
        <source>the file would be larger than this program may write</source>
        <translation>die Datei wäre größer, als dieses Programm schreiben darf</translation>
    </message>
    <message>
        <source>the file system is read-only</source>
        <translation>das Dateisystem ist schreibgeschützt</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>the disk reported an input/output error</source>
        <translation>der Datenträger hat einen Ein-/Ausgabefehler gemeldet</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO), not an ordinary file.</source>
        <translation>%1 ist eine benannte Pipe (FIFO), keine reguläre Datei.</translation>
    </message>
    <message>
        <source>%1 is a device, not an ordinary file.</source>
        <translation>%1 ist ein Gerät, keine reguläre Datei.</translation>
    </message>
    <message>
        <source>%1 is not an ordinary file.</source>
        <translation>%1 ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>%1 cannot be reached: %2.</source>
        <translation>%1 ist nicht erreichbar: %2.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which does not exist.</source>
        <translation>%1 ist eine symbolische Verknüpfung auf das nicht vorhandene Ziel %2.</translation>
    </message>
    <message>
        <source>You may not read %1, so it cannot be changed without losing what it holds.</source>
        <translation>Sie dürfen %1 nicht lesen, daher kann die Datei nicht geändert werden, ohne ihren Inhalt zu verlieren.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB: too large to be what it should be.</source>
        <translation>%1 ist größer als %2 MiB: zu groß für das, was die Datei sein sollte.</translation>
    </message>
    <message>
        <source>%1 is read-only (mode %2). Make it writable first if it should change.</source>
        <translation>%1 ist schreibgeschützt (Modus %2). Machen Sie die Datei zuerst beschreibbar, wenn sie sich ändern soll.</translation>
    </message>
    <message>
        <source>%1 is on a read-only file system.</source>
        <translation>%1 liegt auf einem schreibgeschützten Dateisystem.</translation>
    </message>
    <message>
        <source>You may not write %1: %2.</source>
        <translation>Sie dürfen %1 nicht schreiben: %2.</translation>
    </message>
    <message>
        <source>%1 belongs to another user, so it is not changed.</source>
        <translation>%1 gehört einem anderen Benutzer, daher wird die Datei nicht geändert.</translation>
    </message>
    <message>
        <source>You may not create files in %1, the folder of %2, and the file is saved by writing a new one there: %3.</source>
        <translation>Sie dürfen in %1, dem Ordner von %2, keine Dateien anlegen, und die Datei wird gespeichert, indem dort eine neue geschrieben wird: %3.</translation>
    </message>
    <message>
        <source>%1 was removed by another program meanwhile, so it was not saved.</source>
        <translation>%1 wurde inzwischen von einem anderen Programm entfernt, daher wurde die Datei nicht gespeichert.</translation>
    </message>
    <message>
        <source>%1 was changed by another program meanwhile, so it was not overwritten.</source>
        <translation>%1 wurde inzwischen von einem anderen Programm geändert, daher wurde die Datei nicht überschrieben.</translation>
    </message>
    <message>
        <source>%1 was changed by another program meanwhile, so it was not put back.</source>
        <translation>%1 wurde inzwischen von einem anderen Programm geändert, daher wurde die alte Fassung nicht wiederhergestellt.</translation>
    </message>
    <message>
        <source>%1 could not be removed again: %2.</source>
        <translation>%1 konnte nicht wieder entfernt werden: %2.</translation>
    </message>
    <message>
        <source>A new file could not be made in %1 to replace %2: %3.</source>
        <translation>In %1 konnte keine neue Datei angelegt werden, um %2 zu ersetzen: %3.</translation>
    </message>
    <message>
        <source>%1 could not be written, so it was left as it was: %2.</source>
        <translation>%1 konnte nicht geschrieben werden und blieb daher unverändert: %2.</translation>
    </message>
    <message>
        <source>The new %1 could not be given the old one&apos;s owner and group, so it was left as it was: %2.</source>
        <translation>Die neue Fassung von %1 konnte nicht Eigentümer und Gruppe der alten erhalten, daher blieb die Datei unverändert: %2.</translation>
    </message>
    <message>
        <source>%1 could not be replaced, so it was left as it was: %2.</source>
        <translation>%1 konnte nicht ersetzt werden und blieb daher unverändert: %2.</translation>
    </message>
</context>
<context>
    <name>datalinks::SheetRules</name>
    <message>
        <source>The server&apos;s certificate was issued for another host name than the one connected to.</source>
        <translation>Das Zertifikat des Servers wurde für einen anderen Hostnamen ausgestellt als den, mit dem verbunden wurde.</translation>
    </message>
    <message>
        <source>The CA certificate file cannot be read.</source>
        <translation>Die CA-Zertifikatsdatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>A certificate or key file of the settings cannot be read.</source>
        <translation>Eine in den Einstellungen angegebene Zertifikats- oder Schlüsseldatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was not trusted: no trusted CA issued it.</source>
        <translation>Dem Zertifikat des Servers wurde nicht vertraut: Keine vertrauenswürdige CA hat es ausgestellt.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired.</source>
        <translation>Das Zertifikat des Servers ist abgelaufen.</translation>
    </message>
    <message>
        <source>The server does not offer TLS, and these settings require it.</source>
        <translation>Der Server bietet kein TLS an, diese Einstellungen verlangen es aber.</translation>
    </message>
    <message>
        <source>The server refused the user name or the password.</source>
        <translation>Der Server hat den Benutzernamen oder das Kennwort abgelehnt.</translation>
    </message>
    <message>
        <source>Nothing accepts connections at that server and port.</source>
        <translation>An diesem Server und Port werden keine Verbindungen angenommen.</translation>
    </message>
    <message>
        <source>The server did not answer within the login timeout.</source>
        <translation>Der Server hat nicht innerhalb des Anmeldezeitlimits geantwortet.</translation>
    </message>
</context>
<context>
    <name>datalinks::formdetail</name>
    <message>
        <source>ODBC connection string</source>
        <translation>ODBC-Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>OLE DB connection string</source>
        <translation>OLE-DB-Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>libpq URI</source>
        <translation>libpq-URI</translation>
    </message>
    <message>
        <source>libpq keyword/value string</source>
        <translation>libpq-Schlüsselwort/Wert-Zeichenfolge</translation>
    </message>
    <message>
        <source>MySQL URI</source>
        <translation>MySQL-URI</translation>
    </message>
    <message>
        <source>JDBC URL</source>
        <translation>JDBC-URL</translation>
    </message>
    <message>
        <source>SQLAlchemy URL</source>
        <translation>SQLAlchemy-URL</translation>
    </message>
    <message>
        <source>.NET connection string</source>
        <translation>.NET-Verbindungszeichenfolge</translation>
    </message>
    <message>
        <source>%1 has no equivalent setting for it.</source>
        <translation>%1 hat keine entsprechende Einstellung dafür.</translation>
    </message>
    <message>
        <source>This setting belongs to another kind of connection string; %1 has no equivalent.</source>
        <translation>Diese Einstellung gehört zu einer anderen Art von Verbindungszeichenfolge; %1 hat keine Entsprechung.</translation>
    </message>
    <message>
        <source>This setting could not be read into the connection&apos;s settings, so %1 cannot carry it.</source>
        <translation>Diese Einstellung konnte nicht in die Einstellungen der Verbindung gelesen werden, daher kann %1 sie nicht übernehmen.</translation>
    </message>
    <message>
        <source>Host %1</source>
        <translation>Host %1</translation>
    </message>
    <message>
        <source>%1 takes one host only.</source>
        <translation>%1 nimmt nur einen Host.</translation>
    </message>
    <message>
        <source>The user name holds a broken percent-encoding.</source>
        <translation>Der Benutzername enthält eine fehlerhafte Prozent-Kodierung.</translation>
    </message>
    <message>
        <source>The password holds a broken percent-encoding.</source>
        <translation>Das Kennwort enthält eine fehlerhafte Prozent-Kodierung.</translation>
    </message>
    <message>
        <source>An IPv6 address in brackets has no closing &apos;]&apos;.</source>
        <translation>Einer IPv6-Adresse in eckigen Klammern fehlt die schließende „]“.</translation>
    </message>
    <message>
        <source>An IPv6 address in brackets must be followed by &apos;:&apos;, &apos;,&apos; or the end of the hosts.</source>
        <translation>Auf eine IPv6-Adresse in eckigen Klammern muss „:“, „,“ oder das Ende der Hosts folgen.</translation>
    </message>
    <message>
        <source>A host name holds a broken percent-encoding.</source>
        <translation>Ein Hostname enthält eine fehlerhafte Prozent-Kodierung.</translation>
    </message>
    <message>
        <source>A query parameter must have the form key=value.</source>
        <translation>Ein Abfrageparameter muss die Form Schlüssel=Wert haben.</translation>
    </message>
    <message>
        <source>A query parameter holds a broken percent-encoding.</source>
        <translation>Ein Abfrageparameter enthält eine fehlerhafte Prozent-Kodierung.</translation>
    </message>
    <message>
        <source>There are %1 ports for %2 hosts.</source>
        <translation>Es gibt %1 Ports für %2 Hosts.</translation>
    </message>
    <message>
        <source>%1 separates hosts with &apos;,&apos;, so a host name cannot contain one.</source>
        <translation>%1 trennt Hosts mit „,“, daher darf ein Hostname keines enthalten.</translation>
    </message>
    <message>
        <source>The string holds a NUL character, which no driver can take.</source>
        <translation>Die Zeichenfolge enthält ein NUL-Zeichen, das kein Treiber annehmen kann.</translation>
    </message>
    <message>
        <source>An escape in the string (such as %00) stands for a NUL character, which no driver can take.</source>
        <translation>Eine Escape-Sequenz in der Zeichenfolge (etwa %00) steht für ein NUL-Zeichen, das kein Treiber annehmen kann.</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>%1 cannot name an ODBC data source.</source>
        <translation>%1 kann keine ODBC-Datenquelle benennen.</translation>
    </message>
    <message>
        <source>address= needs its settings in parentheses: address=(host=…)(port=…).</source>
        <translation>address= braucht seine Einstellungen in Klammern: address=(host=…)(port=…).</translation>
    </message>
    <message>
        <source>A host in parentheses must end with &apos;)&apos;.</source>
        <translation>Ein Host in Klammern muss mit „)“ enden.</translation>
    </message>
    <message>
        <source>A host setting holds a broken percent-encoding.</source>
        <translation>Eine Host-Einstellung enthält eine fehlerhafte Prozentkodierung.</translation>
    </message>
    <message>
        <source>A port must be a number from 1 to 65535.</source>
        <translation>Ein Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>The host setting %1 belongs to one host only, which cannot be carried.</source>
        <translation>Die Host-Einstellung %1 gilt nur für einen Host und kann nicht übernommen werden.</translation>
    </message>
    <message>
        <source>A socket in parentheses is a path, such as (/run/mysqld/mysqld.sock).</source>
        <translation>Ein Socket in Klammern ist ein Pfad, etwa (/run/mysqld/mysqld.sock).</translation>
    </message>
    <message>
        <source>An IPv6 address in brackets must be followed by &apos;:&apos; or the end of the host.</source>
        <translation>Auf eine IPv6-Adresse in eckigen Klammern muss „:“ oder das Ende des Hosts folgen.</translation>
    </message>
    <message>
        <source>TLS mode %1</source>
        <translation>TLS-Modus %1</translation>
    </message>
    <message>
        <source>%1 cannot require the server&apos;s certificate to be verified, so the connection would be made without checking it.</source>
        <translation>%1 kann nicht verlangen, dass das Zertifikat des Servers geprüft wird; die Verbindung würde also ohne diese Prüfung hergestellt.</translation>
    </message>
    <message>
        <source>%1 cannot require TLS, so the connection could be made in clear text.</source>
        <translation>%1 kann kein TLS verlangen; die Verbindung könnte also unverschlüsselt hergestellt werden.</translation>
    </message>
    <message>
        <source>CA certificate file</source>
        <translation>CA-Zertifikatsdatei</translation>
    </message>
    <message>
        <source>Client certificate file</source>
        <translation>Client-Zertifikatsdatei</translation>
    </message>
    <message>
        <source>Client key file</source>
        <translation>Client-Schlüsseldatei</translation>
    </message>
    <message>
        <source>%1 has no setting for this file, so the connection would be made without it.</source>
        <translation>%1 hat keine Einstellung für diese Datei; die Verbindung würde also ohne sie hergestellt.</translation>
    </message>
    <message>
        <source>Host name in certificate</source>
        <translation>Hostname im Zertifikat</translation>
    </message>
    <message>
        <source>Integrated security</source>
        <translation>Integrierte Sicherheit</translation>
    </message>
    <message>
        <source>A control character may stand only inside a quoted value.</source>
        <translation>Ein Steuerzeichen darf nur in einem Wert in Anführungszeichen stehen.</translation>
    </message>
    <message>
        <source>A keyword must be followed by &apos;=&apos;.</source>
        <translation>Auf ein Schlüsselwort muss „=“ folgen.</translation>
    </message>
    <message>
        <source>A value has no keyword.</source>
        <translation>Ein Wert hat kein Schlüsselwort.</translation>
    </message>
    <message>
        <source>A quoted value has no closing quote.</source>
        <translation>Einem Wert in Anführungszeichen fehlt das schließende Anführungszeichen.</translation>
    </message>
    <message>
        <source>Only &apos;;&apos; may follow a quoted value.</source>
        <translation>Auf einen Wert in Anführungszeichen darf nur „;“ folgen.</translation>
    </message>
    <message>
        <source>A value that is not in quotes cannot end with a quote.</source>
        <translation>Ein Wert ohne Anführungszeichen darf nicht mit einem Anführungszeichen enden.</translation>
    </message>
    <message>
        <source>.NET connection string (Npgsql)</source>
        <translation>.NET-Verbindungszeichenfolge (Npgsql)</translation>
    </message>
    <message>
        <source>.NET connection string (MySqlConnector)</source>
        <translation>.NET-Verbindungszeichenfolge (MySqlConnector)</translation>
    </message>
    <message>
        <source>.NET connection string (SqlClient)</source>
        <translation>.NET-Verbindungszeichenfolge (SqlClient)</translation>
    </message>
    <message>
        <source>.NET connection string (Microsoft.Data.Sqlite)</source>
        <translation>.NET-Verbindungszeichenfolge (Microsoft.Data.Sqlite)</translation>
    </message>
    <message>
        <source>An &apos;@&apos; in a user name or password must be written %40: here it would end up in a host&apos;s name.</source>
        <translation>Ein „@“ in einem Benutzernamen oder Kennwort muss als %40 geschrieben werden: Hier geriete es in den Namen eines Hosts.</translation>
    </message>
    <message>
        <source>%1 cannot require SQL Server&apos;s strict encryption, so the connection would be made less safely.</source>
        <translation>%1 kann die strikte Verschlüsselung von SQL Server nicht verlangen; die Verbindung würde also weniger sicher hergestellt.</translation>
    </message>
    <message>
        <source>JDBC URL (MySQL Connector/J)</source>
        <translation>JDBC-URL (MySQL Connector/J)</translation>
    </message>
</context>
</TS>
