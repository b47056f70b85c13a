<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>AdvancedPage</name>
    <message>
        <source>Login &amp;timeout for Test Connection:</source>
        <translation>&amp;Délai de connexion pour le test :</translation>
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
        <translation>Toutes les &amp;propriétés de la connexion. F2 modifie le nom ou la valeur.</translation>
    </message>
    <message>
        <source>Every property of the connection</source>
        <translation>Toutes les propriétés de la connexion</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 is not set</source>
        <translation>%1 n’est pas défini</translation>
    </message>
    <message>
        <source>the X display &quot;%1&quot; named by %2 does not answer</source>
        <translation>l’affichage X « %1 » indiqué par %2 ne répond pas</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set, so WAYLAND_DISPLAY names no socket</source>
        <translation>XDG_RUNTIME_DIR n’est pas défini, WAYLAND_DISPLAY ne désigne donc aucune socket</translation>
    </message>
    <message>
        <source>the Wayland display &quot;%1&quot; named by WAYLAND_DISPLAY does not answer</source>
        <translation>l’affichage Wayland « %1 » indiqué par WAYLAND_DISPLAY ne répond pas</translation>
    </message>
    <message>
        <source>QT_QPA_PLATFORM names no platform</source>
        <translation>QT_QPA_PLATFORM n’indique aucune plateforme</translation>
    </message>
    <message>
        <source>No usable display: %1. %2</source>
        <translation>Aucun affichage utilisable : %1. %2</translation>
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
Licence : MIT &lt;https://opensource.org/licenses/MIT&gt;.
Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.
Il n’y a AUCUNE GARANTIE, dans les limites permises par la loi.
</translation>
    </message>
    <message>
        <source>--build is given more than once.</source>
        <translation>--build est donné plus d’une fois.</translation>
    </message>
    <message>
        <source>--build takes no data-link file; give it a connection string.</source>
        <translation>--build ne prend pas de fichier de liaison de données ; donnez-lui une chaîne de connexion.</translation>
    </message>
    <message>
        <source>The option %1 needs a value.</source>
        <translation>L’option %1 demande une valeur.</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>Option inconnue : %1</translation>
    </message>
    <message>
        <source>--build takes one connection string; quote it if it holds blanks.</source>
        <translation>--build prend une seule chaîne de connexion ; mettez-la entre guillemets si elle contient des espaces.</translation>
    </message>
    <message>
        <source>Only one data-link file can be opened at a time.</source>
        <translation>Un seul fichier de liaison de données peut être ouvert à la fois.</translation>
    </message>
    <message>
        <source>Try &apos;quorlin --help&apos; for more information.</source>
        <translation>Essayez « quorlin --help » pour plus d’informations.</translation>
    </message>
    <message>
        <source>Argument %1 is not UTF-8 text; it is refused rather than read as something else.</source>
        <translation>L’argument %1 n’est pas du texte UTF-8 ; il est refusé plutôt que lu comme autre chose.</translation>
    </message>
    <message>
        <source>The window part of the program cannot be loaded: %1</source>
        <translation>La partie fenêtre du programme ne peut pas être chargée : %1</translation>
    </message>
    <message>
        <source>write error: %1</source>
        <translation>erreur d’écriture : %1</translation>
    </message>
    <message>
        <source>Usage: quorlin %1</source>
        <translation>Usage : quorlin %1</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>afficher cette aide et quitter</translation>
    </message>
    <message>
        <source>The windows need a display: start Quorlin in a desktop session, or under xvfb-run to drive them with tools such as xdotool.</source>
        <translation>Les fenêtres ont besoin d’un affichage : lancez Quorlin dans une session de bureau, ou avec xvfb-run pour les piloter avec des outils comme xdotool.</translation>
    </message>
    <message>
        <source>Usage: quorlin [FILE.udl]
  or:  quorlin --build [STRING]
</source>
        <translation>Usage : quorlin [FICHIER.udl]
  ou :  quorlin --build [CHAÎNE]
</translation>
    </message>
    <message>
        <source>  or:  quorlin %1
</source>
        <translation>  ou :  quorlin %1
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
        <translation>Construire des chaînes de connexion à une base de données.

Sans argument, Quorlin ouvre sa fenêtre principale. Avec FICHIER.udl, il ouvre la feuille
de propriétés de la liaison de données sur ce fichier ; OK enregistre le fichier après
confirmation, Annuler le laisse intact.

Options :
  -h, --help            afficher cette aide et quitter
  -v, --version         afficher la version et quitter
      --build[=CHAÎNE]  ouvrir seul l’éditeur de chaîne de connexion, sur CHAÎNE ou
                        vide ; OK affiche la chaîne obtenue, Annuler n’affiche rien

Commandes, qui n’ont besoin d’aucun affichage ; quorlin COMMANDE --help
montre les options de l’une d’elles :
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
Les options propres à Qt, comme -platform NOM, -display AFFICHAGE, -qwindowgeometry
GÉOMÉTRIE, -style STYLE et -reverse, s’appliquent comme Qt les documente.

Code de retour :
  0   succès
  1   échec : un échec au démarrage, aucun affichage utilisable, un fichier ou une
      chaîne illisible ou impossible à écrire, ou Annuler dans un éditeur lancé
      avec --build ou FICHIER.udl
  2   test, databases : la connexion n’a pas pu être ouverte
  64  la ligne de commande est illisible
  74  la sortie n’a pas pu être écrite en entier : un disque plein, une limite de
      taille de fichier, ou la sortie standard ou d’erreur fermée ; ce code remplace
      tout autre.
      Si le lecteur s’arrête avant la fin (comme avec | head), Quorlin se termine
      sans message par SIGPIPE

Les fenêtres ont besoin d’un affichage. Sans affichage, lancez Quorlin avec xvfb-run, où des
outils comme xdotool peuvent les piloter ; les commandes ci-dessus n’ont besoin d’aucun affichage.
</translation>
    </message>
</context>
<context>
    <name>ConnectionCommand</name>
    <message>
        <source>read the password from standard input, which must
hold that one line alone, so that it is not on the
command line</source>
        <translation>lire le mot de passe sur l’entrée standard, qui doit
contenir cette seule ligne, pour qu’il ne figure pas sur
la ligne de commande</translation>
    </message>
    <message>
        <source>SECONDS</source>
        <translation>SECONDES</translation>
    </message>
    <message>
        <source>the login timeout, from 1 to %1; 15 unless given</source>
        <translation>le délai de connexion, de 1 à %1 ; 15 sauf indication</translation>
    </message>
    <message>
        <source>print one JSON object on one line instead, for scripts</source>
        <translation>afficher à la place un objet JSON sur une ligne, pour les
scripts</translation>
    </message>
    <message>
        <source>STRING</source>
        <translation>CHAÎNE</translation>
    </message>
    <message>
        <source>%1 takes one connection string; quote it if it holds blanks or semicolons.</source>
        <translation>%1 prend une seule chaîne de connexion ; mettez-la entre guillemets si elle contient des espaces ou des points-virgules.</translation>
    </message>
    <message>
        <source>The timeout must be a whole number of seconds from 1 to %1.</source>
        <translation>Le délai doit être un nombre entier de secondes entre 1 et %1.</translation>
    </message>
    <message>
        <source>The connection string cannot be read: %1</source>
        <translation>La chaîne de connexion est illisible : %1</translation>
    </message>
    <message>
        <source>The connection string is empty.</source>
        <translation>La chaîne de connexion est vide.</translation>
    </message>
    <message>
        <source>--password-stdin: %1 Nothing was tried.</source>
        <translation>--password-stdin : %1 Rien n’a été tenté.</translation>
    </message>
</context>
<context>
    <name>ConnectionPage</name>
    <message>
        <source>1. Specify the source of data:</source>
        <translation>1. Indiquez la source des données :</translation>
    </message>
    <message>
        <source>Use &amp;data source name</source>
        <translation>Utiliser le nom de la source de &amp;données</translation>
    </message>
    <message>
        <source>Data source name</source>
        <translation>Nom de la source de données</translation>
    </message>
    <message>
        <source>R&amp;efresh</source>
        <translation>Actu&amp;aliser</translation>
    </message>
    <message>
        <source>Use the driver&apos;s &amp;fields</source>
        <translation>Utiliser les &amp;champs du pilote</translation>
    </message>
    <message>
        <source>2. Enter information to log on to the server:</source>
        <translation>2. Entrez les informations de connexion au serveur :</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>Nom d’&amp;utilisateur :</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>&amp;Mot de passe :</translation>
    </message>
    <message>
        <source>S&amp;how</source>
        <translation>Affic&amp;her</translation>
    </message>
    <message>
        <source>&amp;Blank password</source>
        <translation>Mot de passe &amp;vide</translation>
    </message>
    <message>
        <source>Allow &amp;saving password</source>
        <translation>Autoriser l’enre&amp;gistrement du mot de passe</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>&amp;Tester la connexion</translation>
    </message>
    <message>
        <source>Connection test progress</source>
        <translation>Progression du test de connexion</translation>
    </message>
</context>
<context>
    <name>ConvertCommand</name>
    <message>
        <source>convert needs --to FORM; --to list names the forms.</source>
        <translation>convert demande --to FORME ; --to list nomme les formes.</translation>
    </message>
    <message>
        <source>There is no form “%1”; --to list names the forms.</source>
        <translation>Il n’existe pas de forme « %1 » ; --to list nomme les formes.</translation>
    </message>
    <message>
        <source>convert takes one connection string; quote it if it holds blanks or semicolons.</source>
        <translation>convert prend une seule chaîne de connexion ; mettez-la entre guillemets si elle contient des espaces ou des points-virgules.</translation>
    </message>
    <message>
        <source>The string cannot be read as %1 at character %2: %3</source>
        <translation>La chaîne ne peut pas être lue comme %1 au caractère %2 : %3</translation>
    </message>
    <message>
        <source>The string cannot be read as %1: %2</source>
        <translation>La chaîne ne peut pas être lue comme %1 : %2</translation>
    </message>
    <message>
        <source>A %1 cannot be written for %2.</source>
        <translation>Impossible d’écrire %1 pour %2.</translation>
    </message>
    <message>
        <source>The password is left out; --with-password writes it.</source>
        <translation>Le mot de passe est omis ; --with-password l’inclut.</translation>
    </message>
    <message>
        <source>Not carried over: %1</source>
        <translation>Non repris : %1</translation>
    </message>
    <message>
        <source>Left out: %1 (%2)</source>
        <translation>Omis : %1 (%2)</translation>
    </message>
    <message>
        <source>A %1 cannot be written for these settings.</source>
        <translation>Impossible d’écrire %1 pour ces paramètres.</translation>
    </message>
    <message>
        <source>The string to convert cannot be read: %1</source>
        <translation>La chaîne à convertir est illisible : %1</translation>
    </message>
    <message>
        <source>The secret %1 is left out; --with-password writes it.</source>
        <translation>La valeur secrète de %1 est omise ; --with-password l’inclut.</translation>
    </message>
    <message>
        <source>Weaker security: %1 (%2)</source>
        <translation>Sécurité affaiblie : %1 (%2)</translation>
    </message>
    <message>
        <source>Nothing written: the %1 would connect less safely than the string given; --allow-weaker-security writes it all the same.</source>
        <translation>Rien n’est écrit : la forme %1 se connecterait de façon moins sûre que la chaîne donnée ; --allow-weaker-security l’écrit quand même.</translation>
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
        <translation>écrire CHAÎNE sous une autre forme ; le mot de passe n’y
figure qu’avec --with-password (--to list nomme les formes) ;
si FORME ne peut pas exprimer un réglage TLS ou de
certificat, de sorte que le résultat se connecterait de
façon moins sûre, rien n’est écrit et le code de sortie
est 1, sauf avec --allow-weaker-security ;
avec - pour CHAÎNE, celle-ci est lue sur l’entrée standard :
c’est ainsi qu’il faut donner une chaîne qui contient un mot
de passe, car tout utilisateur peut voir une ligne de commande</translation>
    </message>
    <message>
        <source>FORM</source>
        <translation>FORME</translation>
    </message>
    <message>
        <source>the form to write; list names the forms</source>
        <translation>la forme à écrire ; list nomme les formes</translation>
    </message>
    <message>
        <source>the form of STRING, when it is not to be recognised</source>
        <translation>la forme de CHAÎNE, quand elle ne doit pas être reconnue</translation>
    </message>
    <message>
        <source>write the password and every other secret</source>
        <translation>écrire le mot de passe et tout autre secret</translation>
    </message>
    <message>
        <source>write it even when a TLS or certificate setting is lost</source>
        <translation>écrire même quand un réglage TLS ou de certificat
est perdu</translation>
    </message>
    <message>
        <source>STRING|-</source>
        <translation>CHAÎNE|-</translation>
    </message>
