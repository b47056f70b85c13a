#!/usr/bin/python3
"""Reads database URLs through SQLAlchemy, as an application would, and logs in with some.

One JSON object per input line: {"url": ..., "login": bool, "connectArgs": bool}. One JSON object
per output line: what make_url read (username, password, host, port, database, query); with
connectArgs where the dialect tells its database library to connect (host and port as strings,
None when not given; the TLS arguments as "tls": psycopg2's ssl* keywords, pymysql's ssl dict
flattened to ssl_<key>), or the kind of error; and with login the user and database the server
reports, or the kind of error. Input comes on stdin so that no password
is ever on a command line; errors name their type only, never the URL.
"""
import json
import sys

from sqlalchemy import create_engine, text
from sqlalchemy.engine import make_url


def odbc_pairs(text):
    """An ODBC string as the driver manager splits it: key=value;... with {braced} values, '}}'
    for '}', key names folded to lower case, the first of a repeated key counting (the port
    excepted: FreeTDS takes the later of Server's ,port and Port, and no port after a named
    instance, server\\instance, whose name runs to the end)."""
    pairs, i = {}, 0
    while i < len(text):
        eq = text.find("=", i)
        if eq < 0:
            break
        key = text[i:eq].strip().lower()
        i = eq + 1
        if text[i:i + 1] == "{":
            value, i = "", i + 1
            while i < len(text):
                if text[i] == "}":
                    if text[i + 1:i + 2] == "}":
                        value, i = value + "}", i + 2
                        continue
                    i += 1
                    break
                value, i = value + text[i], i + 1
            end = text.find(";", i)
        else:
            end = text.find(";", i)
            value = text[i:] if end < 0 else text[i:end]
        i = len(text) if end < 0 else end + 1
        if key == "server":
            host, _, port = value.partition(",") if "\\" not in value else (value, "", "")
            pairs.setdefault("server", host)
            if port:
                pairs["port"] = port
        elif key == "port":
            pairs["port"] = value
        else:
            pairs.setdefault(key, value)
    return pairs


def connect_args(url):
    """The host and port that the URL's dialect hands its database library, as create_connect_args
    gives them: keyword arguments, or (pyodbc) an ODBC string with Server=host[,port] and port=;
    for SQLite the file that pysqlite opens."""
    args, kwargs = url.get_dialect()().create_connect_args(url)
    if url.get_backend_name() == "sqlite":
        return {"file": args[0]}
    if args:
        keys = dict(part.split("=", 1) for part in args[0].split(";") if "=" in part)
        server, _, port = keys.get("Server", "").partition(",")
        return {"host": server or None, "port": keys.get("port", port) or None, "odbc": odbc_pairs(args[0])}
    port = kwargs.get("port")
    tls = {key: str(value) for key, value in kwargs.items() if key.startswith("ssl") and key != "ssl"}
    tls.update({"ssl_" + key: str(value) for key, value in kwargs.get("ssl", {}).items()})
    return {"host": kwargs.get("host"), "port": None if port is None else str(port), "tls": tls}


def check(case):
    out = {}
    try:
        url = make_url(case["url"])
    except Exception as error:  # noqa: BLE001 - the type is the answer
        return {"error": type(error).__name__}
    out.update(username=url.username, password=url.password, host=url.host,
               port=url.port, database=url.database,
               query={k: v for k, v in url.query.items()})
    if case.get("connectArgs"):
        try:
            out["connect"] = connect_args(url)
        except Exception as error:  # noqa: BLE001
            out["connectError"] = type(error).__name__
    if case.get("login"):
        try:
            engine = create_engine(url, connect_args={"connect_timeout": 10})
            with engine.connect() as connection:
                row = connection.execute(text("select current_user, current_database()")).one()
            engine.dispose()
            out["login"] = [row[0], row[1]]
        except Exception as error:  # noqa: BLE001
            out["loginError"] = type(error).__name__
    return out


for line in sys.stdin:
    if line.strip():
        print(json.dumps(check(json.loads(line))), flush=True)
