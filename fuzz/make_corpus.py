#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets.

    make_corpus.py               the small seeds, into fuzz/corpus/<target>/ (committed)
    make_corpus.py --large DIR   the 1 MB seeds only, into DIR/<target>/ (scripts/fuzz.sh makes
                                 them in its build folder on every run, so they are not committed)

Each seed is one tricky case, named after it. The input format of each target is described at
the top of its source file. Run again after changing a target's input format.
"""
import os
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MEGABYTE = 1024 * 1024


def utf8(text):
    return text.encode("utf-8", "surrogatepass")


def utf16(units):
    """UTF-16LE from a list of code units or a str (lone surrogates allowed)."""
    if isinstance(units, str):
        units = [ord(c) for c in units]
        out = []
        for u in units:
            if u >= 0x10000:
                u -= 0x10000
                out += [0xD800 + (u >> 10), 0xDC00 + (u & 0x3FF)]
            else:
                out.append(u)
        units = out
    return b"".join(struct.pack("<H", u) for u in units)


# Where the seeds go, and whether this run writes the large ones (and only those) or the others.
OUT = os.path.join(HERE, "corpus")
LARGE = False


def write(target, name, data):
    if (len(data) >= MEGABYTE) != LARGE:
        return
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def connection_strings():
    odbc, oledb, either = 0, 1, 3
    as_utf16, as_list = 4, 8
    seeds = {
        "odbc-sqlite": (odbc, "DRIVER={SQLite3};Database=/tmp/a.db;NoCreat=1"),
        "odbc-doubled-brace": (odbc, "PWD={a}}b;c};UID=me"),
        "odbc-only-closing-braces": (odbc, "a={}}}}}};b=}}"),
        "odbc-unclosed-brace": (odbc, "DRIVER={PostgreSQL Unicode;Server=x"),
        "odbc-text-after-brace": (odbc, "a={x}y;b=1"),
        "odbc-brace-in-keyword": (odbc, "k}ey=1"),
        "odbc-empty-pairs": (odbc, ";;Server=x;;;Port=5;  ;"),
        "odbc-repeated-targets": (odbc, "DSN=a;DRIVER=b;dsn=c;FILEDSN=d"),
        "odbc-blanks": (odbc, "  key  =  value ; other={ padded }"),
        "odbc-no-keyword": (odbc, "=value"),
        "odbc-no-equals": (odbc, "keyword;"),
        "odbc-double-equals": (odbc, "a==b;c=d=e"),
        "odbc-nul": (odbc, "Server=a\0b;PWD={\0}"),
        "oledb-msdasql": (oledb, 'Provider=MSDASQL.1;Extended Properties="DSN=x;PWD=y";Persist Security Info=False'),
        "oledb-double-equals-keyword": (oledb, "a==b=c;==x=y;z===w"),
        "oledb-doubled-quotes": (oledb, "a=\"x\"\"y\";b='it''s';c=\"'\""),
        "oledb-unclosed-quote": (oledb, 'Provider=x;Data Source="C:\\a'),
        "oledb-text-after-quote": (oledb, 'Data Source="x" y'),
        "oledb-file-name": (oledb, "File Name=/usr/local/share/System/OLE DB/Data Links/a.udl"),
        "oledb-repeated": (oledb, "a=1;A=2;a=3"),
        "oledb-value-starts-with-equals": (oledb, "a= =b;c='=d'"),
        "either-provider-in-braces": (either, "DRIVER={x;Provider=y};Server=z"),
        "either-provider": (either, "Provider=SQLOLEDB;Password='p;w'"),
        "either-broken-oledb": (either, 'provider=x;a="'),
        "either-broken-both": (either, "a={;b=\""),
    }
    for name, (mode, text) in seeds.items():
        write("fuzz_connectionstring", name, bytes([mode]) + utf8(text))
    units = {
        "utf16-lone-high-surrogate": [ord(c) for c in "PWD={"] + [0xD800] + [ord("}")],
        "utf16-lone-low-surrogate": [ord(c) for c in "a="] + [0xDC00] + [ord(c) for c in ";b=1"],
        "utf16-reversed-pair": [ord(c) for c in "a="] + [0xDC00, 0xD800],
        "utf16-nul": [ord(c) for c in "a="] + [0] + [ord(c) for c in ";b={"] + [0] + [ord("}")],
        "utf16-emoji": [ord(c) for c in "UID="] + [0xD83D, 0xDE00],
    }
    for name, u in units.items():
        write("fuzz_connectionstring", name, bytes([odbc | as_utf16]) + utf16(u))
        write("fuzz_connectionstring", "oledb-" + name, bytes([oledb | as_utf16]) + utf16(u))
    lists = {
        "list-odbc-specials": (odbc, "PWD\x1f}}{;\x1fDriver\x1f{x}\x1fServer\x1f padded \x1fa\x1f"),
        "list-odbc-two-targets": (odbc, "DSN\x1fa\x1fDRIVER\x1fb\x1fdsn\x1fc"),
        "list-oledb-specials": (oledb, "a=b\x1f\"q\"\x1fc\x1f'x\"y'\x1fd\x1f=e\x1fe\x1f;"),
    }
    for name, (mode, text) in lists.items():
        write("fuzz_connectionstring", name, bytes([mode | as_list]) + utf8(text))
    big = "x" * MEGABYTE
    write("fuzz_connectionstring", "odbc-1mb-value", bytes([odbc]) + utf8("a=" + big))
    write("fuzz_connectionstring", "odbc-1mb-braced", bytes([odbc]) + utf8("a={" + big + "}"))
    write("fuzz_connectionstring", "odbc-1mb-unclosed", bytes([odbc]) + utf8("a={" + big))
    write("fuzz_connectionstring", "oledb-1mb-quoted", bytes([oledb]) + utf8('a="' + big + '"'))


def udl(text, bom=b"\xff\xfe"):
    return bom + utf16(text)


def data_link_files():
    body = "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
    seeds = {
        "valid": udl(body + "Provider=MSDASQL.1;Persist Security Info=False;Data Source=x\r\n"),
        "lf-only": udl(body.replace("\r\n", "\n") + "a=b\n"),
        "no-bom": utf16(body + "a=b\r\n"),
        "big-endian-bom": b"\xfe\xff" + (body + "a=b\r\n").encode("utf-16-be"),
        "utf8": (body + "a=b\r\n").encode(),
        "odd-length": udl(body + "a=b\r\n") + b"\x00",
        "cut-after-header": udl("[oledb]\r\n"),
        "cut-inside-header": udl("[ole"),
        "only-bom": b"\xff\xfe",
        "empty": b"",
        "wrong-header": udl("[odbc]\r\n; x\r\na=b\r\n"),
        "no-comment": udl("[oledb]\r\na=b\r\n"),
        "header-case-blanks": udl("  [OLEDB] \r\n ; comment\r\n  a=b  \r\n"),
        "empty-string": udl(body),
        "multi-line": udl(body + "a=b\r\nc=d\r\n"),
        "nul-in-string": udl(body + "a=\0b\r\n"),
        "lone-surrogate": udl("[oledb]\r\n; x\r\na=") + struct.pack("<H", 0xD800) + utf16("\r\n"),
        "lone-low-surrogate": udl("[oledb]\r\n; x\r\na=") + struct.pack("<H", 0xDC00) + utf16("\r\n"),
        "broken-string": udl(body + 'Provider=x;a="unclosed\r\n'),
        "file-name-reference": udl(body + "File Name=/x/y.udl\r\n"),
    }
    for name, data in seeds.items():
        write("fuzz_datalinkfile", name, data)
    # At the 1 MB limit, and one code unit over it.
    frame = len(udl(body + "a=" + "\r\n"))
    write("fuzz_datalinkfile", "at-1mb-limit", udl(body + "a=" + "x" * ((MEGABYTE - frame) // 2) + "\r\n"))
    write("fuzz_datalinkfile", "over-1mb-limit", udl(body + "a=" + "x" * ((MEGABYTE - frame) // 2 + 1) + "\r\n"))


def editor_rules():
    posix, windows, as_utf16 = 0, 1, 2

    def seed(name, flags, directory, rest):
        if flags & as_utf16:
            d, r = utf16(directory), utf16(rest)
            write("fuzz_conneditrules", name, bytes([flags, len(d) // 2]) + d + r)
        else:
            assert len(directory) < 256
            write("fuzz_conneditrules", name, bytes([flags, len(directory)]) + utf8(directory) + utf8(rest))

    d = "/usr/local/share/System/OLE DB/Data Links"
    w = "C:\\Program Files\\Common Files\\System\\OLE DB\\Data Links"
    seed("bare-name", posix, d, "a.udl")
    seed("full-path-in-directory", posix, d, "FILE NAME=" + d + "/a.udl")
    seed("full-path-elsewhere", posix, d, "FILE NAME=/e/a.udl")
    seed("trailing-separator-directory", posix, d + "/", "a.udl")
    seed("directory-itself", posix, d, "FILE NAME=" + d + "/")
    seed("unreadable-directory", posix, "", "FILE NAME=/a.udl")
    seed("prefix-only", posix, d, "FILE NAME=")
    seed("lower-case-prefix", posix, d, "file name=/a.udl")
    seed("leading-blank", posix, d, " FILE NAME=/a.udl")
    seed("prefix-twice", posix, d, "FILE NAME=FILE NAME=x")
    seed("300-characters", posix, d, "FILE NAME=" + "/" + "x" * 299)
    seed("windows-drive-relative", windows, w, "C:b.udl")
    seed("windows-case-differs", windows, w, "FILE NAME=c:\\program files\\common files\\System\\OLE DB\\Data Links\\a.udl")
    seed("windows-mixed-separators", windows, w, "FILE NAME=C:/x\\y:z.udl")
    seed("pair-at-cut", posix | as_utf16, d, "FILE NAME=/" + "x" * 258 + "\U0001F600" + "tail")
    seed("lone-surrogate-field", posix | as_utf16, d, "a\ud800.udl")
    seed("nul-in-field", posix | as_utf16, d, "a\0b.udl")
    seed("1mb-field", posix, d, "FILE NAME=/" + "x" * MEGABYTE)
    seed("1mb-string", posix, d, "Provider=x;Data Source=" + "x" * MEGABYTE)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--large"] and len(sys.argv) == 3:
        OUT, LARGE = os.path.abspath(sys.argv[2]), True
    elif len(sys.argv) != 1:
        sys.exit("usage: make_corpus.py [--large DIR]")
    shutil.rmtree(OUT, ignore_errors=True)
    connection_strings()
    data_link_files()
    editor_rules()