</context>
<context>
    <name>CopyAsMenu</name>
    <message>
        <source>Cop&amp;y as</source>
        <translation>Copier co&amp;mme</translation>
    </message>
    <message>
        <source>Copied text</source>
        <translation>Texte copié</translation>
    </message>
</context>
<context>
    <name>DataLinkService</name>
    <message>
        <source>The connection string cannot be read: %1</source>
        <translation>La chaîne de connexion est illisible : %1</translation>
    </message>
    <message>
        <source>Select Data Link File</source>
        <translation>Choisir un fichier de liaison de données</translation>
    </message>
    <message>
        <source>Data Link Files (*.udl)</source>
        <translation>Fichiers de liaison de données (*.udl)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>DataLinkSheet</name>
    <message>
        <source>Data Link Properties</source>
        <translation>Propriétés de liaison de données</translation>
    </message>
    <message>
        <source>&amp;Provider</source>
        <translation>&amp;Fournisseur</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>C&amp;onnection</source>
        <translation>C&amp;onnexion</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>&amp;Tester la connexion</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>Ava&amp;ncé</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>Tout&amp;es</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Save as data-lin&amp;k file…</source>
        <translation>Enregistrer comme fichier de lia&amp;ison…</translation>
    </message>
    <message>
        <source>ODBC drivers</source>
        <translation>Pilotes ODBC</translation>
    </message>
    <message>
        <source>Not available: %1</source>
        <translation>Indisponible : %1</translation>
    </message>
    <message>
        <source>Data sources</source>
        <translation>Sources de données</translation>
    </message>
    <message>
        <source>System data source, driver %1</source>
        <translation>Source de données système, pilote %1</translation>
    </message>
    <message>
        <source>User data source, driver %1</source>
        <translation>Source de données utilisateur, pilote %1</translation>
    </message>
    <message>
        <source>No ODBC driver is installed, so there is nothing to connect with.</source>
        <translation>Aucun pilote ODBC n’est installé : il n’y a rien avec quoi se connecter.</translation>
    </message>
    <message>
        <source>None of the ODBC drivers listed can be loaded, so there is nothing to connect with.</source>
        <translation>Aucun des pilotes ODBC listés ne peut être chargé : il n’y a rien avec quoi se connecter.</translation>
    </message>
    <message>
        <source>Debian&apos;s packages add one: libsqliteodbc (SQLite), odbc-postgresql (PostgreSQL), odbc-mariadb (MariaDB and MySQL) and tdsodbc (SQL Server and Sybase), for example with “sudo apt install libsqliteodbc”.</source>
        <translation>Les paquets Debian en ajoutent un : libsqliteodbc (SQLite), odbc-postgresql (PostgreSQL), odbc-mariadb (MariaDB et MySQL) et tdsodbc (SQL Server et Sybase), par exemple avec « sudo apt install libsqliteodbc ».</translation>
    </message>
    <message>
        <source>B&amp;rowse…</source>
        <translation>Parcou&amp;rir…</translation>
    </message>
    <message>
        <source>Default: %1</source>
        <translation>Par défaut : %1</translation>
    </message>
    <message>
        <source>Select Database File</source>
        <translation>Choisir le fichier de base de données</translation>
    </message>
    <message>
        <source>SQLite Databases (*.db *.sqlite *.sqlite3 *.db3)</source>
        <translation>Bases de données SQLite (*.db *.sqlite *.sqlite3 *.db3)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The connection string will not contain the password.</source>
        <translation>La chaîne de connexion ne contiendra pas le mot de passe.</translation>
    </message>
    <message>
        <source>“%1” cannot be a keyword of an ODBC connection string.</source>
        <translation>« %1 » ne peut pas être un mot-clé d’une chaîne de connexion ODBC.</translation>
    </message>
    <message>
        <source>There is already a property “%1”.</source>
        <translation>Il existe déjà une propriété « %1 ».</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Mot-clé</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>The driver cannot receive these values intact, so they are left out of the connection string:</source>
        <translation>Le pilote ne peut pas recevoir ces valeurs intactes ; elles sont donc omises de la chaîne de connexion :</translation>
    </message>
    <message>
        <source>The driver cannot receive %1 intact, so the connection string will not contain it.
Use the connection string without it?</source>
        <translation>Le pilote ne peut pas recevoir %1 intact ; la chaîne de connexion ne le contiendra donc pas.
Utiliser la chaîne de connexion sans cette valeur ?</translation>
    </message>
    <message>
        <source>Cancel &amp;Test</source>
        <translation>Annuler le &amp;test</translation>
    </message>
    <message>
        <source>Testing the connection…</source>
        <translation>Test de la connexion…</translation>
    </message>
    <message>
        <source>Test connection succeeded.</source>
        <translation>Le test de connexion a réussi.</translation>
    </message>
    <message>
        <source>Test connection cancelled.</source>
        <translation>Le test de connexion a été annulé.</translation>
    </message>
    <message>
        <source>Test connection failed: %1</source>
        <translation>Le test de connexion a échoué : %1</translation>
    </message>
    <message>
        <source>Test connection failed [SQLSTATE %1]: %2</source>
        <translation>Le test de connexion a échoué [SQLSTATE %1] : %2</translation>
    </message>
    <message>
        <source>Save as Data Link File</source>
        <translation>Enregistrer comme fichier de liaison de données</translation>
    </message>
    <message>
        <source>Data Link Files (*.udl)</source>
        <translation>Fichiers de liaison de données (*.udl)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>The data-link file %1 was saved.</source>
        <translation>Le fichier de liaison de données %1 a été enregistré.</translation>
    </message>
    <message>
        <source>Save as data sour&amp;ce…</source>
        <translation>Enregistrer comme &amp;source de données…</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>Browse for %1</source>
        <translation>Parcourir : %1</translation>
    </message>
    <message>
        <source>Select Certificate File</source>
        <translation>Choisir un fichier de certificat</translation>
    </message>
    <message>
        <source>Certificates (*.crt *.pem *.cer)</source>
        <translation>Certificats (*.crt *.pem *.cer)</translation>
    </message>
    <message>
        <source>Select Key File</source>
        <translation>Choisir un fichier de clé</translation>
    </message>
    <message>
        <source>Private Keys (*.key *.pem)</source>
        <translation>Clés privées (*.key *.pem)</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>%1 is not a list of libpq parameters (name=value …), so this setting cannot be added to it. Correct %1 on the All tab.</source>
        <translation>%1 n’est pas une liste de paramètres libpq (nom=valeur …) ; ce paramètre ne peut donc pas y être ajouté. Corrigez %1 dans l’onglet « Toutes ».</translation>
    </message>
    <message>
        <source>[SQLSTATE %1] %2</source>
        <translation>[SQLSTATE %1] %2</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <translation>Message du pilote : %1</translation>
    </message>
    <message>
        <source>A data source is saved with its driver: choose a driver on the Provider tab first.</source>
        <translation>Une source de données est enregistrée avec son pilote : choisissez d’abord un pilote dans l’onglet « Fournisseur ».</translation>
    </message>
    <message>
        <source>A system data source named %1 already exists.
Do you want to replace it?</source>
        <translation>Une source de données système nommée %1 existe déjà.
Voulez-vous la remplacer ?</translation>
    </message>
    <message>
        <source>A user data source named %1 already exists.
Do you want to replace it?</source>
        <translation>Une source de données utilisateur nommée %1 existe déjà.
Voulez-vous la remplacer ?</translation>
    </message>
    <message>
        <source>The data source %1 was saved in %2.</source>
        <translation>La source de données %1 a été enregistrée dans %2.</translation>
    </message>
    <message>
        <source>The databases could not be listed: %1</source>
        <translation>Les bases de données n’ont pas pu être listées : %1</translation>
    </message>
    <message>
        <source>List the server&apos;s databases</source>
        <translation>Lister les bases de données du serveur</translation>
    </message>
    <message>
        <source>From the data source: %1</source>
        <translation>De la source de données : %1</translation>
    </message>
</context>
<context>
    <name>DatabasesCommand</name>
    <message>
        <source>list the databases the server lets this user see, one a
line, as the property sheet&apos;s Database list shows them;
the options are test&apos;s, and so is the exit status</source>
        <translation>lister les bases de données que le serveur laisse voir à cet
utilisateur, une par ligne, comme la liste Base de données
de la feuille de propriétés les montre ; options et code de
retour comme pour test</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <translation>Message du pilote : %1</translation>
    </message>
    <message>
        <source>The databases cannot be listed: %1</source>
        <translation>Les bases de données ne peuvent pas être listées : %1</translation>
    </message>
</context>
<context>
    <name>DriversCommand</name>
    <message>
        <source>drivers takes no arguments.</source>
        <translation>drivers ne prend aucun argument.</translation>
    </message>
    <message>
        <source>Drivers:</source>
        <translation>Pilotes :</translation>
    </message>
    <message>
        <source>(none installed)</source>
        <translation>(aucun installé)</translation>
    </message>
    <message>
        <source>missing: %1</source>
        <translation>absent : %1</translation>
    </message>
    <message>
        <source>ready: %1</source>
        <translation>prêt : %1</translation>
    </message>
    <message>
        <source>Data sources:</source>
        <translation>Sources de données :</translation>
    </message>
    <message>
        <source>(none configured)</source>
        <translation>(aucune configurée)</translation>
    </message>
    <message>
        <source>user</source>
        <translation>utilisateur</translation>
    </message>
    <message>
        <source>system</source>
        <translation>système</translation>
    </message>
    <message>
        <source>not checked in time: %1</source>
        <translation>non vérifié à temps : %1</translation>
    </message>
    <message>
        <source>list the installed ODBC drivers with their state, and the
user and system data sources</source>
        <translation>lister les pilotes ODBC installés avec leur état, ainsi que
les sources de données utilisateur et système</translation>
    </message>
</context>
<context>
    <name>ProviderPage</name>
    <message>
        <source>Select the ODBC &amp;driver or data source you want to connect to:</source>
        <translation>Choisissez le &amp;pilote ODBC ou la source de données à laquelle vous connecter :</translation>
    </message>
    <message>
        <source>ODBC drivers and data sources</source>
        <translation>Pilotes ODBC et sources de données</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>&amp;Next &gt;&gt;</source>
        <translation>&amp;Suivant &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>SaveDataSourceDialog</name>
    <message>
        <source>Save as Data Source</source>
        <translation>Enregistrer comme source de données</translation>
    </message>
    <message>
        <source>Data source &amp;name:</source>
        <translation>&amp;Nom de la source de données :</translation>
    </message>
    <message>
        <source>&amp;User data source</source>
        <translation>Source de données &amp;utilisateur</translation>
    </message>
    <message>
        <source>&amp;System data source</source>
        <translation>Source de données &amp;système</translation>
    </message>
    <message>
        <source>&amp;User data source, in %1</source>
        <translation>Source de données &amp;utilisateur, dans %1</translation>
    </message>
    <message>
        <source>&amp;System data source, in %1</source>
        <translation>Source de données &amp;système, dans %1</translation>
    </message>
    <message>
        <source>&amp;System data source (%1 may not be written)</source>
        <translation>Source de données &amp;système (%1 non modifiable)</translation>
    </message>
    <message>
        <source>The password is not saved: “Allow saving password” is not checked.</source>
        <translation>Le mot de passe n’est pas enregistré : « Autoriser l’enregistrement du mot de passe » n’est pas coché.</translation>
    </message>
    <message>
        <source>The password is saved in the file, which is then made readable by its owner alone.</source>
        <translation>Le mot de passe est enregistré dans le fichier, qui est alors rendu lisible par son seul propriétaire.</translation>
    </message>
</context>
<context>
    <name>SingleDialogs</name>
    <message>
        <source>The connection string in %1 cannot be read: %2</source>
        <translation>La chaîne de connexion de %1 est illisible : %2</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>Do you want to overwrite it with these settings?</source>
        <translation>Voulez-vous l’écraser avec ces paramètres ?</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>É&amp;craser</translation>
    </message>
</context>
<context>
    <name>StandardInput</name>
    <message>
        <source>Standard input is closed.</source>
        <translation>L’entrée standard est fermée.</translation>
    </message>
    <message>
        <source>Standard input is empty.</source>
        <translation>L’entrée standard est vide.</translation>
    </message>
    <message>
        <source>Standard input holds a NUL character, which cannot be passed on.</source>
        <translation>L’entrée standard contient un caractère NUL, qui ne peut pas être transmis.</translation>
    </message>
    <message>
        <source>Standard input is not UTF-8 text.</source>
        <translation>L’entrée standard n’est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>Standard input holds more than one line; it must hold the one line alone.</source>
        <translation>L’entrée standard contient plus d’une ligne ; elle doit contenir cette seule ligne.</translation>
    </message>
    <message>
        <source>Standard input has no line end within its first %1 bytes.</source>
        <translation>L’entrée standard n’a pas de fin de ligne dans ses %1 premiers octets.</translation>
    </message>
    <message>
        <source>Standard input holds more than %1 bytes.</source>
        <translation>L’entrée standard contient plus de %1 octets.</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source> Source of Connection </source>
        <translation> Source de la connexion </translation>
    </message>
    <message>
        <source>Use Data &amp;Link File</source>
        <translation>Fichier de &amp;liaison</translation>
    </message>
    <message>
        <source>Data link file</source>
        <translation>Fichier de liaison de données</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Use &amp;Connection String</source>
        <translation>&amp;Chaîne de connexion</translation>
    </message>
    <message>
        <source>Connection string</source>
        <translation>Chaîne de connexion</translation>
    </message>
    <message>
        <source>B&amp;uild...</source>
        <translation>Const&amp;ruire...</translation>
    </message>
    <message>
        <source>The name of the data-link file “%1” is not valid UTF-8, so a connection string cannot name it. Rename the file, or choose another</source>
        <translation>Le nom du fichier de liaison de données « %1 » n’est pas en UTF-8 valide ; une chaîne de connexion ne peut donc pas le désigner. Renommez le fichier ou choisissez-en un autre</translation>
    </message>
</context>
<context>
    <name>TDatabase</name>
    <message>
        <source>Quorlin database connection string builder</source>
        <translation>Quorlin – construction de chaînes de connexion</translation>
    </message>
    <message>
        <source>Banner: Database, Connection string builder</source>
        <translation>Bannière : base de données, construction de chaînes de connexion</translation>
    </message>
    <message>
        <source>Built connection string</source>
        <translation>Chaîne de connexion construite</translation>
    </message>
    <message>
        <source>Build database connection string</source>
        <translation>Construire la chaîne de connexion</translation>
    </message>
</context>
<context>
    <name>TestCommand</name>
    <message>
        <source>Test connection succeeded.</source>
        <translation>Le test de connexion a réussi.</translation>
    </message>
    <message>
        <source>Test connection failed: %1</source>
        <translation>Le test de connexion a échoué : %1</translation>
    </message>
    <message>
        <source>Test connection failed [SQLSTATE %1]: %2</source>
        <translation>Le test de connexion a échoué [SQLSTATE %1] : %2</translation>
    </message>
    <message>
        <source>[SQLSTATE %1] %2</source>
        <translation>[SQLSTATE %1] %2</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <translation>Message du pilote : %1</translation>
    </message>
    <message>
        <source>open and close one connection and print the verdict,
and on a success what the connection was; --json prints
one JSON object instead, for scripts;
--password-stdin reads the password from standard input,
so that it is not on the command line; the input must hold
that one line alone, and a second line is refused;
the login timeout is 15 seconds unless given</source>
        <translation>ouvrir et fermer une connexion et afficher le verdict,
et en cas de succès ce qu’était la connexion ; --json
affiche à la place un objet JSON, pour les scripts ;
--password-stdin lit le mot de passe sur l’entrée standard,
pour qu’il ne figure pas sur la ligne de commande ; l’entrée
doit contenir cette seule ligne, et une deuxième ligne est
refusée ; le délai de connexion est de 15 secondes sauf
indication contraire</translation>
    </message>
</context>
<context>
    <name>datalinks</name>
    <message>
        <source>A keyword cannot contain a brace.</source>
        <translation>Un mot-clé ne peut pas contenir d’accolade.</translation>
    </message>
    <message>
        <source>A keyword must be followed by &apos;=&apos;.</source>
        <translation>Un mot-clé doit être suivi de « = ».</translation>
    </message>
    <message>
        <source>A value has no keyword.</source>
        <translation>Une valeur n’a pas de mot-clé.</translation>
    </message>
    <message>
        <source>A braced value has no closing &apos;}&apos;.</source>
        <translation>Une valeur entre accolades n’a pas d’accolade fermante « } ».</translation>
    </message>
    <message>
        <source>Only &apos;;&apos; may follow a braced value.</source>
        <translation>Seul « ; » peut suivre une valeur entre accolades.</translation>
    </message>
    <message>
        <source>A quoted value has no closing quote.</source>
        <translation>Une valeur entre guillemets n’a pas de guillemet fermant.</translation>
    </message>
    <message>
        <source>Only &apos;;&apos; may follow a quoted value.</source>
        <translation>Seul « ; » peut suivre une valeur entre guillemets.</translation>
    </message>
    <message>
        <source>psqlODBC cannot receive this value: it needs braces and contains &apos;}&apos;.</source>
        <translation>psqlODBC ne peut pas recevoir cette valeur : elle demande des accolades et contient « } ».</translation>
    </message>
    <message>
        <source>psqlODBC keeps braces in this value, so a value that contains &apos;;&apos; or starts with &apos;{&apos; cannot be sent.</source>
        <translation>psqlODBC conserve les accolades de cette valeur ; une valeur qui contient « ; » ou commence par « { » ne peut donc pas être envoyée.</translation>
    </message>
    <message>
        <source>MariaDB Connector/ODBC trims blanks around values, so this value would lose its leading or trailing blanks.</source>
        <translation>MariaDB Connector/ODBC supprime les espaces autour des valeurs ; cette valeur perdrait donc ses espaces de début ou de fin.</translation>
    </message>
    <message>
        <source>The SQLite ODBC driver does not read braces, so a value cannot contain &apos;;&apos;.</source>
        <translation>Le pilote ODBC SQLite ne lit pas les accolades ; une valeur ne peut donc pas contenir « ; ».</translation>
    </message>
    <message>
        <source>FreeTDS ends a braced value at the first &apos;};&apos;, which this value contains.</source>
        <translation>FreeTDS termine une valeur entre accolades au premier « }; », que cette valeur contient.</translation>
    </message>
    <message>
        <source>This keyword cannot be written in an ODBC connection string.</source>
        <translation>Ce mot-clé ne peut pas être écrit dans une chaîne de connexion ODBC.</translation>
    </message>
    <message>
        <source>A NUL character or a broken UTF-16 sequence cannot be passed to an ODBC driver.</source>
        <translation>Un caractère NUL ou une séquence UTF-16 invalide ne peut pas être transmis à un pilote ODBC.</translation>
    </message>
    <message>
        <source>The data-link file “%1” holds a string that cannot be read: %2</source>
        <translation>Le fichier de liaison de données « %1 » contient une chaîne illisible : %2</translation>
    </message>
    <message>
        <source>The connection test stopped unexpectedly: the driver crashed, or the test was killed.</source>
        <translation>Le test de connexion s’est arrêté de façon inattendue : le pilote a planté, ou le test a été tué.</translation>
    </message>
    <message>
        <source>The data-link file “%1” %2</source>
        <translation>Le fichier de liaison de données « %1 » %2</translation>
    </message>
    <message>
        <source>is larger than 1 MB.</source>
        <translation>dépasse 1 Mo.</translation>
    </message>
    <message>
        <source>is empty.</source>
        <translation>est vide.</translation>
    </message>
    <message>
        <source>is not in UTF-16LE: it lacks the byte-order mark.</source>
        <translation>n’est pas en UTF-16LE : il lui manque l’indicateur d’ordre des octets.</translation>
    </message>
    <message>
        <source>is cut short: it has an odd number of bytes.</source>
        <translation>est tronqué : il a un nombre impair d’octets.</translation>
    </message>
    <message>
        <source>holds invalid UTF-16 text.</source>
        <translation>contient du texte UTF-16 invalide.</translation>
    </message>
    <message>
        <source>does not start with the line [oledb].</source>
        <translation>ne commence pas par la ligne [oledb].</translation>
    </message>
    <message>
        <source>is cut short: the comment line after [oledb] is missing.</source>
        <translation>est tronqué : la ligne de commentaire après [oledb] manque.</translation>
    </message>
    <message>
        <source>The data-link file “%1” cannot be opened: %2</source>
        <translation>Le fichier de liaison de données « %1 » ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>is not a regular file.</source>
        <translation>n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The data-link file “%1” cannot be read: %2</source>
        <translation>Le fichier de liaison de données « %1 » ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The data-link file “%1” cannot be written: %2</source>
        <translation>Le fichier de liaison de données « %1 » ne peut pas être écrit : %2</translation>
    </message>
    <message>
        <source>The data-link file “%1” already exists.</source>
        <translation>Le fichier de liaison de données « %1 » existe déjà.</translation>
    </message>
    <message>
        <source>No driver library is named.</source>
        <translation>Aucune bibliothèque de pilote n’est indiquée.</translation>
    </message>
    <message>
        <source>The driver library cannot be read.</source>
        <translation>La bibliothèque du pilote ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The driver library is not installed.</source>
        <translation>La bibliothèque du pilote n’est pas installée.</translation>
    </message>
    <message>
        <source>Extended Properties is not an ODBC connection string (%1); it is kept as it is.</source>
        <translation>Extended Properties n’est pas une chaîne de connexion ODBC (%1) ; la valeur est conservée telle quelle.</translation>
    </message>
    <message>
        <source>.NET connection string</source>
        <translation>chaîne de connexion .NET</translation>
    </message>
    <message>
        <source>The keys do not tell which .NET provider the string is for (Npgsql, MySqlConnector, SqlClient or Microsoft.Data.Sqlite).</source>
        <translation>Les clés n’indiquent pas à quel fournisseur .NET la chaîne est destinée (Npgsql, MySqlConnector, SqlClient ou Microsoft.Data.Sqlite).</translation>
    </message>
    <message>
        <source>%1 needs to know which database it is for.</source>
        <translation>%1 doit savoir à quelle base de données elle est destinée.</translation>
    </message>
    <message>
        <source>Host %1</source>
        <translation>Hôte %1</translation>
    </message>
    <message>
        <source>MySqlConnector takes one port for all its servers, and no &apos;,&apos; in a server&apos;s name.</source>
        <translation>MySqlConnector prend un seul port pour tous ses serveurs, et aucune « , » dans le nom d’un serveur.</translation>
    </message>
    <message>
        <source>Host 1</source>
        <translation>Hôte 1</translation>
    </message>
    <message>
        <source>SqlClient reads &apos;,&apos; in a server name as the start of its port.</source>
        <translation>SqlClient lit une « , » dans un nom de serveur comme le début de son port.</translation>
    </message>
    <message>
        <source>SQLite has no server.</source>
        <translation>SQLite n’a pas de serveur.</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d’utilisateur</translation>
    </message>
    <message>
        <source>SQLite has no users.</source>
        <translation>SQLite n’a pas d’utilisateurs.</translation>
    </message>
    <message>
        <source>JDBC URL</source>
        <translation>URL JDBC</translation>
    </message>
    <message>
        <source>A JDBC URL takes the user and password as parameters (?user=...&amp;password=...), not before the host.</source>
        <translation>Une URL JDBC prend l’utilisateur et le mot de passe comme paramètres (?user=...&amp;password=...), pas avant l’hôte.</translation>
    </message>
    <message>
        <source>The database name holds a broken percent-encoding.</source>
        <translation>Le nom de la base de données contient un encodage pour cent invalide.</translation>
    </message>
    <message>
        <source>This JDBC URL needs // and a host after its prefix.</source>
        <translation>Cette URL JDBC demande // et un hôte après son préfixe.</translation>
    </message>
    <message>
        <source>Each property must have the form key=value.</source>
        <translation>Chaque propriété doit avoir la forme clé=valeur.</translation>
    </message>
    <message>
        <source>A value in braces has no closing brace.</source>
        <translation>Une valeur entre accolades n’a pas d’accolade fermante.</translation>
    </message>
    <message>
        <source>A value in braces must be followed by &apos;;&apos;.</source>
        <translation>Une valeur entre accolades doit être suivie de « ; ».</translation>
    </message>
    <message>
        <source>%1 can only name a host by its name or address, not a socket folder or a name with other characters.</source>
        <translation>%1 ne peut désigner un hôte que par son nom ou son adresse, pas par un dossier de socket ni par un nom contenant d’autres caractères.</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de données</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver ends the database name at &apos;?&apos;.</source>
        <translation>Le pilote JDBC de MariaDB termine le nom de la base de données à « ? ».</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver ends a value at &apos;&amp;&apos;.</source>
        <translation>Le pilote JDBC de MariaDB termine une valeur à « &amp; ».</translation>
    </message>
    <message>
        <source>A value at the end of a URL would lose its trailing blanks when pasted.</source>
        <translation>Une valeur en fin d’URL perdrait ses espaces de fin une fois collée.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver takes no password.</source>
        <translation>Le pilote JDBC SQLite ne prend pas de mot de passe.</translation>
    </message>
    <message>
        <source>A file name that ends in a blank would lose it at the end of a URL.</source>
        <translation>Un nom de fichier terminé par une espace la perdrait en fin d’URL.</translation>
    </message>
    <message>
        <source>A SQL Server JDBC URL starts with jdbc:sqlserver://.</source>
        <translation>Une URL JDBC pour SQL Server commence par jdbc:sqlserver://.</translation>
    </message>
    <message>
        <source>This is not a JDBC URL for PostgreSQL, MariaDB, MySQL, SQL Server or SQLite.</source>
        <translation>Ce n’est pas une URL JDBC pour PostgreSQL, MariaDB, MySQL, SQL Server ou SQLite.</translation>
    </message>
    <message>
        <source>A JDBC URL needs to know which database it is for.</source>
        <translation>Une URL JDBC doit savoir à quelle base de données elle est destinée.</translation>
    </message>
    <message>
        <source>libpq keyword/value string</source>
        <translation>chaîne mot-clé/valeur libpq</translation>
    </message>
    <message>
        <source>Each setting must have the form keyword=value.</source>
        <translation>Chaque paramètre doit avoir la forme mot-clé=valeur.</translation>
    </message>
    <message>
        <source>A setting has no keyword.</source>
        <translation>Un paramètre n’a pas de mot-clé.</translation>
    </message>
    <message>
        <source>“%1” is not a libpq keyword.</source>
        <translation>« %1 » n’est pas un mot-clé libpq.</translation>
    </message>
    <message>
        <source>The text holds no settings.</source>
        <translation>Le texte ne contient aucun paramètre.</translation>
    </message>
    <message>
        <source>%1 is for PostgreSQL only.</source>
        <translation>%1 est réservé à PostgreSQL.</translation>
    </message>
    <message>
        <source>libpq URI</source>
        <translation>URI libpq</translation>
    </message>
    <message>
        <source>A libpq URI starts with postgresql:// or postgres://.</source>
        <translation>Une URI libpq commence par postgresql:// ou postgres://.</translation>
    </message>
    <message>
        <source>%1 separates hosts with &apos;,&apos;, so a host name cannot contain one.</source>
        <translation>%1 sépare les hôtes par « , » ; un nom d’hôte ne peut donc pas en contenir.</translation>
    </message>
    <message>
        <source>MySQL URI</source>
        <translation>URI MySQL</translation>
    </message>
    <message>
        <source>A MySQL URI starts with mysql:// or mariadb://.</source>
        <translation>Une URI MySQL commence par mysql:// ou mariadb://.</translation>
    </message>
    <message>
        <source>%1 is for MariaDB and MySQL only.</source>
        <translation>%1 est réservé à MariaDB et MySQL.</translation>
    </message>
    <message>
        <source>The driver and the driver manager would read this value differently.</source>
        <translation>Le pilote et le gestionnaire de pilotes liraient cette valeur différemment.</translation>
    </message>
    <message>
        <source>Only OLE DB strings for the ODBC provider (MSDASQL) can be read.</source>
        <translation>Seules les chaînes OLE DB pour le fournisseur ODBC (MSDASQL) peuvent être lues.</translation>
    </message>
    <message>
        <source>Extended Properties is not an ODBC connection string: %1</source>
        <translation>Extended Properties n’est pas une chaîne de connexion ODBC : %1</translation>
    </message>
    <message>
        <source>ODBC connection string</source>
        <translation>chaîne de connexion ODBC</translation>
    </message>
    <message>
        <source>The ODBC driver takes one server only.</source>
        <translation>Le pilote ODBC ne prend qu’un seul serveur.</translation>
    </message>
    <message>
        <source>The ODBC driver takes no user name.</source>
        <translation>Le pilote ODBC ne prend pas de nom d’utilisateur.</translation>
    </message>
    <message>
        <source>The setting is given twice; the first one counts.</source>
        <translation>Le paramètre est donné deux fois ; le premier compte.</translation>
    </message>
    <message>
        <source>SQLAlchemy URL</source>
        <translation>URL SQLAlchemy</translation>
    </message>
    <message>
        <source>The odbc_connect parameter is not an ODBC connection string: %1</source>
        <translation>Le paramètre odbc_connect n’est pas une chaîne de connexion ODBC : %1</translation>
    </message>
    <message>
        <source>A SQLAlchemy URL starts with dialect+driver:// (for example postgresql+psycopg2://).</source>
        <translation>Une URL SQLAlchemy commence par dialecte+pilote:// (par exemple postgresql+psycopg2://).</translation>
    </message>
    <message>
        <source>SQLAlchemy&apos;s dialect “%1” is not one of PostgreSQL, MySQL, MariaDB, SQL Server or SQLite.</source>
        <translation>Le dialecte SQLAlchemy « %1 » n’est ni PostgreSQL, ni MySQL, ni MariaDB, ni SQL Server, ni SQLite.</translation>
    </message>
    <message>
        <source>A SQLite URL has no host: sqlite:///relative.db or sqlite:////absolute.db.</source>
        <translation>Une URL SQLite n’a pas d’hôte : sqlite:///relatif.db ou sqlite:////absolu.db.</translation>
    </message>
    <message>
        <source>A SQLAlchemy URL names one host; more go in the query.</source>
        <translation>Une URL SQLAlchemy nomme un seul hôte ; les autres vont dans la requête.</translation>
    </message>
    <message>
        <source>%1 cannot hold a file name with &apos;?&apos;.</source>
        <translation>%1 ne peut pas contenir un nom de fichier avec « ? ».</translation>
    </message>
    <message>
        <source>SQLite takes no password.</source>
        <translation>SQLite ne prend pas de mot de passe.</translation>
    </message>
    <message>
        <source>A database name that ends in a blank would lose it at the end of a URL.</source>
        <translation>Un nom de base de données terminé par une espace la perdrait en fin d’URL.</translation>
    </message>
    <message>
        <source>%1 cannot hold a database name with &apos;?&apos;.</source>
        <translation>%1 ne peut pas contenir un nom de base de données avec « ? ».</translation>
    </message>
    <message>
        <source>%1 can only name a host by its name or address.</source>
        <translation>%1 ne peut désigner un hôte que par son nom ou son adresse.</translation>
    </message>
    <message>
        <source>Nothing copied: a %1 cannot express these settings (%2).</source>
        <translation>Rien n’a été copié : %1 ne peut pas exprimer ces paramètres (%2).</translation>
    </message>
    <message>
        <source>Copied as a %1.</source>
        <translation>Copié comme %1.</translation>
    </message>
    <message>
        <source>Copied as a %1, without what it cannot express: %2.</source>
        <translation>Copié comme %1, sans ce qu’elle ne peut pas exprimer : %2.</translation>
    </message>
    <message>
        <source>This looks like a %1, but it cannot be read at position %2: %3</source>
        <translation>Cela ressemble à %1, mais ne peut pas être lu à la position %2 : %3</translation>
    </message>
    <message>
        <source>This looks like a %1, but it cannot be read: %2</source>
        <translation>Cela ressemble à %1, mais ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>Read from a %1.</source>
        <translation>Lu depuis %1.</translation>
    </message>
    <message>
        <source>Not carried over, having no place in the ODBC string: %1.</source>
        <translation>Non repris, faute de place dans la chaîne ODBC : %1.</translation>
    </message>
    <message>
        <source>DSN comes first, so the driver manager connects through the data source and ignores this keyword; it is left out.</source>
        <translation>DSN vient en premier : le gestionnaire de pilotes se connecte donc par la source de données et ignore ce mot-clé ; celui-ci est omis.</translation>
    </message>
    <message>
        <source>DRIVER or FILEDSN comes first, so the driver manager connects through the driver and ignores this keyword; it is left out.</source>
        <translation>DRIVER ou FILEDSN vient en premier : le gestionnaire de pilotes se connecte donc par le pilote et ignore ce mot-clé ; celui-ci est omis.</translation>
    </message>
    <message>
        <source>The database file “%1” does not exist: its folder “%2” does not exist.</source>
        <translation>Le fichier de base de données « %1 » n’existe pas : son dossier « %2 » n’existe pas.</translation>
    </message>
    <message>
        <source>The database file “%1” does not exist.</source>
        <translation>Le fichier de base de données « %1 » n’existe pas.</translation>
    </message>
    <message>
        <source>(cut: %1 bytes in all)</source>
        <translation>(tronqué : %1 octets au total)</translation>
    </message>
    <message>
        <source>A data source needs a name.</source>
        <translation>Une source de données doit avoir un nom.</translation>
    </message>
    <message>
        <source>A data source&apos;s name cannot begin or end with a blank: odbc.ini drops them.</source>
        <translation>Le nom d’une source de données ne peut pas commencer ni finir par un espace : odbc.ini les supprime.</translation>
    </message>
    <message>
        <source>A data source&apos;s name cannot hold a line break or another control character.</source>
        <translation>Le nom d’une source de données ne peut contenir ni saut de ligne ni autre caractère de contrôle.</translation>
    </message>
    <message>
        <source>“%1” is the name of a section that ODBC keeps for itself.</source>
        <translation>« %1 » est le nom d’une section qu’ODBC se réserve.</translation>
    </message>
    <message>
        <source>A data source&apos;s name can be at most %1 bytes long.</source>
        <translation>Le nom d’une source de données ne peut pas dépasser %1 octets.</translation>
    </message>
    <message>
        <source>A data source&apos;s name cannot contain any of [ ] { } ( ) , ; ? * = ! @ \.</source>
        <translation>Le nom d’une source de données ne peut contenir aucun des caractères [ ] { } ( ) , ; ? * = ! @ \.</translation>
    </message>
    <message>
        <source>The keyword “%1” cannot be written in odbc.ini.</source>
        <translation>Le mot-clé « %1 » ne peut pas être écrit dans odbc.ini.</translation>
    </message>
    <message>
        <source>The value of %1 holds a line break or another control character, which odbc.ini cannot hold.</source>
        <translation>La valeur de %1 contient un saut de ligne ou un autre caractère de contrôle, qu’odbc.ini ne peut pas contenir.</translation>
    </message>
    <message>
        <source>The value of %1 begins or ends with a blank, which odbc.ini would drop.</source>
        <translation>La valeur de %1 commence ou finit par un espace, qu’odbc.ini supprimerait.</translation>
    </message>
    <message>
        <source>A data source is saved with its driver: choose one on the Provider tab.</source>
        <translation>Une source de données est enregistrée avec son pilote : choisissez-en un dans l’onglet « Fournisseur ».</translation>
    </message>
    <message>
        <source>The driver&apos;s name cannot be written in odbc.ini.</source>
        <translation>Le nom du pilote ne peut pas être écrit dans odbc.ini.</translation>
    </message>
    <message>
        <source>The provider reads &apos;,&apos;, &apos;:&apos; and blanks at the ends of a host name as its own.</source>
        <translation>Le fournisseur interprète « , », « : » et les espaces aux extrémités d’un nom d’hôte selon sa propre syntaxe.</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <source>These keys alone do not say which .NET provider the string is for.</source>
        <translation>Ces clés seules n’indiquent pas à quel fournisseur .NET la chaîne est destinée.</translation>
    </message>
    <message>
        <source>libpq cannot receive a NUL character.</source>
        <translation>libpq ne peut pas recevoir de caractère NUL.</translation>
    </message>
    <message>
        <source>The driver library cannot be loaded: %1</source>
        <translation>La bibliothèque du pilote ne peut pas être chargée : %1</translation>
    </message>
    <message>
        <source>(The file is there, so it is probably built for another kind of machine.)</source>
        <translation>(Le fichier existe : il est donc sans doute compilé pour un autre type de machine.)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>it is not installed</source>
        <translation>elle n’est pas installée</translation>
    </message>
    <message>
        <source>Its setup library %1 cannot be loaded (%2); connecting does not need it.</source>
        <translation>Sa bibliothèque de configuration %1 ne peut pas être chargée (%2) ; elle n’est pas nécessaire pour se connecter.</translation>
    </message>
    <message>
        <source>The data-link file “%1” was deleted or moved after it was opened.</source>
        <translation>Le fichier de liaison de données « %1 » a été supprimé ou déplacé après son ouverture.</translation>
    </message>
    <message>
        <source>The data-link file “%1” was changed on disk after it was opened.</source>
        <translation>Le fichier de liaison de données « %1 » a été modifié sur le disque après son ouverture.</translation>
    </message>
    <message>
        <source>unixODBC cannot read the file.</source>
        <translation>unixODBC ne peut pas lire le fichier.</translation>
    </message>
    <message>
        <source>unixODBC does not find %1 in the data source.</source>
        <translation>unixODBC ne trouve pas %1 dans la source de données.</translation>
    </message>
    <message>
        <source>unixODBC finds %1 in the data source, where %2 was written.</source>
        <translation>unixODBC trouve %1 dans la source de données, à la place de ce qui a été écrit : %2.</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>rien</translation>
    </message>
    <message>
        <source>unixODBC reads another value of %1 than was written.</source>
        <translation>unixODBC lit pour %1 une autre valeur que celle qui a été écrite.</translation>
    </message>
    <message>
        <source>A system data source is read by every user, so it cannot hold a password (%1): save the password in a user data source, or leave it out.</source>
        <translation>Une source de données système est lue par tous les utilisateurs ; elle ne peut donc pas contenir de mot de passe (%1) : enregistrez le mot de passe dans une source de données utilisateur, ou omettez-le.</translation>
    </message>
    <message>
        <source>The data source was not saved: %1</source>
        <translation>La source de données n’a pas été enregistrée : %1</translation>
    </message>
    <message>
        <source>The data source was not saved in %1, which was left as it was: %2</source>
        <translation>La source de données n’a pas été enregistrée dans %1, qui est resté tel quel : %2</translation>
    </message>
    <message>
        <source>The data source was written to %1, and the old file put back, because unixODBC does not read it back as written: %2</source>
        <translation>La source de données a été écrite dans %1, puis l’ancien fichier a été remis en place, car unixODBC ne la relit pas telle qu’elle a été écrite : %2</translation>
    </message>
    <message>
        <source>The data source was written to %1, but unixODBC does not read it back as written: %2 Putting the old file back failed too: %3</source>
        <translation>La source de données a été écrite dans %1, mais unixODBC ne la relit pas telle qu’elle a été écrite : %2 La remise en place de l’ancien fichier a échoué elle aussi : %3</translation>
    </message>
    <message>
        <source>There are %1 ports for %2 hosts.</source>
        <translation>Il y a %1 ports pour %2 hôtes.</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver reads settings after a &apos;?&apos; in the file name, so it would open another file.</source>
        <translation>Le pilote JDBC SQLite lit des paramètres après un « ? » dans le nom de fichier ; il ouvrirait donc un autre fichier.</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver reads a file name that starts with &quot;file:&quot; or &quot;:resource:&quot; as a URI or a resource, so it would open another file.</source>
        <translation>Le pilote JDBC SQLite lit un nom de fichier qui commence par « file: » ou « :resource: » comme une URI ou une ressource ; il ouvrirait donc un autre fichier.</translation>
    </message>
    <message>
        <source>SQLAlchemy cannot take hosts written as host:port in the query beside a port given apart.</source>
        <translation>SQLAlchemy ne peut pas prendre dans la requête des hôtes écrits sous la forme hôte:port à côté d’un port donné à part.</translation>
    </message>
    <message>
        <source>A SQLAlchemy URL for %1 names one host only.</source>
        <translation>Une URL SQLAlchemy pour %1 ne nomme qu’un seul hôte.</translation>
    </message>
    <message>
        <source>A SQLAlchemy URL&apos;s query names the port more than once.</source>
        <translation>La requête d’une URL SQLAlchemy nomme le port plus d’une fois.</translation>
    </message>
    <message>
        <source>The driver library %1 is not a regular file (it may be a named pipe or a device), so it was not loaded.</source>
        <translation>La bibliothèque du pilote %1 n’est pas un fichier ordinaire (c’est peut-être un tube nommé ou un périphérique) ; elle n’a donc pas été chargée.</translation>
    </message>
    <message>
        <source>Loading it stopped the check: it crashed (%1).</source>
        <translation>Son chargement a interrompu la vérification : elle a planté (%1).</translation>
    </message>
    <message numerus="yes">
        <source>Loading it stopped the check: it did not finish within %n second(s).</source>
        <translation>
            <numerusform>Son chargement a interrompu la vérification : il ne s’est pas terminé en %n seconde.</numerusform>
            <numerusform>Son chargement a interrompu la vérification : il ne s’est pas terminé en %n secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it crashed (%1)</source>
        <translation>elle a planté (%1)</translation>
    </message>
    <message>
        <source>it did not finish loading in time</source>
        <translation>son chargement ne s’est pas terminé à temps</translation>
    </message>
    <message>
        <source>The driver list %1 is not a regular file (it may be a named pipe or a device), so it was not read.</source>
        <translation>La liste des pilotes %1 n’est pas un fichier ordinaire (c’est peut-être un tube nommé ou un périphérique) ; elle n’a donc pas été lue.</translation>
    </message>
    <message>
        <source>The driver list %1 is larger than %2 bytes, far more than any driver list, so it was not read.</source>
        <translation>La liste des pilotes %1 dépasse %2 octets, bien plus que toute liste de pilotes ; elle n’a donc pas été lue.</translation>
    </message>
    <message>
        <source>The driver list %1 cannot be read: %2</source>
        <translation>La liste des pilotes %1 ne peut pas être lue : %2</translation>
    </message>
    <message>
        <source>unixODBC ignores the whole driver list %1: line %2, before the first section, is not blank, a comment or a section header at the start of the line.</source>
        <translation>unixODBC ignore toute la liste des pilotes %1 : la ligne %2, avant la première section, n’est ni vide, ni un commentaire, ni un en-tête de section en début de ligne.</translation>
    </message>
    <message>
        <source>unixODBC&apos;s configuration file %1 is not a regular file (it may be a named pipe or a device), so unixODBC would wait on it for ever; it was not asked.</source>
        <translation>Le fichier de configuration %1 d’unixODBC n’est pas un fichier ordinaire (c’est peut-être un tube nommé ou un périphérique) ; unixODBC l’attendrait donc indéfiniment, et il n’a pas été interrogé.</translation>
    </message>
    <message>
        <source>“%1” cannot be written as the name of a section of odbc.ini.</source>
        <translation>« %1 » ne peut pas être écrit comme nom d’une section d’odbc.ini.</translation>
    </message>
    <message>
        <source>The name “%1” is too long for a section of odbc.ini.</source>
        <translation>Le nom « %1 » est trop long pour une section d’odbc.ini.</translation>
    </message>
    <message>
        <source>The key %1 is given twice; unixODBC would read only the first.</source>
        <translation>La clé %1 est donnée deux fois ; unixODBC ne lirait que la première.</translation>
    </message>
    <message>
        <source>Line %1 is longer than unixODBC reads in one piece (%2 bytes), next to or inside the section to replace, so it cannot be replaced exactly. Shorten that line by hand first.</source>
        <translation>La ligne %1, à côté de la section à remplacer ou dans celle-ci, est plus longue que ce qu’unixODBC lit d’un seul tenant (%2 octets) ; la section ne peut donc pas être remplacée exactement. Raccourcissez d’abord cette ligne à la main.</translation>
    </message>
    <message>
        <source>“%1” cannot be written as a key of odbc.ini.</source>
        <translation>« %1 » ne peut pas être écrit comme clé d’odbc.ini.</translation>
    </message>
    <message>
        <source>The value of %1 holds a line break, which odbc.ini cannot hold.</source>
        <translation>La valeur de %1 contient un saut de ligne, qu’odbc.ini ne peut pas contenir.</translation>
    </message>
    <message>
        <source>The value of %1 is too long for odbc.ini: unixODBC reads at most %2 bytes of a line, and this line would have %3.</source>
        <translation>La valeur de %1 est trop longue pour odbc.ini : unixODBC lit au plus %2 octets d’une ligne, et cette ligne en aurait %3.</translation>
    </message>
    <message>
        <source>unixODBC cannot read this file: line %1 stands before the first section and is neither blank nor a comment, so it reads no data source from it. Correct that line by hand first.</source>
        <translation>unixODBC ne peut pas lire ce fichier : la ligne %1 se trouve avant la première section et n’est ni vide ni un commentaire ; il n’y lit donc aucune source de données. Corrigez d’abord cette ligne à la main.</translation>
    </message>
    <message>
        <source>With the new name, line %1 (the section&apos;s header) would be longer than unixODBC reads in one piece (%2 bytes).</source>
        <translation>Avec le nouveau nom, la ligne %1 (l’en-tête de la section) serait plus longue que ce qu’unixODBC lit d’un seul tenant (%2 octets).</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 dans %2</translation>
    </message>
    <message>
        <source>%1 is not a list of libpq parameters (name=value …), so this setting cannot be added to it.</source>
        <translation>%1 n’est pas une liste de paramètres libpq (nom=valeur …) ; ce paramètre ne peut donc pas y être ajouté.</translation>
    </message>
    <message>
        <source>Server: %1</source>
        <translation>Serveur : %1</translation>
    </message>
    <message>
        <source>Driver: %1</source>
        <translation>Pilote : %1</translation>
    </message>
    <message>
        <source>Database: %1</source>
        <translation>Base de données : %1</translation>
    </message>
    <message>
        <source>User: %1</source>
        <translation>Utilisateur : %1</translation>
    </message>
    <message>
        <source>Encryption: TLS</source>
        <translation>Chiffrement : TLS</translation>
    </message>
    <message>
        <source>Encryption: TLS, %1</source>
        <translation>Chiffrement : TLS, %1</translation>
    </message>
    <message>
        <source>Server certificate: verified</source>
        <translation>Certificat du serveur : vérifié</translation>
    </message>
    <message>
        <source>Server certificate: not verified</source>
        <translation>Certificat du serveur : non vérifié</translation>
    </message>
    <message>
        <source>Encryption: none</source>
        <translation>Chiffrement : aucun</translation>
    </message>
    <message>
        <source>Encryption: unknown (the driver does not say)</source>
        <translation>Chiffrement : inconnu (le pilote ne le dit pas)</translation>
    </message>
    <message>
        <source>Log-on took %1 ms</source>
        <translation>La connexion a pris %1 ms</translation>
    </message>
    <message>
        <source>[SQLSTATE %1] %2</source>
        <translation>[SQLSTATE %1] %2</translation>
    </message>
    <message>
        <source>The driver said: %1</source>
        <translation>Le pilote a répondu : %1</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>« %1 »</translation>
    </message>
    <message>
        <source>“%1” port %2</source>
        <translation>« %1 » port %2</translation>
    </message>
    <message>
        <source>The server&apos;s host name does not resolve to an address. Check its spelling, or give its IP address.</source>
        <translation>Le nom d’hôte du serveur ne se résout en aucune adresse. Vérifiez son orthographe, ou donnez son adresse IP.</translation>
    </message>
    <message>
        <source>The host name “%1” does not resolve to an address. Check its spelling, or give the server&apos;s IP address.</source>
        <translation>Le nom d’hôte « %1 » ne se résout en aucune adresse. Vérifiez son orthographe, ou donnez l’adresse IP du serveur.</translation>
    </message>
    <message>
        <source>Nothing accepts connections at that server and port. Check that the server runs and listens on that port, and that the port is the right one.</source>
        <translation>Rien n’accepte de connexions sur ce serveur et ce port. Vérifiez que le serveur fonctionne et écoute sur ce port, et que c’est le bon port.</translation>
    </message>
    <message>
        <source>Nothing accepts connections at %1. Check that the server runs and listens on that port, and that the port is the right one.</source>
        <translation>Rien n’accepte de connexions sur %1. Vérifiez que le serveur fonctionne et écoute sur ce port, et que c’est le bon port.</translation>
    </message>
    <message>
        <source>The server did not answer within the login timeout. Check the host and port, and any firewall between; a busy server may need a longer timeout.</source>
        <translation>Le serveur n’a pas répondu dans le délai de connexion. Vérifiez l’hôte et le port, et tout pare-feu entre les deux ; un serveur chargé peut demander un délai plus long.</translation>
    </message>
    <message>
        <source>%1 did not answer within the login timeout. Check the host and port, and any firewall between; a busy server may need a longer timeout.</source>
        <translation>%1 n’a pas répondu dans le délai de connexion. Vérifiez l’hôte et le port, et tout pare-feu entre les deux ; un serveur chargé peut demander un délai plus long.</translation>
    </message>
    <message>
        <source>Something answers at that server and port, but not as this driver&apos;s server does. Check the port: it may belong to another service.</source>
        <translation>Quelque chose répond sur ce serveur et ce port, mais pas comme le serveur de ce pilote. Vérifiez le port : il appartient peut-être à un autre service.</translation>
    </message>
    <message>
        <source>Something answers at %1, but not as this driver&apos;s server does. Check the port: it may belong to another service.</source>
        <translation>Quelque chose répond sur %1, mais pas comme le serveur de ce pilote. Vérifiez le port : il appartient peut-être à un autre service.</translation>
    </message>
    <message>
        <source>The TLS connection to the server failed.</source>
        <translation>La connexion TLS au serveur a échoué.</translation>
    </message>
    <message>
        <source>Check the TLS settings against the server&apos;s: the mode, the CA certificate and the host name.</source>
        <translation>Comparez les réglages TLS à ceux du serveur : le mode, le certificat de l’autorité et le nom d’hôte.</translation>
    </message>
    <message>
        <source>The server refused the user name or the password. Check both, and that this user may log on from this computer.</source>
        <translation>Le serveur a refusé le nom d’utilisateur ou le mot de passe. Vérifiez les deux, et que cet utilisateur peut se connecter depuis cet ordinateur.</translation>
    </message>
    <message>
        <source>The database does not exist on this server, or this user may not use it. Check its name, or choose another.</source>
        <translation>La base de données n’existe pas sur ce serveur, ou cet utilisateur ne peut pas l’utiliser. Vérifiez son nom, ou choisissez-en une autre.</translation>
    </message>
    <message>
        <source>The database “%1” does not exist on this server, or this user may not use it. Check its name, or choose another.</source>
        <translation>La base de données « %1 » n’existe pas sur ce serveur, ou cet utilisateur ne peut pas l’utiliser. Vérifiez son nom, ou choisissez-en une autre.</translation>
    </message>
    <message>
        <source>MySQL&apos;s JDBC URL is read in its plain form, jdbc:mysql://hosts/database?properties.</source>
        <translation>L’URL JDBC de MySQL est lue sous sa forme simple, jdbc:mysql://hosts/database?properties.</translation>
    </message>
    <message>
        <source>User names given per host cannot be carried; give one before all the hosts.</source>
        <translation>Des noms d’utilisateur par hôte ne peuvent pas être repris ; donnez-en un seul avant tous les hôtes.</translation>
    </message>
    <message>
        <source>The user is named both before the hosts and in the query; only one can be carried.</source>
        <translation>L’utilisateur est nommé à la fois avant les hôtes et dans la requête ; un seul peut être repris.</translation>
    </message>
    <message>
        <source>SQL Server&apos;s JDBC driver reads no [address] in its URL; an IPv6 address goes in serverName=….</source>
        <translation>Le pilote JDBC de SQL Server ne lit aucune [adresse] dans son URL ; une adresse IPv6 se met dans serverName=….</translation>
    </message>
    <message>
        <source>A &apos;#&apos; must be written %23 in a MySQL URI.</source>
        <translation>Un « # » doit s’écrire %23 dans une URI MySQL.</translation>
    </message>
    <message>
        <source>An &apos;@&apos; in the user name or password must be written %40.</source>
        <translation>Un « @ » dans le nom d’utilisateur ou le mot de passe doit s’écrire %40.</translation>
    </message>
    <message>
        <source>The odbc_connect parameter names a driver for %1, but SQLAlchemy&apos;s mssql dialect works only with SQL Server.</source>
        <translation>Le paramètre odbc_connect nomme un pilote pour %1, mais le dialecte mssql de SQLAlchemy ne fonctionne qu’avec SQL Server.</translation>
    </message>
    <message>
        <source>Warning: a %1 would connect less safely than these settings, without %2. It is copied only when you confirm.</source>
        <translation>Attention : la forme %1 se connecterait de façon moins sûre que ces réglages, sans %2. Elle n’est copiée qu’après votre confirmation.</translation>
    </message>
    <message>
        <source>Copy as</source>
        <translation>Copier comme</translation>
    </message>
    <message>
        <source>The copied text would connect less safely than these settings, without: %1.

Copy it all the same?</source>
        <translation>Le texte copié se connecterait de façon moins sûre que ces réglages, sans : %1.

Le copier quand même ?</translation>
    </message>
    <message>
        <source>Only a TCP connection can be carried: a named pipe (np:), shared memory (lpc:) or the administrator&apos;s connection (admin:) cannot.</source>
        <translation>Seule une connexion TCP peut être transmise : un canal nommé (np:), la mémoire partagée (lpc:) ou la connexion d&apos;administration (admin:) ne le peuvent pas.</translation>
    </message>
    <message>
        <source>%1 takes no key %2.</source>
        <translation>%1 n&apos;accepte pas la clé %2.</translation>
    </message>
    <message>
        <source>.NET connection string (Npgsql)</source>
        <translation>Chaîne de connexion .NET (Npgsql)</translation>
    </message>
    <message>
        <source>.NET connection string (MySqlConnector)</source>
        <translation>Chaîne de connexion .NET (MySqlConnector)</translation>
    </message>
    <message>
        <source>.NET connection string (SqlClient)</source>
        <translation>Chaîne de connexion .NET (SqlClient)</translation>
    </message>
    <message>
        <source>.NET connection string (Microsoft.Data.Sqlite)</source>
        <translation>Chaîne de connexion .NET (Microsoft.Data.Sqlite)</translation>
    </message>
    <message>
        <source>SqlClient reads a server name that starts with tcp:, np:, lpc: or admin: as a protocol and a name.</source>
        <translation>SqlClient lit un nom de serveur qui commence par tcp:, np:, lpc: ou admin: comme un protocole suivi d&apos;un nom.</translation>
    </message>
    <message>
        <source>SqlClient drops the blanks at the ends of a server name.</source>
        <translation>SqlClient supprime les espaces aux extrémités d&apos;un nom de serveur.</translation>
    </message>
    <message>
        <source>%1 is for %2 only.</source>
        <translation>%1 ne sert que pour %2.</translation>
    </message>
    <message>
        <source>A setting of the SQLite JDBC driver has no name.</source>
        <translation>Un paramètre du pilote JDBC SQLite n&apos;a pas de nom.</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver needs a value for its setting %1.</source>
        <translation>Le pilote JDBC SQLite a besoin d&apos;une valeur pour son paramètre %1.</translation>
    </message>
    <message>
        <source>The SQLite JDBC driver cannot read this value from a URL: it ends a value at &apos;&amp;&apos; or &apos;=&apos;, trims its blanks and refuses an empty one.</source>
        <translation>Le pilote JDBC SQLite ne peut pas lire cette valeur dans une URL : il termine une valeur à &apos;&amp;&apos; ou &apos;=&apos;, retire ses espaces aux extrémités et refuse une valeur vide.</translation>
    </message>
    <message>
        <source>%1 hands its hosts to libpq as a list separated by &apos;,&apos;, so a host name cannot contain one.</source>
        <translation>%1 transmet ses hôtes à libpq sous forme de liste séparée par &apos;,&apos;, un nom d&apos;hôte ne peut donc pas en contenir.</translation>
    </message>
    <message>
        <source>A query parameter must have the form key=value.</source>
        <translation>Un paramètre de requête doit avoir la forme clé=valeur.</translation>
    </message>
    <message>
        <source>A query parameter holds a broken percent-encoding.</source>
        <translation>Un paramètre de requête contient un encodage pour cent invalide.</translation>
    </message>
    <message>
        <source>The PostgreSQL JDBC driver refuses a host list without a host.</source>
        <translation>Le pilote JDBC de PostgreSQL refuse une liste d’hôtes sans hôte.</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver refuses a URL whose %1 is not a whole number.</source>
        <translation>Le pilote JDBC de MariaDB refuse une URL dont %1 n’est pas un nombre entier.</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver refuses a URL whose %1 is not true, false, 1 or 0.</source>
        <translation>Le pilote JDBC de MariaDB refuse une URL dont %1 n’est ni true, ni false, ni 1, ni 0.</translation>
    </message>
    <message>
        <source>A &apos;:&apos; after the host must be followed by the port: MariaDB&apos;s JDBC driver refuses an empty one.</source>
        <translation>Un « : » après l’hôte doit être suivi du port : le pilote JDBC de MariaDB refuse un port vide.</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver refuses an empty host in its list.</source>
        <translation>Le pilote JDBC de MariaDB refuse un hôte vide dans sa liste.</translation>
    </message>
    <message>
        <source>MariaDB&apos;s JDBC driver takes an IPv6 address in brackets without a port as port 0: write its port after it, as [address]:3306.</source>
        <translation>Le pilote JDBC de MariaDB prend une adresse IPv6 entre crochets sans port pour le port 0 : écrivez le port après elle, comme [adresse]:3306.</translation>
    </message>
    <message>
        <source>A &apos;:&apos; after the host must be followed by the port: the PostgreSQL JDBC driver refuses an empty one.</source>
        <translation>Un « : » après l’hôte doit être suivi du port : le pilote JDBC de PostgreSQL refuse un port vide.</translation>
    </message>
    <message>
        <source>The PostgreSQL JDBC driver needs a &apos;/&apos; after the hosts, before the database.</source>
        <translation>Le pilote JDBC de PostgreSQL a besoin d’un « / » après les hôtes, avant la base de données.</translation>
    </message>
    <message>
        <source>The PostgreSQL JDBC driver refuses a database name with a &apos;/&apos;: write it %2F.</source>
        <translation>Le pilote JDBC de PostgreSQL refuse un nom de base de données contenant « / » : écrivez-le %2F.</translation>
    </message>
    <message>
        <source>libpq refuses an empty query parameter: an &apos;&amp;&apos; first, or two together.</source>
        <translation>libpq refuse un paramètre de requête vide : un « &amp; » en tête, ou deux à la suite.</translation>
    </message>
    <message>
        <source>A query parameter holds a second &apos;=&apos;, which libpq refuses: write it %3D.</source>
        <translation>Un paramètre de requête contient un second « = », que libpq refuse : écrivez-le %3D.</translation>
    </message>
    <message>
        <source>libpq reads a URI&apos;s scheme in lower case only: postgresql:// or postgres://.</source>
        <translation>libpq ne lit le schéma d’une URI qu’en minuscules : postgresql:// ou postgres://.</translation>
    </message>
    <message>
        <source>A &apos;:&apos; after the host must be followed by the port: SQLAlchemy refuses an empty one.</source>
        <translation>Un « : » après l’hôte doit être suivi du port : SQLAlchemy refuse un port vide.</translation>
    </message>
    <message>
        <source>SQLAlchemy&apos;s MySQL dialects take %1 as a number or a true/false value, and refuse this one.</source>
        <translation>Les dialectes MySQL de SQLAlchemy lisent %1 comme un nombre ou une valeur vrai/faux, et refusent celle-ci.</translation>
    </message>
    <message>
        <source>%1 cannot hold a database name with &apos;@&apos; after a port or a password.</source>
        <translation>%1 ne peut pas contenir un nom de base de données avec « @ » après un port ou un mot de passe.</translation>
    </message>
    <message>
        <source>SqlClient takes %1 as a whole number from %2 to %3.</source>
        <translation>SqlClient prend %1 comme un nombre entier de %2 à %3.</translation>
    </message>
    <message>
        <source>SqlClient takes %1 as one of %2.</source>
        <translation>SqlClient prend pour %1 l’une des valeurs %2.</translation>
    </message>
    <message>
        <source>PostgreSQL&apos;s driver</source>
        <translation>le pilote PostgreSQL</translation>
    </message>
    <message>
        <source>the SQLite driver</source>
        <translation>le pilote SQLite</translation>
    </message>
    <message>
        <source>the driver</source>
        <translation>le pilote</translation>
    </message>
    <message>
        <source>%1: %2 does not know this keyword, and ignores it.</source>
        <translation>%1 : %2 ne connaît pas ce mot-clé et l’ignore.</translation>
    </message>
    <message>
        <source>%1: %2 does not know this keyword, and ignores it; did you mean %3?</source>
        <translation>%1 : %2 ne connaît pas ce mot-clé et l’ignore ; vouliez-vous dire %3 ?</translation>
    </message>
    <message>
        <source>“%1” is not a libpq keyword; did you mean %2?</source>
        <translation>« %1 » n’est pas un mot-clé de libpq ; vouliez-vous dire %2 ?</translation>
    </message>
    <message>
        <source>JDBC URL (MySQL Connector/J)</source>
        <translation>URL JDBC (MySQL Connector/J)</translation>
    </message>
    <message>
        <source>%1 connects over TCP only, not through a socket file.</source>
        <translation>%1 se connecte uniquement par TCP, pas par un fichier de socket.</translation>
    </message>
</context>
<context>
    <name>datalinks::Collector</name>
    <message>
        <source>This keyword is given more than once with different values; the driver manager uses the last one, and the others are left out.</source>
        <translation>Ce mot-clé est donné plusieurs fois avec des valeurs différentes ; le gestionnaire de pilotes utilise la dernière, et les autres sont omises.</translation>
    </message>
</context>
<context>
    <name>datalinks::ConnectionTest</name>
    <message>
        <source>The value of %1 cannot be passed to this driver intact. %2</source>
        <translation>La valeur de %1 ne peut pas être transmise intacte à ce pilote. %2</translation>
    </message>
    <message>
        <source>The connection test program “%1” cannot be started.</source>
        <translation>Le programme de test de connexion « %1 » ne peut pas être lancé.</translation>
    </message>
    <message numerus="yes">
        <source>The server did not answer within %n second(s).</source>
        <translation>
            <numerusform>Le serveur n’a pas répondu en %n seconde.</numerusform>
            <numerusform>Le serveur n’a pas répondu en %n secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>The connection test was cancelled.</source>
        <translation>Le test de connexion a été annulé.</translation>
    </message>
    <message>
        <source>The connection string is %1 bytes long, more than the %2 bytes a connection test takes; nothing was tried.</source>
        <translation>La chaîne de connexion fait %1 octets, plus que les %2 octets qu’accepte un test de connexion ; rien n’a été tenté.</translation>
    </message>
    <message>
        <source>The connection test cannot be started: %1</source>
        <translation>Le test de connexion ne peut pas être lancé : %1</translation>
    </message>
    <message>
        <source>The driver&apos;s own output:</source>
        <translation>Sortie du pilote :</translation>
    </message>
    <message>
        <source>The driver ran out of memory: it used all the address space the test allows and was stopped.</source>
        <translation>Le pilote a manqué de mémoire : il a utilisé tout l’espace d’adressage que permet le test et a été arrêté.</translation>
    </message>
    <message>
        <source>The connection test gave an answer that could not be understood.</source>
        <translation>Le test de connexion a donné une réponse incompréhensible.</translation>
    </message>
    <message>
        <source>The connection succeeded.</source>
        <translation>La connexion a réussi.</translation>
    </message>
    <message>
        <source>The connection was made, but the driver did not finish closing it.</source>
        <translation>La connexion a été établie, mais le pilote n’a pas fini de la fermer.</translation>
    </message>
    <message>
        <source>The connection was made, but the driver crashed while closing it.</source>
        <translation>La connexion a été établie, mais le pilote a planté en la fermant.</translation>
    </message>
    <message>
        <source>The connection was made, but the driver failed while closing it (the test ended with exit code %1).</source>
        <translation>La connexion a été établie, mais le pilote a échoué en la fermant (le test s’est terminé avec le code de retour %1).</translation>
    </message>
    <message>
        <source>A SQLite database is a single file: there is no list of databases to choose from.</source>
        <translation>Une base SQLite est un seul fichier : il n’y a pas de liste de bases de données parmi lesquelles choisir.</translation>
    </message>
</context>
<context>
    <name>datalinks::DriverKeywords</name>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de données</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d’utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Read only</source>
        <translation>Lecture seule</translation>
    </message>
    <message>
        <source>Commands sent on connection</source>
        <translation>Commandes envoyées à la connexion</translation>
    </message>
    <message>
        <source>libpq parameters</source>
        <translation>Paramètres libpq</translation>
    </message>
    <message>
        <source>TCP keepalive idle time (s)</source>
        <translation>Inactivité avant keepalive TCP (s)</translation>
    </message>
    <message>
        <source>TCP keepalive interval (s)</source>
        <translation>Intervalle keepalive TCP (s)</translation>
    </message>
    <message>
        <source>Use declare/fetch cursors</source>
        <translation>Utiliser des curseurs declare/fetch</translation>
    </message>
    <message>
        <source>Fetch max count</source>
        <translation>Nombre maximal par lecture</translation>
    </message>
    <message>
        <source>Use server-side prepare</source>
        <translation>Préparer côté serveur</translation>
    </message>
    <message>
        <source>Bools as char</source>
        <translation>Booléens en caractères</translation>
    </message>
    <message>
        <source>Text as LongVarChar</source>
        <translation>Texte en LongVarChar</translation>
    </message>
    <message>
        <source>Max varchar size</source>
        <translation>Taille max. varchar</translation>
    </message>
    <message>
        <source>Max LongVarChar size</source>
        <translation>Taille max. LongVarChar</translation>
    </message>
    <message>
        <source>Show system tables</source>
        <translation>Afficher les tables système</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocole</translation>
    </message>
    <message>
        <source>Debug log</source>
        <translation>Journal de débogage</translation>
    </message>
    <message>
        <source>Communication log</source>
        <translation>Journal des communications</translation>
    </message>
    <message>
        <source>Socket</source>
        <translation>Socket</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Jeu de caractères</translation>
    </message>
    <message>
        <source>Initial statement</source>
        <translation>Instruction initiale</translation>
    </message>
    <message>
        <source>Option flags</source>
        <translation>Indicateurs d’options</translation>
    </message>
    <message>
        <source>Connection timeout (s)</source>
        <translation>Délai de connexion (s)</translation>
    </message>
    <message>
        <source>Read timeout (s)</source>
        <translation>Délai de lecture (s)</translation>
    </message>
    <message>
        <source>Write timeout (s)</source>
        <translation>Délai d’écriture (s)</translation>
    </message>
    <message>
        <source>Verify server certificate</source>
        <translation>Vérifier le certificat du serveur</translation>
    </message>
    <message>
        <source>CA certificate</source>
        <translation>Certificat de l’AC</translation>
    </message>
    <message>
        <source>CA certificate folder</source>
        <translation>Dossier des certificats d’AC</translation>
    </message>
    <message>
        <source>Client certificate</source>
        <translation>Certificat client</translation>
    </message>
    <message>
        <source>Client key</source>
        <translation>Clé client</translation>
    </message>
    <message>
        <source>Client key password</source>
        <translation>Mot de passe de la clé client</translation>
    </message>
    <message>
        <source>TLS ciphers</source>
        <translation>Suites de chiffrement TLS</translation>
    </message>
    <message>
        <source>TLS versions</source>
        <translation>Versions TLS</translation>
    </message>
    <message>
        <source>Use TCP/IP</source>
        <translation>Utiliser TCP/IP</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>Se reconnecter automatiquement</translation>
    </message>
    <message>
        <source>Plugin folder</source>
        <translation>Dossier des greffons</translation>
    </message>
    <message>
        <source>Database file</source>
        <translation>Fichier de base de données</translation>
    </message>
    <message>
        <source>Lock timeout (ms)</source>
        <translation>Délai de verrouillage (ms)</translation>
    </message>
    <message>
        <source>Do not create a missing database</source>
        <translation>Ne pas créer une base absente</translation>
    </message>
    <message>
        <source>Password (SEE builds only)</source>
        <translation>Mot de passe (versions SEE seulement)</translation>
    </message>
    <message>
        <source>Use the step API</source>
        <translation>Utiliser l’API step</translation>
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
        <translation>Simuler les transactions</translation>
    </message>
    <message>
        <source>No wide-character types</source>
        <translation>Pas de types à caractères larges</translation>
    </message>
    <message>
        <source>Long column names</source>
        <translation>Noms de colonnes longs</translation>
    </message>
    <message>
        <source>Short column names</source>
        <translation>Noms de colonnes courts</translation>
    </message>
    <message>
        <source>Foreign keys</source>
        <translation>Clés étrangères</translation>
    </message>
    <message>
        <source>Integers as BIGINT</source>
        <translation>Entiers en BIGINT</translation>
    </message>
    <message>
        <source>Julian day conversion</source>
        <translation>Conversion en jours juliens</translation>
    </message>
    <message>
        <source>Extensions to load</source>
        <translation>Extensions à charger</translation>
    </message>
    <message>
        <source>Trace file</source>
        <translation>Fichier de trace</translation>
    </message>
    <message>
        <source>TDS version</source>
        <translation>Version TDS</translation>
    </message>
    <message>
        <source>Use Kerberos</source>
        <translation>Utiliser Kerberos</translation>
    </message>
    <message>
        <source>Client character set</source>
        <translation>Jeu de caractères du client</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Chiffrement</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Application name</source>
        <translation>Nom de l’application</translation>
    </message>
    <message>
        <source>Workstation</source>
        <translation>Poste de travail</translation>
    </message>
    <message>
        <source>Query timeout (s)</source>
        <translation>Délai de requête (s)</translation>
    </message>
    <message>
        <source>Multiple active result sets</source>
        <translation>Plusieurs jeux de résultats actifs</translation>
    </message>
    <message>
        <source>Application intent</source>
        <translation>Intention de l’application</translation>
    </message>
    <message>
        <source>TLS (SSL) mode</source>
        <translation>Mode TLS (SSL)</translation>
    </message>
    <message>
        <source>Use TLS</source>
        <translation>Utiliser TLS</translation>
    </message>
    <message>
        <source>No TLS: the password travels in clear text.</source>
        <translation>Pas de TLS : le mot de passe circule en clair.</translation>
    </message>
    <message>
        <source>TLS only if the server insists; no certificate check.</source>
        <translation>TLS seulement si le serveur l’exige ; aucune vérification du certificat.</translation>
    </message>
    <message>
        <source>TLS when the server offers it; no certificate check.</source>
        <translation>TLS si le serveur le propose ; aucune vérification du certificat.</translation>
    </message>
    <message>
        <source>Always TLS; certificate checked only if a CA is given.</source>
        <translation>Toujours TLS ; certificat vérifié seulement si une AC est indiquée.</translation>
    </message>
    <message>
        <source>Always TLS; a trusted CA must have issued the certificate.</source>
        <translation>Toujours TLS ; le certificat doit avoir été émis par une AC de confiance.</translation>
    </message>
    <message>
        <source>Always TLS, a trusted CA, and a certificate that names the server.</source>
        <translation>Toujours TLS, une AC de confiance et un certificat qui désigne le serveur.</translation>
    </message>
    <message>
        <source>No TLS, unless the certificate check below asks for it.</source>
        <translation>Pas de TLS, sauf si la vérification du certificat ci-dessous l’exige.</translation>
    </message>
    <message>
        <source>TLS when offered; a server without TLS is still used in clear.</source>
        <translation>TLS si proposé ; un serveur sans TLS est tout de même utilisé en clair.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not checked.</source>
        <translation>Le certificat du serveur n’est pas vérifié.</translation>
    </message>
    <message>
        <source>TLS required; certificate checked for the CA and the host name.</source>
        <translation>TLS obligatoire ; certificat vérifié pour l’AC et le nom d’hôte.</translation>
    </message>
    <message>
        <source>No encryption, except of the login if the server needs it.</source>
        <translation>Pas de chiffrement, sauf pour l’ouverture de session si le serveur l’exige.</translation>
    </message>
    <message>
        <source>Encryption when the server can, else clear text.</source>
        <translation>Chiffrement si le serveur le peut, sinon en clair.</translation>
    </message>
    <message>
        <source>Encryption, or failure if the server cannot.</source>
        <translation>Chiffrement, ou échec si le serveur ne le peut pas.</translation>
    </message>
</context>
<context>
    <name>datalinks::Forms</name>
    <message>
        <source>an unknown database</source>
        <translation>une base de données inconnue</translation>
    </message>
</context>
<context>
    <name>datalinks::SharedFile</name>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>your disk quota is used up</source>
        <translation>votre quota de disque est épuisé</translation>
    </message>
    <message>
        <source>the file would be larger than this program may write</source>
        <translation>le fichier serait plus grand que ce que ce programme a le droit d’écrire</translation>
    </message>
    <message>
        <source>the file system is read-only</source>
        <translation>le système de fichiers est en lecture seule</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>the disk reported an input/output error</source>
        <translation>le disque a signalé une erreur d’entrée/sortie</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>%1 is a named pipe (FIFO), not an ordinary file.</source>
        <translation>%1 est un tube nommé (FIFO), pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 is a device, not an ordinary file.</source>
        <translation>%1 est un périphérique, pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 is not an ordinary file.</source>
        <translation>%1 n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 cannot be reached: %2.</source>
        <translation>%1 est inaccessible : %2.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n’existe pas.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which does not exist.</source>
        <translation>%1 est un lien symbolique vers %2, qui n’existe pas.</translation>
    </message>
    <message>
        <source>You may not read %1, so it cannot be changed without losing what it holds.</source>
        <translation>Vous n’avez pas le droit de lire %1 ; il ne peut donc pas être modifié sans perdre son contenu.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 ne peut pas être lu : %2.</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB: too large to be what it should be.</source>
        <translation>%1 dépasse %2 Mio : trop gros pour être ce qu’il devrait être.</translation>
    </message>
    <message>
        <source>%1 is read-only (mode %2). Make it writable first if it should change.</source>
        <translation>%1 est en lecture seule (mode %2). Rendez-le d’abord accessible en écriture s’il doit changer.</translation>
    </message>
    <message>
        <source>%1 is on a read-only file system.</source>
        <translation>%1 se trouve sur un système de fichiers en lecture seule.</translation>
    </message>
    <message>
        <source>You may not write %1: %2.</source>
        <translation>Vous n’avez pas le droit d’écrire %1 : %2.</translation>
    </message>
    <message>
        <source>%1 belongs to another user, so it is not changed.</source>
        <translation>%1 appartient à un autre utilisateur ; il n’est donc pas modifié.</translation>
    </message>
    <message>
        <source>You may not create files in %1, the folder of %2, and the file is saved by writing a new one there: %3.</source>
        <translation>Vous n’avez pas le droit de créer des fichiers dans %1, le dossier de %2, or le fichier est enregistré en y écrivant un nouveau fichier : %3.</translation>
    </message>
    <message>
        <source>%1 was removed by another program meanwhile, so it was not saved.</source>
        <translation>%1 a été supprimé entre-temps par un autre programme ; il n’a donc pas été enregistré.</translation>
    </message>
    <message>
        <source>%1 was changed by another program meanwhile, so it was not overwritten.</source>
        <translation>%1 a été modifié entre-temps par un autre programme ; il n’a donc pas été écrasé.</translation>
    </message>
    <message>
        <source>%1 was changed by another program meanwhile, so it was not put back.</source>
        <translation>%1 a été modifié entre-temps par un autre programme ; l’ancienne version n’a donc pas été remise en place.</translation>
    </message>
    <message>
        <source>%1 could not be removed again: %2.</source>
        <translation>%1 n’a pas pu être supprimé de nouveau : %2.</translation>
    </message>
    <message>
        <source>A new file could not be made in %1 to replace %2: %3.</source>
        <translation>Aucun nouveau fichier n’a pu être créé dans %1 pour remplacer %2 : %3.</translation>
    </message>
    <message>
        <source>%1 could not be written, so it was left as it was: %2.</source>
        <translation>%1 n’a pas pu être écrit ; il est donc resté tel quel : %2.</translation>
    </message>
    <message>
        <source>The new %1 could not be given the old one&apos;s owner and group, so it was left as it was: %2.</source>
        <translation>La nouvelle version de %1 n’a pas pu recevoir le propriétaire et le groupe de l’ancienne ; le fichier est donc resté tel quel : %2.</translation>
    </message>
    <message>
        <source>%1 could not be replaced, so it was left as it was: %2.</source>
        <translation>%1 n’a pas pu être remplacé ; il est donc resté tel quel : %2.</translation>
    </message>
</context>
<context>
    <name>datalinks::SheetRules</name>
    <message>
        <source>The server&apos;s certificate was issued for another host name than the one connected to.</source>
        <translation>Le certificat du serveur a été émis pour un autre nom d’hôte que celui auquel on s’est connecté.</translation>
    </message>
    <message>
        <source>The CA certificate file cannot be read.</source>
        <translation>Le fichier de certificat de l’AC ne peut pas être lu.</translation>
    </message>
    <message>
        <source>A certificate or key file of the settings cannot be read.</source>
        <translation>Un fichier de certificat ou de clé indiqué dans les paramètres ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was not trusted: no trusted CA issued it.</source>
        <translation>Le certificat du serveur n’a pas été accepté : aucune AC de confiance ne l’a émis.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate has expired.</source>
        <translation>Le certificat du serveur a expiré.</translation>
    </message>
    <message>
        <source>The server does not offer TLS, and these settings require it.</source>
        <translation>Le serveur ne propose pas TLS, alors que ces paramètres l’exigent.</translation>
    </message>
    <message>
        <source>The server refused the user name or the password.</source>
        <translation>Le serveur a refusé le nom d’utilisateur ou le mot de passe.</translation>
    </message>
    <message>
        <source>Nothing accepts connections at that server and port.</source>
        <translation>Rien n’accepte de connexions sur ce serveur et ce port.</translation>
    </message>
    <message>
        <source>The server did not answer within the login timeout.</source>
        <translation>Le serveur n’a pas répondu dans le délai de connexion.</translation>
    </message>
</context>
<context>
    <name>datalinks::formdetail</name>
    <message>
        <source>ODBC connection string</source>
        <translation>chaîne de connexion ODBC</translation>
    </message>
    <message>
        <source>OLE DB connection string</source>
        <translation>chaîne de connexion OLE DB</translation>
    </message>
    <message>
        <source>libpq URI</source>
        <translation>URI libpq</translation>
    </message>
    <message>
        <source>libpq keyword/value string</source>
        <translation>chaîne mot-clé/valeur libpq</translation>
    </message>
    <message>
        <source>MySQL URI</source>
        <translation>URI MySQL</translation>
    </message>
    <message>
        <source>JDBC URL</source>
        <translation>URL JDBC</translation>
    </message>
    <message>
        <source>SQLAlchemy URL</source>
        <translation>URL SQLAlchemy</translation>
    </message>
    <message>
        <source>.NET connection string</source>
        <translation>chaîne de connexion .NET</translation>
    </message>
    <message>
        <source>%1 has no equivalent setting for it.</source>
        <translation>%1 n’a pas de paramètre équivalent.</translation>
    </message>
    <message>
        <source>This setting belongs to another kind of connection string; %1 has no equivalent.</source>
        <translation>Ce paramètre appartient à un autre type de chaîne de connexion ; %1 n’a pas d’équivalent.</translation>
    </message>
    <message>
        <source>This setting could not be read into the connection&apos;s settings, so %1 cannot carry it.</source>
        <translation>Ce paramètre n’a pas pu être lu dans les paramètres de la connexion ; %1 ne peut donc pas le reprendre.</translation>
    </message>
    <message>
        <source>Host %1</source>
        <translation>Hôte %1</translation>
    </message>
    <message>
        <source>%1 takes one host only.</source>
        <translation>%1 ne prend qu’un seul hôte.</translation>
    </message>
    <message>
        <source>The user name holds a broken percent-encoding.</source>
        <translation>Le nom d’utilisateur contient un encodage pour cent invalide.</translation>
    </message>
    <message>
        <source>The password holds a broken percent-encoding.</source>
        <translation>Le mot de passe contient un encodage pour cent invalide.</translation>
    </message>
    <message>
        <source>An IPv6 address in brackets has no closing &apos;]&apos;.</source>
        <translation>Une adresse IPv6 entre crochets n’a pas de « ] » fermant.</translation>
    </message>
    <message>
        <source>An IPv6 address in brackets must be followed by &apos;:&apos;, &apos;,&apos; or the end of the hosts.</source>
        <translation>Une adresse IPv6 entre crochets doit être suivie de « : », de « , » ou de la fin des hôtes.</translation>
    </message>
    <message>
        <source>A host name holds a broken percent-encoding.</source>
        <translation>Un nom d’hôte contient un encodage pour cent invalide.</translation>
    </message>
    <message>
        <source>A query parameter must have the form key=value.</source>
        <translation>Un paramètre de requête doit avoir la forme clé=valeur.</translation>
    </message>
    <message>
        <source>A query parameter holds a broken percent-encoding.</source>
        <translation>Un paramètre de requête contient un encodage pour cent invalide.</translation>
    </message>
    <message>
        <source>There are %1 ports for %2 hosts.</source>
        <translation>Il y a %1 ports pour %2 hôtes.</translation>
    </message>
    <message>
        <source>%1 separates hosts with &apos;,&apos;, so a host name cannot contain one.</source>
        <translation>%1 sépare les hôtes par « , » ; un nom d’hôte ne peut donc pas en contenir.</translation>
    </message>
    <message>
        <source>The string holds a NUL character, which no driver can take.</source>
        <translation>La chaîne contient un caractère NUL, qu’aucun pilote ne peut accepter.</translation>
    </message>
    <message>
        <source>An escape in the string (such as %00) stands for a NUL character, which no driver can take.</source>
        <translation>Une séquence d’échappement dans la chaîne (comme %00) représente un caractère NUL, qu’aucun pilote ne peut accepter.</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 dans %2</translation>
    </message>
    <message>
        <source>%1 cannot name an ODBC data source.</source>
        <translation>%1 ne peut pas désigner une source de données ODBC.</translation>
    </message>
    <message>
        <source>address= needs its settings in parentheses: address=(host=…)(port=…).</source>
        <translation>address= demande ses réglages entre parenthèses : address=(host=…)(port=…).</translation>
    </message>
    <message>
        <source>A host in parentheses must end with &apos;)&apos;.</source>
        <translation>Un hôte entre parenthèses doit finir par « ) ».</translation>
    </message>
    <message>
        <source>A host setting holds a broken percent-encoding.</source>
        <translation>Un réglage d’hôte contient un encodage en pourcentage erroné.</translation>
    </message>
    <message>
        <source>A port must be a number from 1 to 65535.</source>
        <translation>Un port doit être un nombre de 1 à 65535.</translation>
    </message>
    <message>
        <source>The host setting %1 belongs to one host only, which cannot be carried.</source>
        <translation>Le réglage d’hôte %1 ne vaut que pour un hôte, ce qui ne peut pas être repris.</translation>
    </message>
    <message>
        <source>A socket in parentheses is a path, such as (/run/mysqld/mysqld.sock).</source>
        <translation>Un socket entre parenthèses est un chemin, comme (/run/mysqld/mysqld.sock).</translation>
    </message>
    <message>
        <source>An IPv6 address in brackets must be followed by &apos;:&apos; or the end of the host.</source>
        <translation>Une adresse IPv6 entre crochets doit être suivie de « : » ou de la fin de l’hôte.</translation>
    </message>
    <message>
        <source>TLS mode %1</source>
        <translation>Mode TLS %1</translation>
    </message>
    <message>
        <source>%1 cannot require the server&apos;s certificate to be verified, so the connection would be made without checking it.</source>
        <translation>La forme %1 ne peut pas exiger la vérification du certificat du serveur : la connexion se ferait donc sans le vérifier.</translation>
    </message>
    <message>
        <source>%1 cannot require TLS, so the connection could be made in clear text.</source>
        <translation>La forme %1 ne peut pas exiger TLS : la connexion pourrait donc se faire en clair.</translation>
    </message>
    <message>
        <source>CA certificate file</source>
        <translation>Fichier du certificat de l’autorité</translation>
    </message>
    <message>
        <source>Client certificate file</source>
        <translation>Fichier du certificat client</translation>
    </message>
    <message>
        <source>Client key file</source>
        <translation>Fichier de la clé client</translation>
    </message>
    <message>
        <source>%1 has no setting for this file, so the connection would be made without it.</source>
        <translation>La forme %1 n’a pas de réglage pour ce fichier : la connexion se ferait donc sans lui.</translation>
    </message>
    <message>
        <source>Host name in certificate</source>
        <translation>Nom d’hôte dans le certificat</translation>
    </message>
    <message>
        <source>Integrated security</source>
        <translation>Sécurité intégrée</translation>
    </message>
    <message>
        <source>A control character may stand only inside a quoted value.</source>
        <translation>Un caractère de contrôle ne peut figurer que dans une valeur entre guillemets.</translation>
    </message>
    <message>
        <source>A keyword must be followed by &apos;=&apos;.</source>
        <translation>Un mot-clé doit être suivi de « = ».</translation>
    </message>
    <message>
        <source>A value has no keyword.</source>
        <translation>Une valeur n’a pas de mot-clé.</translation>
    </message>
    <message>
        <source>A quoted value has no closing quote.</source>
        <translation>Une valeur entre guillemets n’a pas de guillemet fermant.</translation>
    </message>
    <message>
        <source>Only &apos;;&apos; may follow a quoted value.</source>
        <translation>Seul « ; » peut suivre une valeur entre guillemets.</translation>
    </message>
    <message>
        <source>A value that is not in quotes cannot end with a quote.</source>
        <translation>Une valeur qui n&apos;est pas entre guillemets ne peut pas se terminer par un guillemet.</translation>
    </message>
    <message>
        <source>.NET connection string (Npgsql)</source>
        <translation>Chaîne de connexion .NET (Npgsql)</translation>
    </message>
    <message>
        <source>.NET connection string (MySqlConnector)</source>
        <translation>Chaîne de connexion .NET (MySqlConnector)</translation>
    </message>
    <message>
        <source>.NET connection string (SqlClient)</source>
        <translation>Chaîne de connexion .NET (SqlClient)</translation>
    </message>
    <message>
        <source>.NET connection string (Microsoft.Data.Sqlite)</source>
        <translation>Chaîne de connexion .NET (Microsoft.Data.Sqlite)</translation>
    </message>
    <message>
        <source>An &apos;@&apos; in a user name or password must be written %40: here it would end up in a host&apos;s name.</source>
        <translation>Un « @ » dans un nom d’utilisateur ou un mot de passe doit s’écrire %40 : ici, il finirait dans le nom d’un hôte.</translation>
    </message>
    <message>
        <source>%1 cannot require SQL Server&apos;s strict encryption, so the connection would be made less safely.</source>
        <translation>%1 ne peut pas exiger le chiffrement strict de SQL Server ; la connexion serait donc établie de façon moins sûre.</translation>
    </message>
    <message>
        <source>JDBC URL (MySQL Connector/J)</source>
        <translation>URL JDBC (MySQL Connector/J)</translation>
    </message>
</context>
</TS>
